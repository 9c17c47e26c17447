/*
 * Learns the least and greatest present value of a column and supplies what the inline distance
 * needs besides: the substitutes for missing values, copies, and the factory side. A distance gets
 * its range from train or from readObject, both through setRange; until then both ends are missing
 * and distance answers with unknownRangeDistance. The three classes share training and the stored
 * form, so one factory base serves them and only the class built by makeDistance differs.
 */
#include "distance/vekContinuousDistance.h"

#include <cmath>
#include <istream>
#include <numeric>
#include <ostream>
#include <stdexcept>

#include "dataset/vekDataSet.h"

vekContinuousDistance1::vekContinuousDistance1(bool normalize)
    : vekCDistance(normalize), minimum_(getMissingValue()), maximum_(getMissingValue()) {}

// Starts afresh on each call, so an earlier range has no influence. Values 3, missing, 7, 5 give
// the range 3 to 7.
void vekContinuousDistance1::train(vekFeatureIndex feature, vekDataSet& data, double) {
  double least = getMissingValue(), greatest = getMissingValue();
  const auto f = static_cast<std::size_t>(feature);
  for (const vekExample& item : data.items()) {
    const double v = item.sample[f];
    if (vekValue::isMissing(v)) continue;
    // The missing test is needed because a comparison with NaN is false: without it the first
    // present value would never be taken.
    if (vekValue::isMissing(least) || v < least) least = v;
    if (vekValue::isMissing(greatest) || v > greatest) greatest = v;
  }
  setRange(least, greatest);
}

void vekContinuousDistance1::setRange(double minimum, double maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

double vekContinuousDistance1::missingDistance(double, double) const { return isNormalized() ? 0.5 : halfWidth(); }

// With the range 0 to 10, a present 3 lies below the midpoint 5 and gives 10 - 3 = 7, normalized
// 0.7; a present 8 gives 8 - 0 = 8.
double vekContinuousDistance2::missingDistance(double a, double b) const {
  const bool aMissing = vekValue::isMissing(a);
  if (aMissing && vekValue::isMissing(b)) return isNormalized() ? 1.0 : width();
  const double v = aMissing ? b : a;
  // The midpoint of ends whose sum overflows is taken from their halves.
  return v < std::midpoint(getMinimum(), getMaximum()) ? presentDistance(getMaximum(), v)
                                                       : presentDistance(v, getMinimum());
}

// Each subclass overrides this, since an inherited clone would yield the base class and lose the
// subclass's rule for missing values.
std::unique_ptr<vekDistance> vekContinuousDistance1::clone() const {
  return std::make_unique<vekContinuousDistance1>(*this);
}
std::unique_ptr<vekDistance> vekContinuousDistance3::clone() const {
  return std::make_unique<vekContinuousDistance3>(*this);
}
std::unique_ptr<vekDistance> vekContinuousDistance2::clone() const {
  return std::make_unique<vekContinuousDistance2>(*this);
}

const vekDistance::Factory& vekContinuousDistance1::getFactory() const {
  return DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance();
}
const vekDistance::Factory& vekContinuousDistance3::getFactory() const {
  return DistanceUtils::ContFactoryOf<vekContinuousDistance3>::instance();
}
const vekDistance::Factory& vekContinuousDistance2::getFactory() const {
  return DistanceUtils::ContFactoryOf<vekContinuousDistance2>::instance();
}

namespace DistanceUtils {

const vekDistance::Factory& ContCreator::getFactory() const { return *factory_; }

// The result carries the flag but no range yet.
std::unique_ptr<vekDistance> ContCreator::createEmpty() const { return factory_->makeDistance(normalize_); }

bool ContCreator::accepts(const vekFeatureAttr& feature) const { return feature.isContinuous(); }

ContFactory::ContFactory(const char* longName, const char* shortName)
    : vekDistance::Factory(&vekCDistance::Factory::instance(), longName, shortName) {}

std::unique_ptr<FactoryParams::List> ContFactory::createParams(const FactoryParams::List& list) const {
  return copyOrDefault<FactoryParams::ContDistList>(list);
}

std::unique_ptr<FactoryParams::List> ContFactory::createDefaultParams() const {
  return std::make_unique<FactoryParams::ContDistList>();
}

std::unique_ptr<CreatorBase> ContFactory::createCreator(const FactoryParams::List& list) const {
  return std::make_unique<ContCreator>(*this, FactoryParams::listAs<FactoryParams::ContDistList>(list).normalize.getValue());
}

// Both numbers are read before setRange, so a failed read leaves the old range in place. The
// normalize flag is not in this record; it comes from the creator.
void ContFactory::readObject(std::istream& in, vekDistance& distance) const {
  auto& continuous = dynamic_cast<vekContinuousDistance1&>(distance);
  double minimum, maximum;
  if (!readValue(in, minimum) || !readValue(in, maximum))
    throw std::runtime_error("Error reading the range of a continuous distance");
  continuous.setRange(minimum, maximum);
}

void ContFactory::writeObject(std::ostream& out, const vekDistance& distance) const {
  const auto& continuous = dynamic_cast<const vekContinuousDistance1&>(distance);
  writeValue(out, continuous.getMinimum()) << '\n';
  writeValue(out, continuous.getMaximum()) << '\n';
}

std::unique_ptr<vekDistance::Creator> ContFactory::readCreator(std::istream& in) const {
  int flag;
  if (!(in >> flag)) throw std::runtime_error("Error reading the creator of a continuous distance");
  // Any nonzero integer turns normalizing on.
  return std::make_unique<ContCreator>(*this, flag != 0);
}

void ContFactory::writeCreator(std::ostream& out, const vekDistance::Creator& creator) const {
  out << (dynamic_cast<const ContCreator&>(creator).isNormalized() ? 1 : 0) << '\n';
}

}  // namespace DistanceUtils
