/*
 * Refuses a set that is not calibrated, because its labels cannot be read, and otherwise passes
 * training and voting on to the learned data. For evaluate, the result is the share of items whose
 * classified label equals the stored one.
 */
#include "visualiser/rtz/rtzNearestNeightBour.h"

#include <stdexcept>

namespace {
void requireCalibrated(const rtzVectorTS& set) {
  if (!set.isCalibrated()) throw std::runtime_error("Error: training is set not calibrated");
}
}  // namespace

std::size_t rtzNearestNeightBour::train(rtzNNLearnedData& data, const rtzVectorTS& set) {
  requireCalibrated(set);
  return data.train(set);
}

std::size_t rtzNearestNeightBour::trainWithWeights(rtzNNLearnedData& data, const rtzVectorTS& set,
                                                   const std::vector<double>& weights) {
  requireCalibrated(set);
  return data.trainWithWeights(set, weights);
}

rtzLabel rtzNearestNeightBour::classifyNeighbours(rtzNNLearnedData& data, const rtzItem& item,
                                                  std::vector<std::size_t>& neighbours) {
  return data.classifyNeighbours(item, neighbours);
}

double rtzNearestNeightBour::evaluate(rtzNNLearnedData& data, const rtzVectorTS& set) {
  requireCalibrated(set);
  // Leaving here keeps an empty set from dividing 0 by 0 below.
  if (set.getItemCount() == 0) return 0.0;
  std::size_t right = 0;
  for (std::size_t n = 0; n < set.getItemCount(); ++n) {
    // Polled before each item, so a stop drops the share counted so far.
    if (stop_) return 0.0;
    if (data.classify(set.getItem(n)) == set.getLabel(n)) ++right;
  }
  return static_cast<double>(right) / static_cast<double>(set.getItemCount());
}
