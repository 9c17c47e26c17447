#pragma once
// Small datasets and a fake learner for the evaluation tests.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dataset/vekDataSet.h"
#include "learn/vekAlgo.h"
#include "learn/vekLD.h"
#include "library/support/vekTestData.h"

namespace evaluate_test {

// Example i has the id i and the class code labels[i] (codes "a", "b", "c", ...); a
// negative label is missing.
inline std::unique_ptr<vekDataSet> classDataSet(const std::vector<int>& labels) {
  std::vector<std::string> codes;
  for (char c = 'a'; c <= 'z'; ++c) codes.emplace_back(1, c);
  std::vector<std::vector<double>> rows;
  for (std::size_t i = 0; i < labels.size(); ++i)
    rows.push_back({static_cast<double>(i), labels[i] < 0 ? getMissingValue() : labels[i]});
  return vekTest::makeDataSet({vekTest::continuous("id"), vekTest::nominal("class", codes)}, rows, 1);
}

// n examples of one class.
inline std::unique_ptr<vekDataSet> plainDataSet(int n) { return classDataSet(std::vector<int>(n, 0)); }

inline std::vector<int> ids(const vekDataSet& data) {
  std::vector<int> result;
  for (const auto& example : data.items()) result.push_back(static_cast<int>(example.sample[0]));
  return result;
}

// Predicts the class of the smallest training id whose id has the same parity as the
// example's: right exactly on the examples whose class matches it, so accuracies vary from
// fold to fold in a way a test can compute.
class ParityLD : public vekLD {
 public:
  explicit ParityLD(std::vector<std::string>* log = nullptr) : log_(log) {}
  ~ParityLD() override {
    if (log_) log_->push_back("delete learned data");
  }
  void learn(vekDataSet& data) override {
    requireCalibrated(data);
    labels_.clear();
    for (const auto& example : data.items()) {
      const int parity = static_cast<int>(example.sample[0]) % 2;
      labels_.try_emplace(parity, example.sample[static_cast<std::size_t>(data.getClassIndex())]);
    }
    ++learnCount;
  }
  double classify(const vekSample& example) override {
    const auto found = labels_.find(static_cast<int>(example[0]) % 2);
    return found == labels_.end() ? getMissingValue() : found->second;
  }
  bool isCompatible(const vekDataSet&) const override { return true; }

  int learnCount = 0;

 private:
  std::map<int, double> labels_;
  std::vector<std::string>* log_;
};

class LoggingAlgo : public vekAlgo {
 public:
  explicit LoggingAlgo(std::vector<std::string>* log) : vekAlgo("logging"), log_(log) {}
  ~LoggingAlgo() override { log_->push_back("delete algorithm"); }

 private:
  std::vector<std::string>* log_;
};

}  // namespace evaluate_test
