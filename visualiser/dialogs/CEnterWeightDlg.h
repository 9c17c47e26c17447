#pragma once
#include <string>

#include "docview/UIServices.h"

// One attribute's weight typed by hand: a number in (0, 1].
class CEnterWeightDlg : public CDialogData {
 public:
  static constexpr unsigned templateId = 113;
  static constexpr std::size_t maxWeightLength = 20;

  CEnterWeightDlg() : CDialogData(templateId, "ENTER WEIGHT") {}

  std::string weightText;

  // The text as a number (0 when it is none).
  double weight() const;
  bool Validate() override;
};
