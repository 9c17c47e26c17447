#pragma once
#include <string>

#include "app/ResourceIds.h"
#include "docview/UIServices.h"

// A one-line text prompt.
class CInputDialog : public CDialogData {
 public:
  static constexpr std::size_t maxValueLength = 32;

  CInputDialog() : CDialogData(res::InputDialog, "Tesra Research") {}
  std::string prompt;
  std::string value;

  // The value's length check.
  bool Validate() override;
};
