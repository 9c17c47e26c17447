#pragma once
#include <string>

#include "docview/UIServices.h"
#include "runtime/NumberText.h"

// The range checks of the dialogs' data exchange: a value outside the range is refused with
// the framework's message.
inline bool checkRange(double value, double low, double high) {
  if (value >= low && value <= high) return true;
  messageBox("Please enter a number between " + crt::formatGeneral(low) + " and " + crt::formatGeneral(high) + ".",
             MessageButtons::Ok, MessageIcon::Warning);
  return false;
}

inline bool checkIntRange(long value, long low, long high) {
  if (value >= low && value <= high) return true;
  messageBox("Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".",
             MessageButtons::Ok, MessageIcon::Warning);
  return false;
}
