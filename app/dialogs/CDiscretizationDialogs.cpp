/*
 * Labels the initial-clusters parameter by method and refuses incomplete clustering options,
 * testing folding, distance, priority and coefficient in that order, so the first gap is the one
 * reported.
 */
#include "app/dialogs/CDiscretizationDialogs.h"

const char* CInputMVDMAdvancedDialog::parameterLabel(int method) {
  switch (method) {
    case InitialEqualFrequency:
    case InitialEqualWidth: return "# clusters:";
    case InitialCentralElements: return "mult coeff:";
    default: return "not used:";
  }
}

bool CInputClusterDialog::Validate() {
  if (foldingType == foldingNotChosen) return Fail("Please choose FOLDING TYPE (MVDM)", "");
  if (foldingType == 1 && distanceType == distanceNotChosen)
    return Fail("Please choose DISTANCE TYPE (LINEAR, LINEAR*MVDM, MVDM)", "distance0");
  // Priority counts only for folding type 1 with distance type 2; with the default distance 3 an
  // open priority passes.
  if (foldingType == 1 && distanceType == 2 && priority == priorityNotChosen)
    return Fail("Please choose PRIORITY TYPE (LINEAR > MVDM, MVDM > LINEAR)", "priority0");
  if (nearestDistanceStop && nearestCoefficient < 0) return Fail("DBN coefficent must be positive", "coefficient");
  return true;
}
