/*
 * Tests one feature of an example, for a missing value or for membership in a list.
 */
#include "transform/vekValuePredicates.h"

#include <algorithm>

#include "dataset/vekFeatValueIter.h"

bool HasMissingValue2::test(const vekExample& example) {
  return vekValue::isMissing(featureValue(example, feature_));
}

bool FeatureBelongsTo::test(const vekExample& example) {
  const double value = featureValue(example, feature_);
  // An empty list accepts no example.
  return std::any_of(values_.begin(), values_.end(), [value](double held) { return isSameValue(held, value); });
}
