#pragma once
#include <memory>
#include <string>

#include "app/ResourceIds.h"
#include "docview/UIServices.h"

class vekValidator;
class vekSplitter;

// The evaluation set-up: validator, splitter, algorithm, passes and the optional extended
// result file. The values persist in the profile's "Evaluation" section.
class CTestAlgo : public CDialogData {
 public:
  enum Validator { CrossValidation = 0, HoldOut = 1, LeaveOneOut = 2 };
  enum Splitter { Stratified = 0, Normal = 1 };
  static constexpr const char* validatorNames[] = {"Cross Validation", "Hold Out", "Leave one out"};
  static constexpr const char* algorithmNames[] = {"SNMC",     "k-NN",           "RISE",           "SNMC-2",     "SNMC-FW",
                                                   "SNMC-Typ", "SNMC_Dispersion", "SNMC-Min Delta", "Naive Bayes"};
  static constexpr const char* splitterNames[] = {"Stratified", "Normal"};

  // The controls the checks name when they refuse.
  static constexpr const char* knnField = "knnParameter";
  static constexpr const char* iterationsField = "iterations";
  static constexpr const char* amountField = "amount";  // folds or percentage

  // Reads the profile values.
  CTestAlgo();
  // The ranges in use; a refusal names its control and keeps the dialog open. An existing
  // extended file that was typed in is replaced only when the user says so.
  bool Validate() override;
  // Writes the seven profile values.
  void SaveToProfile() const;

  std::unique_ptr<vekSplitter> createSplitter() const;
  std::unique_ptr<vekValidator> createValidator() const;
  // The passes of the run: 0 (the default seeds) with predefined splits.
  int passes() const { return usePredefinedSplits ? 0 : iterations; }

  int knnParameter = 5;
  int iterations = 10;
  int validator = CrossValidation;
  int algorithm = 0;
  int splitter = Stratified;
  int folds = 3;
  double holdOutPercent = 30.0;
  std::string extendedFile;
  // The name the file chooser gave, which asked already before replacing the file.
  std::string chosenExtendedFile;
  // Checked at opening when the default seed list has seeds, and disabled when it has none.
  bool usePredefinedSplits = false;
};
