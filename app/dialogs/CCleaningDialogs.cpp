#include "app/dialogs/CCleaningDialogs.h"

#include <sstream>

#include "app/dialogs/RangeCheck.h"

bool COutlayersDlg_Cont::Validate() { return checkRange(deviations, 0, 100000); }

bool COutlyaersDlg::Validate() { return COutlayersDlg_Cont::Validate() && checkRange(frequencyLimit, 0, 100); }

std::vector<std::string> CAddNoisyColumn::valueWords() const {
  std::istringstream in(values);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool CAddNoisyColumn::Validate() {
  if (!checkRange(missingPercent, 0, 100) || !checkRange(weight, 0, 1)) return false;
  if (name.empty()) {
    messageBox("A valid name must be specified", MessageButtons::Ok, MessageIcon::None);
    return false;
  }
  if (type == Continuous && minimum >= maximum) {
    messageBox("Max value must be greater then min", MessageButtons::Ok, MessageIcon::None);
    return false;
  }
  return true;
}

bool CAddNoiseData::Validate() {
  if (!checkRange(noisePercent, 0, 100) || !checkRange(missingPercent, 0, 100)) return false;
  if (chosen) return true;
  messageBox("Feature not selected", MessageButtons::Ok, MessageIcon::None);
  return false;
}
