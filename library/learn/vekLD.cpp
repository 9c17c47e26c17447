/*
 * Scores a model by passing the examples one by one to its virtual classify, and holds the class
 * and structure checks that models share.
 */
#include "learn/vekLD.h"

#include <stdexcept>

double vekLD::accuracy(vekDataSet& data) {
  if (data.getItemCount() == 0) return 0.0;
  requireCalibrated(data);
  return shareOf(countCorrect(data, [this](const vekSample& s) { return classify(s); }), data.getItemCount());
}

void vekLD::requireCalibrated(const vekDataSet& data) {
  if (!data.isCalibrated()) throw std::runtime_error("Error: training is set not calibrated");
}

// A model that has stored no structure yet matches no dataset.
bool vekLD::hasSameStructure(const vekDataSet* trained, const vekDataSet& data) {
  return trained && trained->getFeatures().isSameStructure(data.getFeatures());
}
