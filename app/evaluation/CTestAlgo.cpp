/*
 * Holds the choices for an evaluation from dialog to run. The constructor loads them from the
 * profile, Validate checks them and saves them once accepted, and the two create functions then
 * build a new splitter and validator from them. Stored values are not checked on loading, so
 * Validate has to accept them before they are used.
 */
#include "app/evaluation/CTestAlgo.h"

#include <filesystem>

#include "docview/CWinApp.h"
#include "evaluate/vekCValidator.h"
#include "evaluate/vekDefaultSeeds.h"
#include "evaluate/vekHoldOutValidator.h"
#include "evaluate/vekOneOutValidator.h"
#include "evaluate/vekSplitter.h"
#include "runtime/NumberText.h"

namespace {

constexpr const char* section = "Evaluation";

// Falls back when there is no application object or the stored text is not a number.
int profileInt(const char* entry, int fallback) {
  CWinApp* app = CWinApp::instance();
  int value = fallback;
  if (app && crt::parseInt(app->GetProfileString(section, entry), value)) return value;
  return fallback;
}

void writeInt(const char* entry, int value) {
  if (CWinApp* app = CWinApp::instance()) app->WriteProfileString(section, entry, std::to_string(value));
}

std::string rangeMessage(const char* kind, int low, int high) {
  return std::string("Please enter ") + kind + " between " + std::to_string(low) + " and " + std::to_string(high) + ".";
}

}  // namespace

CTestAlgo::CTestAlgo() : CDialogData(res::TestAlgoDialog, "Test method") {
  knnParameter = profileInt("KNNparameter", 5);
  iterations = profileInt("Iterations", 10);
  validator = profileInt("Validator", CrossValidation);
  algorithm = profileInt("Algorithm", 0);
  splitter = profileInt("Splitter", Stratified);
  folds = profileInt("CValidationFolds", 3);
  // The profile holds whole numbers, so the percentage is kept in thousandths: 12.5 is stored as
  // 12500. Decimals past the third are cut off, so 12.3456 comes back as 12.345.
  holdOutPercent = profileInt("HoldOutPercent", 30000) / 1000.0;
  usePredefinedSplits = getDefaultSeedCount() > 0;
}

bool CTestAlgo::Validate() {
  const auto within = [](double value, int low, int high) { return value >= low && value <= high; };
  if (!within(knnParameter, 1, 20)) return Fail(rangeMessage("an integer", 1, 20), knnField);
  // With predefined splits the iterations are the default seeds.
  if (!within(usePredefinedSplits ? getDefaultSeedCount() : iterations, 1, 100))
    return Fail(rangeMessage("an integer", 1, 100), iterationsField);
  // Folds and percentage share one control, so only the one the chosen validator uses can cause a
  // refusal.
  if (validator == CrossValidation && !within(folds, 3, 100)) return Fail(rangeMessage("an integer", 3, 100), amountField);
  if (validator == HoldOut && !within(holdOutPercent, 1, 99)) return Fail(rangeMessage("a number", 1, 99), amountField);
  std::error_code error;
  // With the error code a path that cannot be examined counts as no existing file instead of
  // throwing. A name from the file chooser is not asked about again.
  if (!extendedFile.empty() && extendedFile != chosenExtendedFile && std::filesystem::is_regular_file(extendedFile, error) &&
      messageBox(extendedFile + " already exists.\nDo you want to replace it?", MessageButtons::YesNo) != MessageAnswer::Yes)
    return false;
  // Reached only when nothing was refused, so a refusal leaves the profile as it was.
  SaveToProfile();
  return true;
}

// The entry names must match those the constructor reads. The predefined-splits choice and the
// file name are not kept.
void CTestAlgo::SaveToProfile() const {
  writeInt("KNNparameter", knnParameter);
  writeInt("Iterations", iterations);
  writeInt("Validator", validator);
  writeInt("Algorithm", algorithm);
  writeInt("Splitter", splitter);
  writeInt("CValidationFolds", folds);
  writeInt("HoldOutPercent", static_cast<int>(holdOutPercent * 1000));
}

// A stored value other than Normal, even an unknown one, gives the stratified splitter.
std::unique_ptr<vekSplitter> CTestAlgo::createSplitter() const {
  if (splitter == Normal) return std::make_unique<vekSimpleSplitter>();
  return std::make_unique<vekStratifiedSplitter>();
}

// An unknown stored value ends up as leave-one-out. The hold-out percentage is passed as a
// fraction, 30 as 0.3.
std::unique_ptr<vekValidator> CTestAlgo::createValidator() const {
  switch (validator) {
    case CrossValidation: return std::make_unique<vekCValidator>(static_cast<std::uint32_t>(folds));
    case HoldOut: return std::make_unique<vekHoldOutValidator>(holdOutPercent * 0.01);
    default: return std::make_unique<vekOneOutValidator>();
  }
}
