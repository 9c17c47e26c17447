/*
 * Maintains a cluster's values and range separately from its count and mean, which change only in
 * mergeMean.
 */
#include "transform/vekValueCluster.h"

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
  // An empty cluster takes the other's first held value as its centre, not the other's centre.
  for (double v : other.values) addValue(v);
}

void vekValueCluster::mergeMean(const vekValueCluster& other) {
  // Needs the old count: 2 examples at 3 and 6 at 7 give 48 / 8 = 6.
  mean = (other.mean * other.count + count * mean) / (other.count + count);
  neighbourDistance = -1.0;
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
