#pragma once
#include <string>

#include "docview/UIServices.h"
#include "runtime/NumberText.h"

// The range checks of the dialogs' data exchange: a value outside the range is refused with
// the framework's message, the focus on the field's control.
inline bool checkRange(CDialogData& dialog, double value, double low, double high, const char* field) {
  if (value >= low && value <= high) return true;
  return dialog.Fail(
      "Please enter a number between " + crt::formatGeneral(low) + " and " + crt::formatGeneral(high) + ".", field);
}

inline bool checkIntRange(CDialogData& dialog, long value, long low, long high, const char* field) {
  if (value >= low && value <= high) return true;
  return dialog.Fail("Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".",
                     field);
}
