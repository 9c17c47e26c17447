/*
 * Searches for the candidate centre closest to a run of values. Distances are computed once per
 * candidate and distinct value, then summed in run order, and a candidate is dropped once its sum
 * passes the best one.
 */
#include "dataset/vekCentre.h"

#include "distance/vekMVDMDistance.h"

double bestCandidate(const std::vector<double>& candidates, const vekRunValues& run, const vekDistance& distance,
                     bool countMissing, vekDeviationAcc& acc) {
  double centre = getMissingValue();
  vekCentreScore best;
  bool any = false;
  const unsigned skipped = countMissing ? vekRunValues::noMissing : run.missing();
  // The candidate's distance to each distinct value, and which candidate it was taken for.
  struct Measured {
    double distance = 0.0;
    std::size_t candidate = ~std::size_t{0};
  };
  std::vector<Measured> measured(run.distinct().size());
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    const double candidate = candidates[c];
    const double bound = any ? best.sum : std::numeric_limits<double>::infinity();
    vekCentreScore score;
    for (auto k = run.positions().begin(); k != run.positions().end() && score.sum <= bound; ++k) {
      if (*k == skipped) continue;
      Measured& m = measured[*k];
      // The stored candidate number tells whether the distance is current, so the cache needs no
      // clearing between candidates.
      if (m.candidate != c) m = {distance.distance(candidate, run.distinct()[*k]), c};
      score.sum += m.distance * m.distance;
      ++score.count;
    }
    // A candidate dropped early already has a sum above the best, so its partial score cannot win.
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

std::vector<double> tableCodes(const vekDistance& distance) {
  const auto* mvdm = dynamic_cast<const vekMVDMDistance*>(&distance);
  // An empty list makes bestCandidate return the missing value and leave the accumulator alone.
  if (!mvdm || mvdm->isEmpty()) return {};
  return mvdm->rowCodes();
}
