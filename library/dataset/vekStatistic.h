#pragma once
#include <map>
#include <memory>
#include <vector>

#include "dataset/vekFeatureAttr.h"

class vekDataSet;

enum vekStatisticKind {
  StatMin = 0,
  StatMax = 1,
  StatHistogram = 2,
  StatMean = 3,
  StatDeviation = 4,
  StatMedian = 5,
  StatAsymmetry = 6,
  StatExcess = 7
};

// One per-feature statistic: computed for every applicable feature at once and cached in
// the dataset. Statistics that need others take them from the same dataset's cache.
class vekStatistic {
 public:
  virtual ~vekStatistic() = default;
  virtual void reset() { results_.clear(); }
  virtual bool isApplicable(const vekFeatureAttr& feature) const = 0;
  virtual std::vector<double> compute(const vekFeatureAttr& feature, vekDataSet& data) = 0;

  void computeAll(vekDataSet& data);
  // Null when the statistic does not apply to the feature.
  const std::vector<double>* result(vekFeatureIndex feature) const;

  // A new object of a kind 0..7; std::invalid_argument for any other kind.
  static std::unique_ptr<vekStatistic> make(int kind, vekDataSet& data);

 private:
  std::map<vekFeatureIndex, std::vector<double>> results_;
};
