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
  const char* refusal = nullptr;
  if (foldingType == foldingNotChosen)
    refusal = "Please choose FOLDING TYPE (MVDM)";
  else if (foldingType == 1 && distanceType == distanceNotChosen)
    refusal = "Please choose DISTANCE TYPE (LINEAR, LINEAR*MVDM, MVDM)";
  else if (foldingType == 1 && distanceType == 2 && priority == priorityNotChosen)
    refusal = "Please choose PRIORITY TYPE (LINEAR > MVDM, MVDM > LINEAR)";
  else if (nearestDistanceStop && nearestCoefficient < 0)
    refusal = "DBN coefficent must be positive";
  if (!refusal) return true;
  messageBox(refusal);
  return false;
}
