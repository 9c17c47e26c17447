#pragma once
#include "transform/vekFeatDiscretizeClustering.h"

class vekFeatDiscretizeClusteringCenters;

namespace FactoryParams {

// The settings of the clustering-centres discretizer.
class CentersClusteringParamList : public ListOf<CentersClusteringParamList> {
 public:
  static const char* const criterionTexts[3];
  Number<double> multiplier{"Average Distance Multiplier:", "The multiplier that we use to decide when to stop.",
                            0.0, HUGE_VAL, 3.0};
  StringEnum criterion{"optimize:", "Optimizing criterion", 3, criterionTexts, 0};
  int getCount() const override { return 2; }
  Base* getParam(int i) override { return pick(i, {&multiplier, &criterion}); }
};

}  // namespace FactoryParams

namespace FeatDiscretizeClusteringCentersUtils {

// The stop multiplier and the optimizing criterion (0 none, 1 K1, 2 K2).
class Creator : public FeatDiscretizeUtils::Creator {
 public:
  explicit Creator(double multiplier = 3.0, int criterion = 0) : multiplier_(multiplier), criterion_(criterion) {}
  const vekFeatTransform::Factory& getFactory() const override;
  std::unique_ptr<vekFeatTransform::Creator> duplicate() const override { return std::make_unique<Creator>(*this); }
  std::unique_ptr<vekFeatTransform> create() const override;

  double getMultiplier() const { return multiplier_; }
  void setMultiplier(double multiplier) { multiplier_ = multiplier; }
  int getCriterion() const { return criterion_; }
  void setCriterion(int criterion) { criterion_ = criterion; }

 private:
  double multiplier_;
  int criterion_;
};

// "Clustering Centers Discr. " / "OCTDCC", the first and default choice under "OCTD". It
// stores no creator: reading one gives the default creator, and the state (the cut
// points) is all a stored discretizer needs.
class Factory : public vekTransformKindFactory<FeatDiscretizeUtils::Factory, vekFeatDiscretizeClusteringCenters,
                                               FactoryParams::CentersClusteringParamList> {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();
  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const override;
  std::unique_ptr<vekFeatTransform::Creator> readCreator(std::istream& in) const override;
};

}  // namespace FeatDiscretizeClusteringCentersUtils

// Clustering around centres, blind to the class: starting with one cluster per distinct
// value it merges the neighbouring pair with the least merge cost,
//   cost = (na + nb) * |mb - ma| * na * nb / (na + nb)^2   (sizes n, means m),
// the leftmost on equal cost, until the gap between the pair's means reaches the multiplier
// times the average gap between distinct values, or at most two clusters remain. With an
// optimizing criterion it merges down to two clusters and keeps, among the partitions met
// once that gap was reached, the last one whose cluster sizes are most even (K1: mean
// squared, K2: mean absolute difference of the sizes from dataset size div clusters).
class vekFeatDiscretizeClusteringCenters : public vekFeatDiscretizeClustering {
 public:
  using Creator = FeatDiscretizeClusteringCentersUtils::Creator;

  explicit vekFeatDiscretizeClusteringCenters(const Creator& creator = Creator(), vekFeatureIndex key = -1);

  void train(vekDataSet& data, vekFeatureIndex key) override;
  std::unique_ptr<vekFeatTransform> clone() const override;
  const vekFeatTransform::Factory& getFactory() const override;
  const Creator& getCreator() const override { return creator_; }

  double getAverageGap() const { return averageGap_; }
  double getMultiplier() const { return multiplier_; }
  int getCriterion() const { return criterion_; }

 private:
  struct Pair {
    ClusterList::iterator lower;
    double gap = 0.0;
  };
  Pair closestPair();
  bool finished(const Pair& pair, double threshold) const;
  // The size criterion of the current partition for a dataset of n examples.
  double sizeCriterion(std::size_t n) const;
  void mergeWithUpper(ClusterList::iterator lower);

  double averageGap_ = 0.0;
  double multiplier_ = 3.0;
  int criterion_ = 0;
  Creator creator_;
};
