/*
 * Moves the border between number and edit text and checks it according to the weight mode.
 */
#include "visualiser/dialogs/CReliefFSetupDlg.h"

#include "dataset/vekStoredText.h"
#include "runtime/NumberText.h"
#include "visualiser/dialogs/VisualiserWarning.h"

void CReliefFSetupDlg::OnInitDialog() {
  borderText = crt::gcvt(border, 10);
  // The text is written first, since this call empties it when the border is not editable.
  OnWeightModeChanged(weightMode);
}

void CReliefFSetupDlg::OnWeightModeChanged(int mode) {
  weightMode = mode;
  if (!isBorderEnabled()) borderText.clear();
}

bool CReliefFSetupDlg::Validate() {
  const double value = crt::atof(trim(borderText));
  if (isBorderEnabled() && !acceptUnitWeight(value)) return false;
  border = value;
  return true;
}
