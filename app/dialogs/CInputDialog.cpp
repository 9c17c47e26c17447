#include "app/dialogs/CInputDialog.h"

bool CInputDialog::Validate() {
  if (value.size() <= maxValueLength) return true;
  messageBox("Please enter no more than " + std::to_string(maxValueLength) + " characters.", MessageButtons::Ok,
             MessageIcon::Warning);
  return false;
}
