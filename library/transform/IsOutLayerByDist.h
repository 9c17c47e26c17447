#pragma once
#include <map>
#include <memory>

#include "dataset/vekCentre.h"
#include "dataset/vekDataSet.h"

// A present value is an outlier when its distance from the centre of the run it was built
// from is strictly greater than the run's deviation times a factor. A missing value never
// is. The distance is not owned.
class IsOutLayerByDist : public vekDataSet::ExampleCondClass {
 public:
  // The run holds examples or the samples of one class group.
  template <class It>
  IsOutLayerByDist(const vekDistance& distance, vekFeatureIndex feature, It first, It last, double factor)
      : distance_(&distance), feature_(feature) {
    vekDeviationAcc acc;
    centre_ = calcCentre(feature, first, last, distance, acc);
    limit_ = acc.deviation() * factor;
  }
  bool test(const vekExample& example) override;

  double getCentre() const { return centre_; }
  double getLimit() const { return limit_; }

 private:
  const vekDistance* distance_;
  vekFeatureIndex feature_;
  double centre_;
  double limit_;
};

// The distance the outlier commands judge a feature by, trained on its column of the whole
// dataset: MVDM with q = 1 for a nominal feature, the unnormalized pessimistic Euclidean
// distance for a continuous one.
std::unique_ptr<vekDistance> makeOutlierDistance(const vekFeatureAttr& feature, vekDataSet& data);

// The distance outlier over all examples of a dataset.
class IsOutLayerByDistU : public vekDataSet::ExampleCondClass {
 public:
  IsOutLayerByDistU(const vekFeatureAttr& feature, vekDataSet& data, double factor);
  bool test(const vekExample& example) override { return outlier_->test(example); }

 private:
  std::unique_ptr<vekDistance> distance_;
  std::unique_ptr<IsOutLayerByDist> outlier_;
};

// The distance outlier within the example's own class: the distance is trained over the
// whole dataset, centre and deviation are taken within the class. Examples whose class value
// is missing are no outliers.
class IsOutLayerByDistC : public vekDataSet::ExampleCondClass {
 public:
  IsOutLayerByDistC(const vekFeatureAttr& feature, vekDataSet& data, double factor);
  bool test(const vekExample& example) override;

 private:
  vekFeatureIndex classIndex_;
  std::unique_ptr<vekDistance> distance_;
  // Keyed by class value, so that a continuous class works as well as a nominal one.
  std::map<double, std::unique_ptr<IsOutLayerByDist>, vekValueLess> perClass_;
};
