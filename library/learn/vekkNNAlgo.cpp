#include "learn/vekkNNAlgo.h"

#include "learn/vekKNNLD.h"

double vekkNNAlgo::test(vekLD& learned, vekDataSet& data) {
  vekLD::requireCalibrated(data);
  // Through accuracy, so that the model counts the neighbours that voted.
  return dynamic_cast<vekKNNLD&>(learned).accuracy(data);
}
