#pragma once
#include <string>
#include <vector>

#include "app/evaluation/CSNMCTestResults.h"
#include "dataset/vekValue.h"

// The test-results dialogs of the algorithms: each names its experiments' extra values.
// Each is final and stops its worker before its own parts go.

// "Avg. K": the neighbours that voted per classified example.
class CKNNTestResults final : public CSNMCTestResults {
 public:
  explicit CKNNTestResults(QWidget* parent);
  ~CKNNTestResults() override { StopAndJoin(); }

 protected:
  void MeasureExtras(TestInfo& test) override;
};

// No extra column; "Avg.NB" stays 0.
class CNaiveBayesTestResults final : public CSNMCTestResults {
 public:
  explicit CNaiveBayesTestResults(QWidget* parent);
  ~CNaiveBayesTestResults() override { StopAndJoin(); }
};

// The rule count of each model.
class CRISETestResults final : public CSNMCTestResults {
 public:
  explicit CRISETestResults(QWidget* parent);
  ~CRISETestResults() override { StopAndJoin(); }

 protected:
  void MeasureExtras(TestInfo& test) override;
};

// The prototype count and the number of obsolete features of each SNMC model.
class CSNMC1TestResults final : public CSNMCTestResults {
 public:
  explicit CSNMC1TestResults(QWidget* parent);
  ~CSNMC1TestResults() override { StopAndJoin(); }

 protected:
  void MeasureExtras(TestInfo& test) override;
};

// SNMC ("D") against SNMC without the features the first model finds useless ("C"),
// tested right after it on the same split.
class CSNMC2TestResults final : public CSNMCTestResults {
 public:
  explicit CSNMC2TestResults(QWidget* parent);
  ~CSNMC2TestResults() override { StopAndJoin(); }

 protected:
  void MeasureExtras(TestInfo& test) override;
  int InsertTrailingColumns(ResultsListModel& list, int column, int experiment, bool summary) override;
  void FillTrailingCells(int column, int experiment) override;
  void CleanupWorker() override;

 private:
  struct Obsolete {
    vekFeatureIndex index;
    std::string name;
  };
  std::vector<Obsolete> obsoleteFeatures_;
};
