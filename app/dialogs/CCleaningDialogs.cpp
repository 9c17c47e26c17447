/*
 * Checks the entries of the cleaning and noise dialogs: each Validate tests its fields in turn,
 * stops at the first one refused and passes on that field's name, by which the dialog can find the
 * control.
 */
#include "app/dialogs/CCleaningDialogs.h"

#include <sstream>

#include "app/dialogs/FeatureNames.h"
#include "app/dialogs/RangeCheck.h"

bool COutlayersDlg_Cont::Validate() { return checkRange(*this, deviations, 0, 100000, "deviations"); }

bool COutlyaersDlg::Validate() { return COutlayersDlg_Cont::Validate() && checkRange(*this, frequencyLimit, 0, 100, "frequencyLimit"); }

std::vector<std::string> CAddNoisyColumn::valueWords() const {
  // Extraction splits at any white space, so "v1\r\nv2" gives "v1" and "v2", and a blank text
  // gives an empty list.
  std::istringstream in(values);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool CAddNoisyColumn::Validate() {
  if (!checkRange(*this, missingPercent, 0, 100, "missingPercent") || !checkRange(*this, weight, 0, 1, "weight"))
    return false;
  if (name.empty()) return Fail("A valid name must be specified", "name");
  if (schema_ && isFeatureNameTaken(*schema_, name)) return Fail(featureNameTakenMessage(name), "name");
  // Equal limits are refused too; for a Discrete column they are not compared.
  if (type == Continuous && minimum >= maximum) return Fail("Max value must be greater then min", "maximum");
  return true;
}

bool CAddNoiseData::Validate() {
  if (!checkRange(*this, noisePercent, 0, 100, "noisePercent") ||
      !checkRange(*this, missingPercent, 0, 100, "missingPercent"))
    return false;
  return chosen || Fail("Feature not selected", "feature");
}
