/*
 * Checks both digit counts and then, if trimming is on, asks for confirmation; the question comes
 * last so that it is not put for entries that are refused anyway.
 */
#include "app/dialogs/CContinuousFormattingDlg.h"

#include <string>

#include "docview/UIServices.h"

namespace {

bool inRange(CDialogData& dialog, int value, const char* field) {
  if (value >= 0 && value <= CContinuousFormattingDlg::maxDigits) return true;
  return dialog.Fail("Please enter an integer between 0 and " + std::to_string(CContinuousFormattingDlg::maxDigits) + ".",
                     field);
}

}  // namespace

bool CContinuousFormattingDlg::Validate() {
  // Both numbers must be in range even when their check boxes are off.
  if (!inRange(*this, digits, digitsField) || !inRange(*this, trimDigits, trimDigitsField)) return false;
  // "No" keeps the dialog open as it is.
  return !trim || messageBox(trimQuestion, MessageButtons::YesNo) == MessageAnswer::Yes;
}
