/*
 * Learns a column's range in train, then scales values by it and maps scaled values back.
 */
#include "transform/vekFeatNormalize.h"

void vekFeatNormalize::train(vekDataSet& data, vekFeatureIndex key) {
  vekFeatTransform::train(data, key);
  if (!range_.scan(data, key)) range_.min = range_.max = 0.0;
  range_.setWidth();
}

double vekFeatNormalize::transformValue(double value) const {
  if (vekValue::isMissing(value)) return value;
  // Testing min first gives 0 when min equals max, so fraction is not called for a range without
  // width.
  if (value <= range_.min) return 0.0;
  if (value >= range_.max) return 1.0;
  return range_.fraction(value);
}

double vekFeatNormalize::inverseValue(double value) const {
  if (vekValue::isMissing(value)) return value;
  return range_.at(value);
}

const vekFeatTransform::Factory& vekFeatNormalize::kindFactory() { return FeatNormalizeUtils::Factory::instance(); }
