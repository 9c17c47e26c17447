#pragma once
#include "distance/vekMetric.h"
#include "learn/vekNeighbourList.h"

// The metric distance of a candidate to the target, as far as the list needs to know it.
// Once the list is full a candidate must beat its last distance, so the metric may stop
// summing as soon as the candidate is out of reach: the result is then only known to be
// beyond the last distance, and the list refuses it just as it would the full distance.
// (The mean the metric takes when it skips missing values has no such bound.)
double distanceForList(const vekMetric& metric, const vekExample& candidate, const vekExample& target,
                       const vekNeighbourList& list);
