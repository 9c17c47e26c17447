#pragma once
#include <array>
#include <string>

#include "docview/UIServices.h"

// The settings of the new instance's nearest-neighbour classification: the three combo
// selections are the modes the model's classification takes, k at most the largest k.
class CNNSetupDlg : public CDialogData {
 public:
  static constexpr unsigned templateId = 118;
  static constexpr std::size_t maxKLength = 5;
  static constexpr long defaultLargestK = 10;
  static constexpr std::array<const char*, 2> nominalDistanceModes = {"Overlay", "MVDM"};
  static constexpr std::array<const char*, 2> distanceModes = {"Eucledian", "Manhattan"};
  static constexpr std::array<const char*, 3> weightsModes = {"Don't use", "Use from ReliefF", "Use current"};

  CNNSetupDlg() : CDialogData(templateId, "K-NN algorithm setup ") {}

  int nominalDistanceMode = 0;
  int distanceMode = 0;
  int weightsMode = 0;
  long k = 1;
  long largestK = defaultLargestK;
  std::string kText;

  // A largest k of 0 or less becomes 10; the edit shows k.
  void OnInitDialog();
  // k read from the edit must lie in 1 .. the largest k.
  bool Validate() override;
};
