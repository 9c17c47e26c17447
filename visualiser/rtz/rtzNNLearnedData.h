#pragma once
#include <memory>
#include <vector>

#include "visualiser/rtz/rtzDS.h"
#include "visualiser/rtz/rtzMVDMDistance.h"
#include "visualiser/rtz/rtzReliefFParams.h"
#include "visualiser/rtz/rtzVectorTS.h"

// The nearest-neighbour model: the training items, the feature weights and the value
// distances; an item is classified by a distance-weighted vote of its k nearest items.
class rtzNNLearnedData : public rtzDS<rtzVectorTS> {
 public:
  // weightsMode 0: every feature weighs 1.0; otherwise ReliefF's weights (train) or the
  // given ones (trainWithWeights). nominalDistanceMode: 0 overlay, 1 MVDM, otherwise 0.5.
  // distanceMode 1: sum of weighted differences; otherwise of weighted squared differences.
  rtzNNLearnedData(int nominalDistanceMode, int distanceMode, unsigned k, int weightsMode);

  std::size_t train(const rtzVectorTS& set) override;
  rtzLabel classify(const rtzItem& item) override;
  virtual void clearWeights() { weights_.clear(); }
  // The weights, one per feature with the class last, are taken as they are.
  virtual std::size_t trainWithWeights(const rtzVectorTS& set, const std::vector<double>& weights);
  // The label voted by the nearest items, whose indices fill neighbours (nearest first).
  // Fails when no item lies near enough or none of them has a known label.
  virtual rtzLabel classifyNeighbours(const rtzItem& item, std::vector<std::size_t>& neighbours);

  double calcDistance(const rtzItem& x, const rtzItem& y);
  double calcNominalDistance(double a, double b, std::size_t feature);
  double calcMVDMDistance(double a, double b, std::size_t feature);
  void setReliefParams(const rtzReliefFParams& params) { reliefParams_ = params; }

  bool isTrained() const { return trained_; }
  unsigned getK() const { return k_; }
  const std::vector<double>& getWeights() const { return weights_; }

 private:
  std::size_t prepare(const rtzVectorTS& set);
  // The distance, or some partial sum at or above bound once it is certain to reach it.
  double distanceWithin(const rtzItem& x, const rtzItem& y, double bound);

  rtzVectorTS set_;
  bool trained_ = false;
  unsigned k_;
  int weightsMode_, nominalDistanceMode_, distanceMode_;
  std::vector<std::unique_ptr<rtzMVDMDistance>> mvdm_;
  std::vector<double> weights_;
  // Every term is non-negative, so a partial sum bounds the distance from below.
  bool termsNonNegative_ = true;
  rtzReliefFParams reliefParams_;
};
