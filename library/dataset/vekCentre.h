#pragma once
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "dataset/vekFeatValueIter.h"
#include "distance/vekDistance.h"

// The spread of a run of values around its centre: a sum of squared distances and how many
// values it counts.
struct vekDeviationAcc {
  double sum = 0.0;
  unsigned count = 0;
  // The sum counts squares of distances in this unit: 1, or the largest magnitude of a run
  // whose plain squares overflow.
  double unit = 1.0;
  // unit * sqrt(sum / count), 0 for no values.
  double deviation() const { return count == 0 ? 0.0 : unit * std::sqrt(sum / count); }
};

// A candidate centre's summed squared distances and the number of values summed.
struct vekCentreScore {
  double sum = 0.0;
  unsigned count = 0;
};

// Reads one feature's value of an example or sample.
inline auto featureReader(vekFeatureIndex feature) {
  return [feature](const auto& element) { return featureValues(element)[feature]; };
}

// The mean of the present values (as `of` reads them) of a run whose plain sum overflowed:
// the sum of their shares, which for finite values can round one step past the largest
// double.
template <class It, class Value>
double meanOfShares(It first, It last, unsigned present, Value of) {
  double mean = 0.0;
  bool finite = true;
  for (It it = first; it != last; ++it)
    if (const double v = of(*it); !vekValue::isMissing(v)) {
      mean += v / present;
      finite = finite && std::isfinite(v);
    }
  return finite ? std::clamp(mean, -DBL_MAX, DBL_MAX) : mean;
}

// Where the summed squared deviations of a run's present values (as `of` reads them) from
// their mean overflowed, sums them again in the unit of the largest magnitude.
template <class It, class Value>
void rescaleSquares(It first, It last, double mean, Value of, vekDeviationAcc& acc) {
  if (!std::isinf(acc.sum)) return;
  double unit = 0.0;
  for (It it = first; it != last; ++it)
    if (const double v = of(*it); !vekValue::isMissing(v)) unit = std::max(unit, std::fabs(v));
  if (!std::isfinite(unit)) return;
  double squares = 0.0;
  for (It it = first; it != last; ++it)
    if (const double v = of(*it); !vekValue::isMissing(v)) squares += (v / unit - mean / unit) * (v / unit - mean / unit);
  acc.sum = squares;
  acc.unit = unit;
}

// The mean of the present values; the accumulator gets their number and their summed
// squared deviations from the mean (taken in a second pass, so a constant column gives 0
// and never a slightly negative sum). Missing, with the accumulator untouched, for no
// present value.
template <class V>
double calcMeanCentre(V first, V last, vekDeviationAcc& acc) {
  double total = 0.0;
  unsigned present = 0;
  for (V v = first; v != last; ++v)
    if (!vekValue::isMissing(*v)) {
      total += *v;
      ++present;
    }
  if (present == 0) return getMissingValue();
  const double mean = std::isinf(total) ? meanOfShares(first, last, present, [](double v) { return v; })
                                         : total / present;
  double squares = 0.0;
  for (V v = first; v != last; ++v)
    if (!vekValue::isMissing(*v)) squares += (*v - mean) * (*v - mean);
  acc.sum = squares;
  acc.count = present;
  acc.unit = 1.0;
  rescaleSquares(first, last, mean, [](double v) { return v; }, acc);
  return mean;
}

// calcMeanCentre of each of several features over one run of examples, walking the run
// twice in all rather than twice per feature: means[j] and accs[j] are, to the last bit,
// what calcMeanCentre gives for features[j] (an accumulator left untouched there is reset).
template <class It>
void calcMeanCentres(const std::vector<vekFeatureIndex>& features, It first, It last, std::vector<double>& means,
                     std::vector<vekDeviationAcc>& accs) {
  const std::size_t n = features.size();
  std::vector<double> totals(n, 0.0);
  accs.assign(n, vekDeviationAcc());
  for (It it = first; it != last; ++it) {
    const double* values = featureValues(*it);
    for (std::size_t j = 0; j < n; ++j) {
      const double v = values[features[j]];
      if (!vekValue::isMissing(v)) {
        totals[j] += v;
        ++accs[j].count;
      }
    }
  }
  means.resize(n);
  for (std::size_t j = 0; j < n; ++j) {
    const unsigned present = accs[j].count;
    if (present == 0)
      means[j] = getMissingValue();
    else if (std::isinf(totals[j]))
      means[j] = meanOfShares(first, last, present, featureReader(features[j]));
    else
      means[j] = totals[j] / present;
  }
  for (It it = first; it != last; ++it) {
    const double* values = featureValues(*it);
    for (std::size_t j = 0; j < n; ++j) {
      const double v = values[features[j]];
      if (!vekValue::isMissing(v)) accs[j].sum += (v - means[j]) * (v - means[j]);
    }
  }
  for (std::size_t j = 0; j < n; ++j)
    rescaleSquares(first, last, means[j], featureReader(features[j]), accs[j]);
}

// A run's values as positions into its distinct values (in the order they first occur,
// every missing value one of them): a candidate centre is measured against each distinct
// value once, however often it occurs, and its score is still summed value by value in run
// order, so it is the very sum the plain walk over the run gives.
class vekRunValues {
 public:
  static constexpr unsigned noMissing = ~0u;

  template <class V>
  vekRunValues(V first, V last) {
    std::unordered_map<double, unsigned> seen;
    for (V v = first; v != last; ++v) {
      const double value = *v;
      if (vekValue::isMissing(value)) {
        if (missing_ == noMissing) missing_ = add(value);
        positions_.push_back(missing_);
      } else {
        const auto [it, inserted] = seen.try_emplace(value, static_cast<unsigned>(distinct_.size()));
        if (inserted) add(value);
        positions_.push_back(it->second);
      }
    }
  }

  const std::vector<double>& distinct() const { return distinct_; }
  const std::vector<unsigned>& positions() const { return positions_; }
  // The position of the missing value among the distinct ones; noMissing when none is.
  unsigned missing() const { return missing_; }
  // The distinct present values, in the order they first occur.
  std::vector<double> present() const {
    std::vector<double> values = distinct_;
    if (missing_ != noMissing) values.erase(values.begin() + missing_);
    return values;
  }

 private:
  unsigned add(double value) {
    distinct_.push_back(value);
    return static_cast<unsigned>(distinct_.size() - 1);
  }

  std::vector<double> distinct_;
  std::vector<unsigned> positions_;
  unsigned missing_ = noMissing;
};

// The candidate with the strictly smallest sum of squared distances to the run's values
// (the present ones only, unless missing values count too), the first met among equals;
// the accumulator gets its sum and the number of values summed. A candidate's sum stops
// as soon as it exceeds the best so far (no bound for the first). Missing for no candidate.
double bestCandidate(const std::vector<double>& candidates, const vekRunValues& run, const vekDistance& distance,
                     bool countMissing, vekDeviationAcc& acc);

// The codes of a nominal distance's table that have a row, ascending.
std::vector<double> tableCodes(const vekDistance& distance);

// The centre of one feature's values over a run of examples or samples under the
// feature's distance: the mean (kind 0), the observed value with the least summed squared
// distance to the present values (kind 1), the table code with the least summed squared
// distance to all values (kind 2); missing for any other kind. Fills the accumulator.
template <class It>
double calcCentre(vekFeatureIndex feature, It first, It last, const vekDistance& distance, vekDeviationAcc& acc) {
  const vekFeatValueIter<It> begin(first, feature), end(last, feature);
  switch (distance.kind()) {
    case vekDistance::MeanCentre:
      return calcMeanCentre(begin, end, acc);
    case vekDistance::ObservedCentre: {
      const vekRunValues run(begin, end);
      return bestCandidate(run.present(), run, distance, false, acc);
    }
    case vekDistance::MVDMCentre:
      return bestCandidate(tableCodes(distance), vekRunValues(begin, end), distance, true, acc);
    default:
      return getMissingValue();
  }
}
