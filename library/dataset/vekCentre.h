#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dataset/vekFeatValueIter.h"
#include "distance/vekDistance.h"

// The spread of a run of values around its centre: a sum of squared distances and how many
// values it counts.
struct vekDeviationAcc {
  double sum = 0.0;
  unsigned count = 0;
  // sqrt(sum / count), 0 for no values.
  double deviation() const { return count == 0 ? 0.0 : std::sqrt(sum / count); }
};

// A candidate centre's summed squared distances and the number of values summed.
struct vekCentreScore {
  double sum = 0.0;
  unsigned count = 0;
};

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
  const double mean = total / present;
  double squares = 0.0;
  for (V v = first; v != last; ++v)
    if (!vekValue::isMissing(*v)) squares += (*v - mean) * (*v - mean);
  acc.sum = squares;
  acc.count = present;
  return mean;
}

// Squared distances from the candidate to the run's values (the present ones only, unless
// missing values count too), summed until the partial sum exceeds the bound.
template <class V>
vekCentreScore sumSquaredDistances(double candidate, V first, V last, const vekDistance& distance, double bound,
                                   bool countMissing) {
  vekCentreScore score;
  for (V v = first; v != last && score.sum <= bound; ++v) {
    if (!countMissing && vekValue::isMissing(*v)) continue;
    const double d = distance.distance(candidate, *v);
    score.sum += d * d;
    ++score.count;
  }
  return score;
}

// The candidate with the strictly smallest score, the first met among equals; the
// accumulator gets its score. Missing for no candidate.
template <class Candidates, class V>
double bestCandidate(const Candidates& candidates, V first, V last, const vekDistance& distance, bool countMissing,
                     vekDeviationAcc& acc) {
  double centre = getMissingValue();
  vekCentreScore best;
  bool any = false;
  for (double candidate : candidates) {
    const double bound = any ? best.sum : std::numeric_limits<double>::infinity();
    const vekCentreScore score = sumSquaredDistances(candidate, first, last, distance, bound, countMissing);
    if (!any || score.sum < best.sum) {
      best = score;
      centre = candidate;
      any = true;
    }
  }
  if (any) {
    acc.sum = best.sum;
    acc.count = best.count;
  }
  return centre;
}

// The distinct present values of the run, in the order they first occur.
template <class V>
std::vector<double> distinctPresentValues(V first, V last) {
  std::vector<double> distinct;
  for (V v = first; v != last; ++v)
    if (!vekValue::isMissing(*v) && std::find(distinct.begin(), distinct.end(), *v) == distinct.end())
      distinct.push_back(*v);
  return distinct;
}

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
    case vekDistance::ObservedCentre:
      return bestCandidate(distinctPresentValues(begin, end), begin, end, distance, false, acc);
    case vekDistance::MVDMCentre:
      return bestCandidate(tableCodes(distance), begin, end, distance, true, acc);
    default:
      return getMissingValue();
  }
}
