#pragma once
#include <cmath>
#include <memory>

#include "transform/vekFeatDiscretizeClustering.h"

class vekFeatDiscretizeClusteringMVDMTopDown;

namespace FactoryParams {

// The settings of the top-down MVDM discretizer offered by the parameter dialog.
class ClusteringTopDownParamList : public ListOf<ClusteringTopDownParamList> {
 public:
  Number<double> mvdmCoefficient{"mvdm coeff:", "Maximum MVDM distance between nearest", 0.0, HUGE_VAL, 1.0};
  StringEnum formula{"formula:", "Classification Radius Formula", vekRadiusFormulaCount, vekRadiusFormulaTexts, 1};
  // The bottom-up list's choices; the top-down training does not use them.
  StringEnum distance;

  ClusteringTopDownParamList();
  int getCount() const override { return 3; }
  Base* getParam(int i) override { return pick(i, {&mvdmCoefficient, &formula, &distance}); }
};

}  // namespace FactoryParams

namespace FeatDiscretizeClusteringTopDownUtils {

// What the top-down discretizer does; the defaults are those of a creator made directly.
struct Settings {
  // In direct mode no split whose MVDM is below it is made (but the first).
  double mvdmCoefficient = 0.7;
  // Radius formula (vekClusterMeasures).
  int formula = 1;
  // Carried for the bottom-up kind's dialog; not used here.
  int distanceKind = 2;
  // Split while the splits are worth it and end on the last partition; otherwise end on the
  // partition with the best radius.
  bool directMode = true;
};

class Creator : public FeatDiscretizeUtils::Creator {
 public:
  explicit Creator(const Settings& settings = Settings()) : settings_(settings) {}
  const vekFeatTransform::Factory& getFactory() const override;
  std::unique_ptr<vekFeatTransform::Creator> duplicate() const override { return std::make_unique<Creator>(*this); }
  std::unique_ptr<vekFeatTransform> create() const override;

  const Settings& getSettings() const { return settings_; }
  Settings& settings() { return settings_; }

 private:
  Settings settings_;
};

// "Clustering MVDM Discr. (top-down)" / "OCTDCTD". A creator made from its list takes the
// list's values and direct mode exactly when the coefficient is below 1. It stores no
// creator (one read back has the defaults); the state is the cut points.
class Factory : public vekTransformKindFactory<FeatDiscretizeUtils::Factory, vekFeatDiscretizeClusteringMVDMTopDown,
                                               FactoryParams::ClusteringTopDownParamList> {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();
  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const override;
  std::unique_ptr<vekFeatTransform::Creator> readCreator(std::istream& in) const override;
};

}  // namespace FeatDiscretizeClusteringTopDownUtils

// Top-down MVDM clustering, a supervised discretizer: starting from one cluster holding
// every value it splits, again and again, the cluster whose best split separates the
// classes most. The best split of a cluster cuts its values x1 < ... < xm after xj, for the
// j with the largest mvdm(L, U) * nL * nU / (nL + nU)^2 (the smallest j on equal ones); the
// cluster to split is the one whose best split has the largest MVDM (the first on equal
// ones). Splitting ends when that MVDM is 0, or in direct mode below the coefficient (the
// first split excepted); outside direct mode the result is the first partition met with the
// best classification radius.
//
// Training needs a nominal class; examples whose class is missing are left out.
class vekFeatDiscretizeClusteringMVDMTopDown : public vekFeatDiscretizeClustering {
 public:
  using Creator = FeatDiscretizeClusteringTopDownUtils::Creator;
  using Settings = FeatDiscretizeClusteringTopDownUtils::Settings;

  explicit vekFeatDiscretizeClusteringMVDMTopDown(const Creator& creator = Creator(), vekFeatureIndex key = -1);

  void train(vekDataSet& data, vekFeatureIndex key) override;
  std::unique_ptr<vekFeatTransform> clone() const override;
  const vekFeatTransform::Factory& getFactory() const override;
  const Creator& getCreator() const override { return creator_; }

  const Settings& getSettings() const { return settings_; }

 private:
  // The boundaries (positions among the distinct values) of the final partition, in the
  // order the splits were made.
  std::vector<std::size_t> splitColumn(const vekLabelledValues& values) const;

  Settings settings_;
  Creator creator_;
};
