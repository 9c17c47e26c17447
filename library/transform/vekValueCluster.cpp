/*
 * Keeps a cluster's values and statistics in separate steps: adding values moves the range but not
 * count or mean, while mergeMean does the reverse.
 */
#include "transform/vekValueCluster.h"

#include <algorithm>
#include <cmath>

void vekValueCluster::addValue(double v) {
  if (values.empty()) {
    low = high = centre = v;
  } else {
    if (v < low) low = v;
    if (v > high) high = v;
  }
  values.insert(v);
}

void vekValueCluster::addValues(const vekValueCluster& other) {
  for (double v : other.values) addValue(v);
}

void vekValueCluster::mergeMean(const vekValueCluster& other) {
  const double total = other.count + count;
  // Three examples of mean 1 and one of mean 5 give 8 / 4 = 2.
  const double merged = (other.mean * other.count + count * mean) / total;
  // Near the largest double the weighted sum overflows; the weighted shares do not.
  if (std::isinf(merged))
    mean = std::clamp(other.mean * (other.count / total) + mean * (count / total), std::min(mean, other.mean),
                      std::max(mean, other.mean));
  else
    mean = merged;
  // The merged cluster has a new mean and count, so the cached distance no longer holds.
  neighbourDistance = -1.0;
  // Comes last because the weights above need the old count.
  count += other.count;
}

void vekValueCluster::refreshRange() {
  if (values.empty()) return;
  low = *values.begin();
  high = *values.rbegin();
}

void vekValueCluster::copyFrom(const vekValueCluster& other) {
  low = other.low;
  high = other.high;
  id = other.id;
  values = other.values;
  centre = other.centre;
}
