#pragma once
#include "learn/vekAlgo.h"

// The kNN algorithm: trains by `learn` and tests through the kNN model's own neighbour
// search (one neighbour list of capacity k, emptied before each example).
class vekkNNAlgo : public vekAlgo {
 public:
  // A learned data that is not a vekKNNLD throws the standard bad-cast exception.
  double test(vekLD& learned, vekDataSet& data) override;
};
