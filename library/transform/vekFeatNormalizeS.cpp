#include "transform/vekFeatNormalizeS.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <istream>
#include <ostream>

#include "transform/vekTransformRecords.h"

void vekFeatNormalizeS::train(vekDataSet& data, vekFeatureIndex key) {
  vekFeatTransform::train(data, key);
  const auto f = static_cast<std::size_t>(key);
  // Infinite values stand beyond every scale, so only finite ones are measured.
  // Two passes: summing squares of large values and subtracting the squared mean cancels.
  double sum = 0.0;
  std::size_t n = 0;
  for (const auto& item : data.items())
    if (const double v = item.sample[f]; std::isfinite(v)) {
      sum += v;
      ++n;
    }
  if (n == 0) {
    mean_ = 0.0;
    deviation_ = 1.0;
    return;
  }
  const double count = static_cast<double>(n);
  // Large values overflow the plain sums; their shares and their multiples of the largest
  // magnitude do not.
  double largest = 0.0;
  if (std::isinf(sum)) {
    sum = 0.0;
    for (const auto& item : data.items())
      if (const double v = item.sample[f]; std::isfinite(v)) sum += v / count;
    // The shares can round one step past the largest double.
    mean_ = std::clamp(sum, -DBL_MAX, DBL_MAX);
  } else {
    mean_ = sum / count;
  }
  double squares = 0.0;
  for (const auto& item : data.items())
    if (const double v = item.sample[f]; std::isfinite(v)) {
      squares += (v - mean_) * (v - mean_);
      largest = std::max(largest, std::fabs(v));
    }
  if (!std::isinf(squares)) {
    deviation_ = std::sqrt(squares / count);
    return;
  }
  squares = 0.0;
  for (const auto& item : data.items())
    if (const double v = item.sample[f]; std::isfinite(v)) {
      const double d = v / largest - mean_ / largest;
      squares += d * d;
    }
  deviation_ = largest * std::sqrt(squares / count);
}

double vekFeatNormalizeS::transformValue(double value) const {
  if (vekValue::isMissing(value)) return value;
  if (!(deviation_ > 0)) return 0.0;
  const double offset = value - mean_;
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
  out << mean_ << ' ' << deviation_ << '\n';
}
