#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

// One test of an extended per-split result file.
struct ptSingleTestData {
  std::string datasetName;
  int pass = -1;
  int trainSize = 0;
  int testSize = 0;
  double accuracy = 0.0;
};

// The tests of one dataset in file order.
struct ptDatasetTestData {
  std::string name;
  std::vector<ptSingleTestData> tests;
};

// One dataset's line of a batch summary file.
struct wtSingleTestData {
  std::string name;
  double accuracy = 0.0;
};

// Receives the rows of a comparison: kind 0 a t-test row (n the degrees of freedom,
// statistic t), kind 1 a Wilcoxon row (n the nonzero differences, statistic a rank sum).
class ptINotify {
 public:
  virtual ~ptINotify() = default;
  virtual void notify(int kind, const std::string& name, int n, double statistic) = 0;
};

// Compares two evaluations: per dataset with a paired t-test over their per-split
// results, or across datasets with the Wilcoxon signed-rank test over their batch
// summaries. Every failure is a std::logic_error.
class ptTester {
 public:
  using TestDataMap = std::map<std::string, ptDatasetTestData>;
  using ResultDataMap = std::map<std::string, wtSingleTestData>;

  ptTester(std::string firstFile, std::string secondFile);

  void runPairedTest(ptINotify& sink);
  void runWilcoxonTest(ptINotify& sink);

  // Readers into the maps of file 1 or 2; what was read before a failure stays.
  void readExtendedFile(const std::string& fileName, int which);
  void readResultFile(const std::string& fileName, int which);

  const TestDataMap& getTestData(int which) const { return testData_.at(static_cast<std::size_t>(which - 1)); }
  const ResultDataMap& getResultData(int which) const {
    return resultData_.at(static_cast<std::size_t>(which - 1));
  }

 private:
  class SinkScope;

  void pairedTest();
  void wilcoxonTest();
  void clearData();

  std::array<std::string, 2> fileNames_;
  std::array<TestDataMap, 2> testData_;
  std::array<ResultDataMap, 2> resultData_;
  ptINotify* sink_ = nullptr;
};
