/*
 * Computes per-feature statistics of a dataset on demand and keeps each kind in the dataset after
 * its first use. A request goes through getStatistic to getStatisticObject, which on a miss makes
 * the object for that kind and runs it over the whole schema before storing it. Some kinds ask the
 * same dataset for others while they run: the deviation needs the mean, the moment ratios need
 * mean and deviation, and the histogram of a continuous feature needs minimum and maximum. These
 * requests must stay free of cycles, because a kind enters the cache only once it is finished.
 * Example weights play no part in the results.
 */
#include "dataset/vekStatistic.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "dataset/vekCentre.h"
#include "dataset/vekDataSet.h"

namespace {

std::vector<double> presentValues(const vekFeatureAttr& feature, const vekDataSet& data) {
  std::vector<double> values;
  values.reserve(data.getItemCount());
  const auto f = static_cast<std::size_t>(feature.getIndex());
  for (const auto& item : data.items())
    if (!vekValue::isMissing(item.sample[f])) values.push_back(item.sample[f]);
  return values;
}

// Reads a one-number statistic through the dataset's cache, so the first call for a kind computes
// it for the whole schema. Throws when the kind does not apply to the feature.
double single(vekDataSet& data, int kind, const vekFeatureAttr& feature) {
  return data.getStatistic(kind, feature.getIndex()).front();
}

// Divisor of the moment sums: n - 1 for 2..30 present values, n beyond.
double divisor(std::size_t n) { return n <= 30 ? static_cast<double>(n) - 1 : static_cast<double>(n); }

class vekContFeatStatistic : public vekStatistic {
 public:
  bool isApplicable(const vekFeatureAttr& feature) const override { return feature.isContinuous(); }
};

class vekMinValue : public vekContFeatStatistic {
 public:
  std::vector<double> compute(const vekFeatureAttr& feature, vekDataSet& data) override {
    // Starting from the missing value lets the first present value replace it, and leaves
    // "missing" as the result when the feature has no present values.
    double least = getMissingValue();
    for (double v : presentValues(feature, data))
      if (vekValue::isMissing(least) || v < least) least = v;
    return {least};
  }
};

class vekMaxValue : public vekContFeatStatistic {
 public:
  std::vector<double> compute(const vekFeatureAttr& feature, vekDataSet& data) override {
    double greatest = getMissingValue();
    for (double v : presentValues(feature, data))
      if (vekValue::isMissing(greatest) || v > greatest) greatest = v;
    return {greatest};
  }
};

class vekMeanValue : public vekContFeatStatistic {
 public:
  std::vector<double> compute(const vekFeatureAttr& feature, vekDataSet& data) override {
    const auto values = presentValues(feature, data);
    if (values.empty()) return {getMissingValue()};
    double sum = 0;
    for (double v : values) sum += v;
    // The sum can overflow although the mean itself fits in a double, so the mean is then taken by
    // meanOfShares instead.
    if (std::isinf(sum))
      return {meanOfShares(values.begin(), values.end(), static_cast<unsigned>(values.size()),
                           [](double v) { return v; })};
    return {sum / static_cast<double>(values.size())};
  }
};

// Sum of ((x - mean) / unit)^power over the present values, divided by the divisor.
double centralMoment(const std::vector<double>& values, double mean, int power, double unit = 1.0) {
  // Needs at least two values, since the divisor for one is 0. For 1, 2, 3 with mean 2 and power 2
  // the sum is 2 and the result 2 / 2 = 1. With a unit, value and mean are scaled before the
  // subtraction, as their plain difference may already overflow; the result is then the moment
  // divided by unit^power.
  double sum = 0;
  if (unit == 1.0)
    for (double v : values) sum += std::pow(v - mean, power);
  else
    for (double v : values) sum += std::pow(v / unit - mean / unit, power);
  return sum / divisor(values.size());
}

// The largest magnitude among the values: the unit that keeps their powers finite.
double largestMagnitude(const std::vector<double>& values) {
  double largest = 0;
  for (double v : values) largest = std::max(largest, std::fabs(v));
  return largest;
}

class vekDeviationValue : public vekContFeatStatistic {
 public:
  std::vector<double> compute(const vekFeatureAttr& feature, vekDataSet& data) override {
    const auto values = presentValues(feature, data);
    // Too few values give a deviation of 0, not a missing value.
    if (values.size() <= 1) return {0.0};
    const double mean = single(data, StatMean, feature);
    const double plain = centralMoment(values, mean, 2);
    if (!std::isinf(plain)) return {std::sqrt(plain)};
    // Squares of large values overflow; measured in the largest magnitude they do not.
    const double unit = largestMagnitude(values);
    // The root of the scaled moment is in units, hence the multiplication. For -1e200 and 1e200
    // the plain squares overflow; scaled they are 1 each, giving 1e200 * sqrt(2 / 1).
    return {unit * std::sqrt(centralMoment(values, mean, 2, unit))};
  }
};

class vekMedianValue : public vekContFeatStatistic {
 public:
  std::vector<double> compute(const vekFeatureAttr& feature, vekDataSet& data) override {
    auto values = presentValues(feature, data);
    if (values.empty()) return {getMissingValue()};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // The midpoint of the middle pair, whose plain sum overflows near the largest double.
    return {n % 2 ? values[n / 2] : std::midpoint(values[n / 2 - 1], values[n / 2])};
  }
};

// The third or fourth central moment over the deviation's power, plus an offset: the
// asymmetry and the excess.
class vekMomentRatio : public vekContFeatStatistic {
 public:
  vekMomentRatio(int power, double offset) : power_(power), offset_(offset) {}
  std::vector<double> compute(const vekFeatureAttr& feature, vekDataSet& data) override {
    const auto values = presentValues(feature, data);
    // With fewer than two values the ratio counts as 0, so the asymmetry is 0 and the excess -3.
    if (values.size() <= 1) return {offset_};
    const double deviation = single(data, StatDeviation, feature);
    const double mean = single(data, StatMean, feature);
    // Infinity over infinity, or 0 over 0 when the powers underflow, gives NaN and leads to the
    // scaled form below, which already includes the division by the deviation's power. A deviation
    // of 0 skips that form and ends as missing.
    double quotient = centralMoment(values, mean, power_) / std::pow(deviation, power_);
    // Powers of large values overflow; measured in deviations they do not.
    if (std::isnan(quotient) && std::isfinite(deviation) && deviation > 0)
      quotient = centralMoment(values, mean, power_, deviation);
    return {std::isnan(quotient) ? getMissingValue() : quotient + offset_};
  }

 private:
  int power_;
  double offset_;
};

class vekAsymmetryValue : public vekMomentRatio {
 public:
  vekAsymmetryValue() : vekMomentRatio(3, 0.0) {}
};

// Kurtosis minus 3.
class vekExcessValue : public vekMomentRatio {
 public:
  vekExcessValue() : vekMomentRatio(4, -3.0) {}
};

class vekHistogram : public vekStatistic {
 public:
  bool isApplicable(const vekFeatureAttr&) const override { return true; }
  std::vector<double> compute(const vekFeatureAttr& feature, vekDataSet& data) override {
    const auto f = static_cast<std::size_t>(feature.getIndex());
    std::vector<double> bins;
    if (feature.isNominal()) {
      bins.assign(static_cast<std::size_t>(feature.getCodeCount()), 0.0);
      for (const auto& item : data.items()) {
        const double v = item.sample[f];
        // Missing values and codes outside the feature's range fall in no bin.
        const int code = vekValue::isMissing(v) ? -1 : vekValue::toCode(v);
        if (code >= 0 && code < static_cast<int>(bins.size())) bins[static_cast<std::size_t>(code)] += 1;
      }
    } else {
      bins.assign(10, 0.0);
      const double m = single(data, StatMin, feature);
      const double greatest = single(data, StatMax, feature);
      // For a range of 0 to 10 the boundaries are 1 to 9: the value 3 passes three of them and
      // lands in bin 3, and 10 passes all nine and lands in bin 9. When all values are equal, the
      // boundaries coincide with them and everything lands in bin 9.
      const double s = (greatest - m) * 0.1;
      double boundaries[9];
      for (int i = 1; i <= 9; ++i)
        // A range wider than the largest double: weigh the ends, which cannot overflow.
        boundaries[i - 1] = std::isinf(s) ? m * ((10 - i) * 0.1) + greatest * (i * 0.1) : m + i * s;
      for (const auto& item : data.items()) {
        const double v = item.sample[f];
        if (vekValue::isMissing(v)) continue;
        std::size_t k = 0;
        for (double boundary : boundaries)
          if (boundary <= v) ++k;
        bins[k] += 1;
      }
    }
    // With no examples every bin stays 0 rather than 0/0.
    if (data.getItemCount() > 0)
      for (double& b : bins) b /= static_cast<double>(data.getItemCount());
    // Shares are of all examples, including those counted in no bin: with one of four values
    // missing, the bins add up to 0.75.
    return bins;
  }
};

}  // namespace

void vekStatistic::computeAll(vekDataSet& data) {
  reset();
  const vekFeatureAttrSet& schema = data.getFeatures();
  for (int i = 0; i < schema.getFeatureCount(); ++i) {
    const vekFeatureAttr& feature = *schema.getFeature(i);
    // Results are keyed by position in the schema but looked up by getIndex() in single, so the
    // two must agree.
    if (isApplicable(feature)) results_[i] = compute(feature, data);
  }
}

// The pointer leads into the stored results and dies with the next reset.
const std::vector<double>* vekStatistic::result(vekFeatureIndex feature) const {
  auto it = results_.find(feature);
  return it == results_.end() ? nullptr : &it->second;
}

std::unique_ptr<vekStatistic> vekStatistic::make(int kind, vekDataSet&) {
  switch (kind) {
    case StatMin: return std::make_unique<vekMinValue>();
    case StatMax: return std::make_unique<vekMaxValue>();
    case StatHistogram: return std::make_unique<vekHistogram>();
    case StatMean: return std::make_unique<vekMeanValue>();
    case StatDeviation: return std::make_unique<vekDeviationValue>();
    case StatMedian: return std::make_unique<vekMedianValue>();
    case StatAsymmetry: return std::make_unique<vekAsymmetryValue>();
    case StatExcess: return std::make_unique<vekExcessValue>();
    default: throw std::invalid_argument("Unknown statistic kind");
  }
}

vekStatistic& vekDataSet::getStatisticObject(int kind) {
  auto it = statistics_.find(kind);
  if (it != statistics_.end()) return *it->second;
  auto made = vekStatistic::make(kind, *this);
  made->computeAll(*this);
  // Stored only after computeAll has succeeded, so an exception leaves no half-filled entry. By
  // now the nested requests may have added other kinds to the map, so the earlier iterator is not
  // reused.
  return *statistics_.emplace(kind, std::move(made)).first->second;
}

const std::vector<double>& vekDataSet::getStatistic(int kind, vekFeatureIndex feature) {
  const std::vector<double>* values = getStatisticObject(kind).result(feature);
  // Reached, for example, by asking for the mean of a nominal feature. A continuous feature
  // without present values does not throw here; its mean is the missing value.
  if (!values) throw std::runtime_error("Requested statistic cannot be calculated for this feature");
  return *values;
}
