#pragma once
#include <array>
#include <string>

#include "docview/UIServices.h"

// The settings of the weight calculation. The three selections are the mode numbers of
// the calculation; the border is edited only while "Feature selection" is chosen.
class CReliefFSetupDlg : public CDialogData {
 public:
  static constexpr unsigned templateId = 2003;
  static constexpr std::size_t maxBorderLength = 10;
  static constexpr std::array<const char*, 2> nominalDistanceModes = {"Overlay", "MVDM"};
  static constexpr std::array<const char*, 2> distanceModes = {"Eucledian", "Manhattan"};
  static constexpr std::array<const char*, 2> weightModes = {"Feature weighting", "Feature selection"};
  static constexpr int featureSelection = 1;

  CReliefFSetupDlg() : CDialogData(templateId, "ReliefF algorithm setup ") {}

  int nominalDistanceMode = 0;
  int distanceMode = 0;
  int weightMode = 0;
  double border = 0.2;
  std::string borderText;

  // The fields as the dialog opens: the border with 10 significant digits when editable.
  void OnInitDialog();
  bool isBorderEnabled() const { return weightMode == featureSelection; }
  // Combo 1046 changed: the border edit is emptied unless now editable.
  void OnWeightModeChanged(int mode);
  // With "Feature selection" the border must lie in (0, 1]; then it is stored.
  bool Validate() override;
};
