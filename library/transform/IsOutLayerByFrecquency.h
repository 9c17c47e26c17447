#pragma once
#include <map>
#include <memory>
#include <vector>

#include "dataset/vekDataSet.h"
#include "dataset/vekFeatValueIter.h"

// A present nominal value is an outlier when its code occurs at most share x n times in
// the run it was counted over (n counts the missing values too). A missing value never is.
class IsOutLayerByFrecquency : public vekDataSet::ExampleCondClass {
 public:
  // The run holds examples or the samples of one class group.
  template <class It>
  IsOutLayerByFrecquency(const vekFeatureAttr& feature, It first, It last, double share)
      : feature_(feature.getIndex()), counts_(static_cast<std::size_t>(feature.getCodeCount()), 0) {
    int n = 0;
    for (vekFeatValueIter<It> v(first, feature_), end(last, feature_); v != end; ++v, ++n) countValue(*v);
    limit_ = static_cast<int>(n * share);
  }
  bool test(const vekExample& example) override;

 private:
  void countValue(double value);
  int countOf(double value) const;

  vekFeatureIndex feature_;
  std::vector<int> counts_;
  int limit_ = 0;
};

// The frequency outlier within the example's own class: counts and limit are taken over
// the class's examples. Examples whose class value is missing are no outliers.
class IsOutLayerByFrecquencyC : public vekDataSet::ExampleCondClass {
 public:
  IsOutLayerByFrecquencyC(const vekFeatureAttr& feature, vekDataSet& data, double share);
  bool test(const vekExample& example) override;

 private:
  vekFeatureIndex classIndex_;
  // Keyed by class value, so that a continuous class works as well as a nominal one.
  std::map<double, std::unique_ptr<IsOutLayerByFrecquency>, vekValueLess> perClass_;
};
