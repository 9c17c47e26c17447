/*
 * Refuses a value longer than 32 chars; exactly 32 still passes.
 */
#include "app/dialogs/CInputDialog.h"

bool CInputDialog::Validate() {
  if (value.size() <= maxValueLength) return true;
  return Fail("Please enter no more than " + std::to_string(maxValueLength) + " characters.", valueField);
}
