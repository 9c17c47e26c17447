/*
 * Judges whether an example's nominal value is rare, over a whole run or within the example's own
 * class. Construction counts the run's present values and then fixes the limit, and test compares
 * a value's count with it. The per-class variant keeps one such detector for each present class
 * value and passes an example to the one for its class.
 */
#include "transform/IsOutLayerByFrecquency.h"

void IsOutLayerByFrecquency::countValue(double value) {
  if (vekValue::isMissing(value)) return;
  const int code = vekValue::toCode(value);
  if (code >= 0 && code < static_cast<int>(counts_.size())) ++counts_[static_cast<std::size_t>(code)];
}

// A code outside the feature's list was never counted.
int IsOutLayerByFrecquency::countOf(double value) const {
  const int code = vekValue::toCode(value);
  return code >= 0 && code < static_cast<int>(counts_.size()) ? counts_[static_cast<std::size_t>(code)] : 0;
}

bool IsOutLayerByFrecquency::test(const vekExample& example) {
  const double value = featureValue(example, feature_);
  // The limit is cut to a whole number: 50 values with a share of 0.05 give 2, so a code counted
  // twice is an outlier and one counted three times is not.
  return !vekValue::isMissing(value) && countOf(value) <= limit_;
}

IsOutLayerByFrecquencyC::IsOutLayerByFrecquencyC(const vekFeatureAttr& feature, vekDataSet& data, double share)
    : classIndex_(data.getClassIndex()) {
  for (const auto& [label, samples] : data.getClassIndexMap().groups)
    if (!vekValue::isMissing(label))
      perClass_[label] = std::make_unique<IsOutLayerByFrecquency>(feature, samples.begin(), samples.end(), share);
}

bool IsOutLayerByFrecquencyC::test(const vekExample& example) {
  if (isNoneIndex(classIndex_)) return false;
  const double label = featureValue(example, classIndex_);
  if (vekValue::isMissing(label)) return false;
  const auto it = perClass_.find(label);
  // A class value that was not there at construction has no detector, so its examples are no
  // outliers.
  return it != perClass_.end() && it->second->test(example);
}
