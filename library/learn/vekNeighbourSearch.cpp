#include "learn/vekNeighbourSearch.h"

double distanceForList(const vekMetric& metric, const vekExample& candidate, const vekExample& target,
                       const vekNeighbourList& list) {
  if (!list.isFull() || metric.isIgnoreMissing()) return metric.distance(candidate, target);
  // A little above the last distance: a sum abandoned there is certainly beyond it,
  // whatever the rounding of the root.
  const double last = list.admissionBound();
  return metric.distanceWithin(candidate, target, last + last * 1e-9);
}
