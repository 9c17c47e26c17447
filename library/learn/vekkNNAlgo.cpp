#include "learn/vekkNNAlgo.h"

#include "learn/vekKNNLD.h"

double vekkNNAlgo::test(vekLD& learned, vekDataSet& data) {
  vekLD::requireCalibrated(data);
  const auto& model = dynamic_cast<const vekKNNLD&>(learned);
  return shareOf(model.countCorrect(data), data.getItemCount());
}
