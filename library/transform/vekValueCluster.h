#pragma once
#include <cmath>
#include <set>

#include "dataset/vekValue.h"

// One cluster of the clustering discretizers: a run of neighbouring distinct values of a
// continuous feature, with the number of training examples holding them and their mean.
// Its class counts are kept by the discretizer, under the cluster's centre value.
struct vekValueCluster {
  double low = HUGE_VAL;
  double high = -HUGE_VAL;
  std::set<double, vekValueLess> values;
  int count = 0;
  double mean = 0.0;
  // The bottom-up discretizer's cached distance to the next cluster; -1 when not known.
  double neighbourDistance = -1.0;
  // The first value the cluster got: the key of its class counts.
  double centre = 0.0;
  // Running number given when the clusters are built; -1 when new.
  int id = -1;

  // The first value also becomes the range and the centre; later ones widen the range.
  void addValue(double v);
  void addValues(const vekValueCluster& other);
  // Takes the other's examples into the count and the weighted mean.
  void mergeMean(const vekValueCluster& other);
  // low and high from the values held.
  void refreshRange();
  // Range, id, values and centre; count and mean are left alone.
  void copyFrom(const vekValueCluster& other);
};
