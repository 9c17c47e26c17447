/*
 * Learns a column's mean and deviation in two passes, then uses them to standardise values and to
 * reverse that. The two numbers are set by train or readRecord and are the whole saved state.
 */
#include "transform/vekFeatNormalizeS.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "dataset/vekCentre.h"
#include "transform/vekTransformRecords.h"

void vekFeatNormalizeS::train(vekDataSet& data, vekFeatureIndex key) {
  vekFeatTransform::train(data, key);
  const auto f = static_cast<std::size_t>(key);
  // Infinite values stand beyond every scale, so only finite ones are measured: the others
  // read as missing.
  const auto finiteValue = [f](const vekExample& item) {
    const double v = item.sample[f];
    return std::isfinite(v) ? v : getMissingValue();
  };
  const auto& items = data.items();
  // Two passes: summing squares of large values and subtracting the squared mean cancels.
  double sum = 0.0;
  unsigned n = 0;
  for (const auto& item : items)
    if (const double v = finiteValue(item); !vekValue::isMissing(v)) {
      sum += v;
      ++n;
    }
  // Mean 0 and deviation 1 make the transform return finite values unchanged.
  if (n == 0) {
    mean_ = 0.0;
    deviation_ = 1.0;
    return;
  }
  // Finite values can still sum to infinity, as 1e308 added to itself does, and sum / n would then
  // be infinite too.
  mean_ = std::isinf(sum) ? meanOfShares(items.begin(), items.end(), n, finiteValue) : sum / n;
  vekDeviationAcc acc;
  acc.count = n;
  for (const auto& item : items)
    if (const double v = finiteValue(item); !vekValue::isMissing(v)) acc.sum += (v - mean_) * (v - mean_);
  rescaleSquares(items.begin(), items.end(), mean_, finiteValue, acc);
  deviation_ = acc.deviation();
}

double vekFeatNormalizeS::transformValue(double value) const {
  if (vekValue::isMissing(value)) return value;
  // The negated test also catches a NaN deviation, which would otherwise spread to the results.
  if (!(deviation_ > 0)) return 0.0;
  const double offset = value - mean_;
  // The difference of two finite numbers can overflow: 1.5e308 less -1e308 does, but with a
  // deviation of 1e308 dividing first gives 1.5 + 1 = 2.5.
  return std::isinf(offset) && std::isfinite(value) ? value / deviation_ - mean_ / deviation_ : offset / deviation_;
}

double vekFeatNormalizeS::inverseValue(double value) const {
  if (vekValue::isMissing(value)) return value;
  return value * deviation_ + mean_;
}

const vekFeatTransform::Factory& vekFeatNormalizeS::kindFactory() { return FeatNormalizeSUtils::Factory::instance(); }

void vekFeatNormalizeS::readRecord(std::istream& in) {
  in >> mean_ >> deviation_;
  checkStateRead(in);
}

void vekFeatNormalizeS::writeRecord(std::ostream& out) const {
  vekRoundTripPrecision precision(out);
  // The blank keeps the two numbers apart for readRecord.
  out << mean_ << ' ' << deviation_ << '\n';
}
