#pragma once
#include "app/ResourceIds.h"
#include "docview/CDialogData.h"

// "Formatting": how many decimals a continuous feature shows, and whether its stored values
// are rounded to a number of decimals. Each check box enables its edit; both numbers lie in
// 0 .. 16. OK with trimming asks first, since trimming cannot be undone.
class CContinuousFormattingDlg : public CDialogData {
 public:
  static constexpr int maxDigits = 16;
  static constexpr const char* digitsField = "digits";
  static constexpr const char* trimDigitsField = "trimDigits";
  static constexpr const char* trimQuestion =
      "The trimming of the data cannot be undone, and some information will be permentnly lost. Do You want go "
      "continue?";

  CContinuousFormattingDlg() : CDialogData(res::ContinuousFormattingDialog, "Formatting") {}

  bool fixDigits = false;  // "Fix number of visible digits"
  int digits = 0;
  bool trim = false;  // "Trim actual data to"
  int trimDigits = 0;

  bool Validate() override;
};
