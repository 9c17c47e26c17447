#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// The result of one test: sizes and accuracy as a fraction (-1.0 while not set).
class AccuracyInfo {
 public:
  virtual ~AccuracyInfo() = default;
  // Grows the sub-results with -1.0 to at least count entries.
  void setSubResultCount(int count);

  std::vector<double> subResults;
  int subResultCount = 0;
  int trainSize = 0;
  int testSize = 0;
  double accuracy = -1.0;
  // Not measured by the evaluator, which records 0.0.
  double trainAccuracy = -1.0;
};

// Algorithm-specific extra values of a test (prototype counts, average k, rule count...).
class SNMCExtInfo2 {
 public:
  virtual ~SNMCExtInfo2() = default;
  std::array<double, 2> values{};
};

// One test of an evaluation with its extra values and times in seconds.
class TestInfo : public AccuracyInfo {
 public:
  SNMCExtInfo2 ext;
  double trainTime = 0.0;
  double testTime = 0.0;
};

// An owning array of result records.
class AccuracyInfoArray {
 public:
  AccuracyInfoArray() = default;
  AccuracyInfoArray(AccuracyInfoArray&&) = default;
  AccuracyInfoArray& operator=(AccuracyInfoArray&&) = default;
  virtual ~AccuracyInfoArray() = default;

  void add(std::unique_ptr<AccuracyInfo> record) { records_.push_back(std::move(record)); }
  AccuracyInfo& at(std::size_t i) { return *records_.at(i); }
  const AccuracyInfo& at(std::size_t i) const { return *records_.at(i); }
  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  void clear() { records_.clear(); }

 private:
  std::vector<std::unique_ptr<AccuracyInfo>> records_;
};

// The typed form: every record is a Record.
template <class Record>
class TAccuracyInfoArray : public AccuracyInfoArray {
 public:
  void add(std::unique_ptr<Record> record) { AccuracyInfoArray::add(std::move(record)); }
  Record& at(std::size_t i) { return static_cast<Record&>(AccuracyInfoArray::at(i)); }
  const Record& at(std::size_t i) const { return static_cast<const Record&>(AccuracyInfoArray::at(i)); }
};

// One experiment's summary of one pass: the means of its tests, their deviations and the
// tests themselves.
class ExperimentInfo : public TestInfo {
 public:
  TAccuracyInfoArray<TestInfo> tests;
  double accuracyDeviation = 0.0;
  double trainAccuracyDeviation = 0.0;
};

// Mean and population deviation; both 0 for no values.
void meanAndDeviation(const std::vector<double>& values, double& mean, double& deviation);

// The same over one value of every record, read by the getter.
template <class Record, class Getter>
void meanAndDeviation(const TAccuracyInfoArray<Record>& records, Getter get, double& mean, double& deviation) {
  std::vector<double> values;
  values.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) values.push_back(get(records.at(i)));
  meanAndDeviation(values, mean, deviation);
}
