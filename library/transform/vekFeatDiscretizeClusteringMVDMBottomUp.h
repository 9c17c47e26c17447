#pragma once
#include <cfloat>
#include <memory>

#include "transform/MyPrivateFactory.h"
#include "transform/vekFeatDiscretizeClustering.h"

class vekFeatDiscretizeClusteringMVDMBottomUp;
class vekMergePass;

namespace FactoryParams {

// The settings of the bottom-up MVDM discretizer offered by the parameter dialog.
class ClusteringParamList : public ListOf<ClusteringParamList> {
 public:
  // The nearest-pair distances by index (also the top-down list's "distance:" choices).
  static const char* const distanceTexts[5];
  static const char* const postMethodTexts[4];

  Number<bool> sizeMultiplier{"Use (Ni+Ni+1) multiplier",
                              "Should use this multiplier when calculation the nearest clusters", false, true, true};
  Number<bool> labelsBound{"#(intervals) >= Labels", "Should we restrict the minimum", false, true, true};
  Number<double> mvdmCoefficient{"mvdm coeff:", "Maximum MVDM distance between nearest", 0.0, DBL_MAX, 1.0};
  StringEnum formula{"formula:", "Classification Radius Formula", vekRadiusFormulaCount, vekRadiusFormulaTexts, 0};
  StringEnum distance{"distance:", "Distance Measure Formula", 5, distanceTexts, 3};
  // None, or one of the binning kinds or the clustering centres as the first partition.
  Factory initialClustering{"Initial Clustering:", "Disretization to apply before running the algorithm",
                            MyPrivateFactory::Factory::instance(), nullptr, true};
  StringEnum postMethod{"post mtd:", "Post Clustering Formula", 4, postMethodTexts, 0};
  Number<double> cutPercent{"Cut Percent:", "Cut percent to be used", 0.0, 100.0, 100.0};

  int getCount() const override { return 8; }
  Base* getParam(int i) override {
    return pick(i, {&sizeMultiplier, &labelsBound, &mvdmCoefficient, &formula, &distance, &initialClustering,
                    &postMethod, &cutPercent});
  }
};

}  // namespace FactoryParams

namespace FeatDiscretizeClusteringUtils {

// What the bottom-up discretizer does; the defaults are those of a creator made directly.
struct Settings {
  // The merging stops once the nearest pair's MVDM exceeds it (direct mode).
  double mvdmCoefficient = 1.0;
  // Radius formula (vekClusterMeasures).
  int formula = 1;
  // Nearest-pair distance: 0 linear, 1 linear then MVDM, 2 linear * MVDM, 3 MVDM then
  // linear, 4 MVDM.
  int distanceKind = 2;
  // Multiplier of the clustering-centres initial step (used as a whole number).
  double initialValue = 3.0;
  // Never merge below as many clusters as there are labels.
  bool labelsBound = true;
  // Merge while the nearest MVDM stays at or below the coefficient, without radius tracking;
  // otherwise keep the partition with the best radius.
  bool directMode = true;
  // Weigh each pair's distance by its size nA + nB.
  bool sizeMultiplier = true;
  // 1 merges; any other value keeps the initial partition.
  int foldingType = 1;
  // Tie rule of distance kind 2: 0 compares the linear distance, otherwise the MVDM.
  int priority = 1;
  // The linear distance is the plain difference of the means.
  bool plainLinearDistance = false;
  // First partition: 0 one cluster per value, 1 equal frequency, 2 clustering centres,
  // 3 equal width (the binning kinds with numberOfIntervals bins).
  int initialKind = 0;
  // After merging: 0 nothing, 1 cut, 2 cut and merge again in direct mode, 3 alternate cuts
  // and direct passes until a cut removes nothing, then one last pass.
  int postMethod = 0;
  // Optimizing criterion of the clustering-centres initial step.
  int initialCriterion = 0;
  // The cut keeps the largest clusters that together hold this share of the examples.
  double cutPercent = 93.0;
};

class Creator : public FeatDiscretizeUtils::Creator {
 public:
  explicit Creator(const Settings& settings = Settings(), int numberOfIntervals = 0)
      : FeatDiscretizeUtils::Creator(numberOfIntervals), settings_(settings) {}
  const vekFeatTransform::Factory& getFactory() const override;
  std::unique_ptr<vekFeatTransform::Creator> duplicate() const override { return std::make_unique<Creator>(*this); }
  std::unique_ptr<vekFeatTransform> create() const override;

  const Settings& getSettings() const { return settings_; }
  // The settings to change, as the MVDM clustering command does from its dialog.
  Settings& settings() { return settings_; }

 private:
  Settings settings_;
};

// "Clustering MVDM Discr. (bottom-up)" / "OCTDC". A creator made from its list takes the
// list's values, the initial partition from the chosen "Initial Clustering:" factory, and
// direct mode exactly when the coefficient is below 1. It stores no creator (one read back
// has the defaults); the state is the cut points.
class Factory : public vekTransformKindFactory<FeatDiscretizeUtils::Factory, vekFeatDiscretizeClusteringMVDMBottomUp,
                                               FactoryParams::ClusteringParamList> {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();
  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const override;
  std::unique_ptr<vekFeatTransform::Creator> readCreator(std::istream& in) const override;
};

}  // namespace FeatDiscretizeClusteringUtils

// Bottom-up MVDM clustering, a supervised discretizer: from a first partition of the sorted
// values it merges the nearest neighbouring pair of clusters, by a linear, MVDM or combined
// distance, until the stop test holds: at most as many clusters as labels (labels bound), the
// pair's MVDM above the coefficient (direct mode), or two clusters left. Outside direct mode
// the distance d of a pair is the gap of its means, and the pass ends on the partition with
// the best classification radius (the later one on equal radius). Post methods may then
// drop the smallest clusters and merge again.
//
// Pair distances, with sizes n and means m of the lower A and upper B:
//   linear = |mB - mA| * nA * nB / (nA + nB)^2 (plain: |mB - mA|); mvdm as vekClusterMeasures.
// The nearest pair has the smallest distance (times nA + nB with the size multiplier); equal
// ones are told apart by (nA + nB) * mvdm or (nA + nB) * linear as the distance kind says,
// and then the leftmost wins.
//
// Training needs a nominal class; examples whose class is missing are left out.
class vekFeatDiscretizeClusteringMVDMBottomUp : public vekFeatDiscretizeClustering {
 public:
  using Creator = FeatDiscretizeClusteringUtils::Creator;
  using Settings = FeatDiscretizeClusteringUtils::Settings;

  explicit vekFeatDiscretizeClusteringMVDMBottomUp(const Creator& creator = Creator(), vekFeatureIndex key = -1);

  void train(vekDataSet& data, vekFeatureIndex key) override;
  std::unique_ptr<vekFeatTransform> clone() const override;
  const vekFeatTransform::Factory& getFactory() const override;
  const Creator& getCreator() const override { return creator_; }

  const Settings& getSettings() const { return settings_; }
  // The clustering-centres multiplier as the initial step uses it.
  int getInitialMultiplier() const { return initialMultiplier_; }

 protected:
  void initialClustering(vekDataSet& data) override;

 private:
  friend class vekMergePass;

  // Bins of the binning initial kinds: at least one, at most one per distinct value.
  int initialBinCount() const;
  void equalFrequencyClusters(int bins);
  void equalWidthClusters(int bins);
  void centresClusters(vekDataSet& data);
  // Adds a value holding count examples to the cluster: the first becomes its centre and
  // keeps its class counts, later ones give theirs to the centre's.
  void takeValue(vekValueCluster& cluster, double v, int count);
  // The merging passes and post methods.
  void refine();
  // Removes the smallest clusters beyond the cut percent of the examples; whether any went.
  bool cut();

  Settings settings_;
  int initialMultiplier_;
  Creator creator_;
};
