/*
 * Judges a value by its distance from a centre, either over the whole dataset or within the
 * example's class. Both variants train one distance on the full column and own it, while the tests
 * they build only point to it.
 */
#include "transform/IsOutLayerByDist.h"

#include "distance/vekContinuousDistance.h"
#include "distance/vekMVDMDistance.h"

bool IsOutLayerByDist::test(const vekExample& example) {
  const double value = featureValue(example, feature_);
  // With a deviation of 2 and a factor of 3 the limit is 6: a distance of 6 passes, 6.5 is an
  // outlier.
  return !vekValue::isMissing(value) && distance_->distance(centre_, value) > limit_;
}

std::unique_ptr<vekDistance> makeOutlierDistance(const vekFeatureAttr& feature, vekDataSet& data) {
  std::unique_ptr<vekDistance> distance;
  if (feature.isNominal())
    distance = std::make_unique<vekMVDMDistance>(1.0);
  else
    distance = std::make_unique<vekContinuousDistance1>(false);
  distance->train(feature.getIndex(), data, 1.0);
  return distance;
}

// Members initialize in declaration order, so the distance is trained before the outlier test
// dereferences it.
IsOutLayerByDistU::IsOutLayerByDistU(const vekFeatureAttr& feature, vekDataSet& data, double factor)
    : distance_(makeOutlierDistance(feature, data)),
      outlier_(std::make_unique<IsOutLayerByDist>(*distance_, feature.getIndex(), data.itemsBegin(), data.itemsEnd(),
                                                  factor)) {}

IsOutLayerByDistC::IsOutLayerByDistC(const vekFeatureAttr& feature, vekDataSet& data, double factor)
    : classIndex_(data.getClassIndex()), distance_(makeOutlierDistance(feature, data)) {
  for (const auto& [label, samples] : data.getClassIndexMap().groups)
    if (!vekValue::isMissing(label))
      perClass_[label] =
          std::make_unique<IsOutLayerByDist>(*distance_, feature.getIndex(), samples.begin(), samples.end(), factor);
}

bool IsOutLayerByDistC::test(const vekExample& example) {
  if (isNoneIndex(classIndex_)) return false;
  const double label = featureValue(example, classIndex_);
  if (vekValue::isMissing(label)) return false;
  const auto it = perClass_.find(label);
  // A label that had no group at construction has no centre to compare with, so its examples are
  // not outliers.
  return it != perClass_.end() && it->second->test(example);
}
