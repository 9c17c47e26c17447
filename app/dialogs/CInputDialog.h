#pragma once
#include <string>

#include "app/ResourceIds.h"
#include "docview/UIServices.h"

// A one-line text prompt. A command that reads the value as a number sets digitsOnly and
// checks the number with AddCheck, failing on valueField.
class CInputDialog : public CDialogData {
 public:
  static constexpr std::size_t maxValueLength = 32;
  static constexpr const char* valueField = "value";

  CInputDialog() : CDialogData(res::InputDialog, "Tesra Research") {}
  std::string prompt;
  std::string value;
  // The edit takes digits only.
  bool digitsOnly = false;

  // The value's length check.
  bool Validate() override;
};
