#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "dataset/vekDataSet.h"
#include "transform/vekValueCluster.h"

// The count tables of the supervised discretizers: examples per distinct value (or per
// label), and per-label example counts (indexed by class code) per value.
using vekValueCountTable = std::map<double, int, vekValueLess>;
using vekClassCountTable = std::map<double, std::vector<int>, vekValueLess>;

// The number of codes of the dataset's class, which a supervised discretizer learns from.
// Throws std::runtime_error when there is no class or the class is continuous.
int supervisedLabelCount(const vekDataSet& data);

// Whether a class value is one of the class's codes.
inline bool hasLabel(double label, int labelCount) {
  return !vekValue::isMissing(label) && label >= 0 && label < labelCount;
}

// Calls f(value, class code) for every example with a present value at the key and a class
// that is one of the class's codes; the others carry nothing to learn from.
template <class F>
void forEachLabelledValue(const vekDataSet& data, vekFeatureIndex key, int labelCount, F f) {
  const auto column = static_cast<std::size_t>(key);
  const auto label = static_cast<std::size_t>(data.getClassIndex());
  for (const auto& item : data.items()) {
    const double v = item.sample[column], c = item.sample[label];
    if (!vekValue::isMissing(v) && hasLabel(c, labelCount)) f(v, vekValue::toCode(c));
  }
}

// The examples whose class is one of its codes, in a dataset of their own that shares their
// values; null when that is every example.
std::unique_ptr<vekDataSet> labelledExamples(const vekDataSet& data, int labelCount);

// One example of the value with the given class code (negative: none) in the per-value
// class counts; a value's counts are made, zeroed, at its first occurrence.
void countClassOfValue(vekClassCountTable& table, int labelCount, double v, int code);

// The distinct values of a labelled column in increasing order with running sums of their
// examples and class counts, so that any run of neighbouring values lo .. hi - 1 is counted
// in constant time per label, exactly (integers).
class vekLabelledValues {
 public:
  vekLabelledValues(const vekValueCountTable& values, const vekClassCountTable& classes, int labelCount);

  std::size_t size() const { return values_.size(); }
  double value(std::size_t i) const { return values_[i]; }
  int examples(std::size_t lo, std::size_t hi) const { return examplesBefore_[hi] - examplesBefore_[lo]; }
  int labelExamples(std::size_t lo, std::size_t hi, int code) const {
    return labelsBefore(hi)[code] - labelsBefore(lo)[code];
  }
  // The per-code counts of the run, into counts (one entry per code).
  void classCounts(std::size_t lo, std::size_t hi, std::vector<int>& counts) const;
  int getLabelCount() const { return labelCount_; }
  // The run as a cluster: its values, range, examples and their mean; its centre is its
  // lowest value.
  vekValueCluster cluster(std::size_t lo, std::size_t hi) const;

 private:
  const int* labelsBefore(std::size_t i) const { return &labelsBefore_[i * static_cast<std::size_t>(labelCount_)]; }

  int labelCount_;
  std::vector<double> values_;
  std::vector<int> counts_;
  std::vector<int> examplesBefore_;
  std::vector<int> labelsBefore_;
};
