/*
 * Turns a number into the index of one of n equally wide intervals, and an index back into its
 * interval's middle. Training stores the column's range in range_; conversions and interval bounds
 * are computed from it on demand, so they reflect the data only after train.
 */
#include "transform/vekFeatDiscretizeEL.h"

#include <cmath>


vekFeatDiscretizeEL::vekFeatDiscretizeEL(const Creator& creator, vekFeatureIndex key)
    : vekFeatDiscretize(key, creator.getNumberOfIntervals()), creator_(creator) {}

void vekFeatDiscretizeEL::train(vekDataSet& data, vekFeatureIndex key) {
  vekFeatDiscretize::train(data, key);
  // Without a usable range both ends become 0.5: values up to 0.5 then give 0 and larger ones n -
  // 1.
  if (!range_.scan(data, key)) range_.min = range_.max = 0.5;
  range_.setWidth();
}

double vekFeatDiscretizeEL::transformValue(double value) const {
  if (vekValue::isMissing(value)) return value;
  const int n = getNumberOfIntervals();
  if (value <= range_.min) return 0;
  if (value >= range_.max) return n - 1;
  // Rounding can carry a value just below max to n.
  const double scaled = n * (value - range_.min);
  // With n = 4 and a range of 0 to 10, the value 6 gives 24 / 10 = 2.4, so index 2. If the product
  // overflows, the fraction of the range is used instead.
  const double index = std::floor(std::isinf(scaled) ? n * range_.fraction(value) : scaled / range_.width);
  return index < n - 1 ? index : n - 1;
}

double vekFeatDiscretizeEL::inverseValue(double value) const {
  if (vekValue::isMissing(value)) return value;
  const double n = getNumberOfIntervals();
  if (std::isinf(range_.width)) return range_.at((value + 0.5) / n);
  // Adding 0.5 picks the middle: index 2 of 4 over 0 to 10 gives 6.25.
  return (value + 0.5) * range_.width / n + range_.min;
}

std::pair<double, double> vekFeatDiscretizeEL::intervalBounds(int index) const {
  const double n = getNumberOfIntervals();
  return {range_.at(index / n), range_.at((index + 1) / n)};
}

std::vector<double> vekFeatDiscretizeEL::codeBounds() const {
  std::vector<double> bounds;
  if (getNumberOfIntervals() < 1) return bounds;
  for (int i = 0; i < getNumberOfIntervals(); ++i) bounds.push_back(intervalBounds(i).first);
  bounds.push_back(intervalBounds(getNumberOfIntervals() - 1).second);
  return bounds;
}

std::string vekFeatDiscretizeEL::intervalText(int index, const std::vector<std::string>& bounds) const {
  const auto i = static_cast<std::size_t>(index);
  return "[" + bounds[i] + "," + bounds[i + 1] + ")";
}

std::unique_ptr<vekFeatTransform> vekFeatDiscretizeEL::clone() const {
  return std::make_unique<vekFeatDiscretizeEL>(*this);
}

const vekFeatTransform::Factory& vekFeatDiscretizeEL::getFactory() const { return kindFactory(); }

const vekFeatTransform::Factory& vekFeatDiscretizeEL::kindFactory() {
  return FeatDiscretizeELUtils::Factory::instance();
}
