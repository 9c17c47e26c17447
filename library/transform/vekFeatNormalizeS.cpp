/*
 * Training reduces a column to its mean and spread; these two numbers map values, map them back
 * and make up the stored record after the key.
 */
#include "transform/vekFeatNormalizeS.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "transform/vekTransformRecords.h"

void vekFeatNormalizeS::train(vekDataSet& data, vekFeatureIndex key) {
  vekFeatTransform::train(data, key);
  const auto f = static_cast<std::size_t>(key);
  // Two passes: summing squares of large values and subtracting the squared mean cancels.
  double sum = 0.0;
  std::size_t n = 0;
  for (const auto& item : data.items())
    if (const double v = item.sample[f]; !vekValue::isMissing(v)) {
      sum += v;
      ++n;
    }
  // With no present value the fields go back to their defaults, so nothing of an earlier training
  // stays and values pass unchanged.
  if (n == 0) {
    mean_ = 0.0;
    deviation_ = 1.0;
    return;
  }
  mean_ = sum / static_cast<double>(n);
  double squares = 0.0;
  for (const auto& item : data.items())
    if (const double v = item.sample[f]; !vekValue::isMissing(v)) squares += (v - mean_) * (v - mean_);
  // For 2, 4 and 6 the mean is 4 and the squares add up to 8, so the deviation is about 1.63 and 6
  // maps to about 1.22.
  deviation_ = std::sqrt(squares / static_cast<double>(n));
}

double vekFeatNormalizeS::transformValue(double value) const {
  if (vekValue::isMissing(value)) return value;
  return deviation_ > 0 ? (value - mean_) / deviation_ : 0.0;
}

double vekFeatNormalizeS::inverseValue(double value) const {
  if (vekValue::isMissing(value)) return value;
  // After training on a column without spread this gives the mean for every finite value.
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
