#pragma once
#include <atomic>
#include <vector>

#include "visualiser/rtz/rtzAlgo.h"
#include "visualiser/rtz/rtzNNLearnedData.h"

// The nearest-neighbour algorithm: checks that the training set is calibrated and hands the
// work to the learned data.
class rtzNearestNeightBour : public rtzAlgo<rtzNNLearnedData> {
 public:
  rtzNearestNeightBour() : rtzAlgo("Nearest NeightBour") {}

  std::size_t train(rtzNNLearnedData& data, const rtzVectorTS& set) override;
  std::size_t trainWithWeights(rtzNNLearnedData& data, const rtzVectorTS& set, const std::vector<double>& weights);
  rtzLabel classifyNeighbours(rtzNNLearnedData& data, const rtzItem& item, std::vector<std::size_t>& neighbours);
  // 0 at once when stopped.
  double evaluate(rtzNNLearnedData& data, const rtzVectorTS& set) override;
  void stop() { stop_ = true; }

 private:
  std::atomic<bool> stop_{false};
};
