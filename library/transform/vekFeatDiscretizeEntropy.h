#pragma once
#include <list>
#include <memory>
#include <vector>

#include "transform/vekFeatDiscretize.h"
#include "transform/vekLabelledValues.h"
#include "transform/vekValueCluster.h"

class vekFeatDiscretizeEntropy;

namespace FactoryParams {

class EntropyParamList : public ListOf<EntropyParamList> {
 public:
  static const char* const kindTexts[3];
  StringEnum kind{"Kind: ", "Entropy Discretization Kind", 3, kindTexts, 1};
  int getCount() const override { return 1; }
  Base* getParam(int i) override { return pick(i, {&kind}); }
};

}  // namespace FactoryParams

namespace FeatDiscretizeEntropyUtils {

// The kind: 0 the criterion alone, 1 at least two intervals, 2 at least as many intervals
// as labels.
class Creator : public FeatDiscretizeUtils::Creator {
 public:
  explicit Creator(int kind = 1) : kind_(kind) {}
  const vekFeatTransform::Factory& getFactory() const override;
  std::unique_ptr<vekFeatTransform::Creator> duplicate() const override { return std::make_unique<Creator>(*this); }
  std::unique_ptr<vekFeatTransform> create() const override;
  int getKind() const { return kind_; }
  void setKind(int kind) { kind_ = kind; }

 private:
  int kind_;
};

// "Entropy Discritezation" / "OCTDE". It stores no creator (one read back has the
// defaults); the state is the cut points.
class Factory : public vekTransformKindFactory<FeatDiscretizeUtils::Factory, vekFeatDiscretizeEntropy,
                                               FactoryParams::EntropyParamList> {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();
  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const override;
  std::unique_ptr<vekFeatTransform::Creator> readCreator(std::istream& in) const override;
};

}  // namespace FeatDiscretizeEntropyUtils

// The entropy discretizer (Fayyad and Irani): a run of values is cut, recursively, at the
// boundary of least class entropy E = (nL Ent(L) + nU Ent(U)) / N when the gain
// Ent - E reaches the minimum-description-length threshold
//   log2(N - 1) / N + (log2(3^k - 2) - (k Ent - kL Ent(L) - kU Ent(U))) / N
// (k, kL, kU the numbers of labels present). Kinds 1 and 2 force the first cut, kind 2 also
// forces, pass after pass, the cut of the final run with the least entropy until there are
// as many intervals as labels or a pass cuts nothing. A run holding one label is never cut.
//
// Values map to intervals by the cut points as the clustering discretizers do; without cut
// points every present value maps to 0. Training needs a nominal class; examples whose
// class is missing are left out.
class vekFeatDiscretizeEntropy : public vekFeatDiscretize {
 public:
  using Creator = FeatDiscretizeEntropyUtils::Creator;
  using ClusterList = std::list<vekValueCluster>;

  explicit vekFeatDiscretizeEntropy(const Creator& creator = Creator(), vekFeatureIndex key = -1);

  void reset() override;
  void train(vekDataSet& data, vekFeatureIndex key) override;
  double transformValue(double value) const override;
  std::unique_ptr<vekFeatTransform> clone() const override;
  const vekFeatTransform::Factory& getFactory() const override;
  const Creator& getCreator() const override { return creator_; }
  std::pair<double, double> intervalBounds(int index) const override;
  int intervalCount() const override;

  // Ent of a group with these per-label counts and size: - sum of p log2 p over the labels
  // present; and the cut's acceptance threshold.
  static double entropy(const std::vector<int>& counts, int size);
  // Whether entropy e is lower than best by more than the rounding of their computation:
  // cuts of equal entropy (mirror-image counts, say, summed in another order) are a tie,
  // which the earliest cut wins.
  static bool isLowerEntropy(double e, double best) { return e < best - 1e-12 * (best > 1.0 ? best : 1.0); }
  static double threshold(int size, int labels, double ent, int lowerLabels, double lowerEnt, int upperLabels,
                          double upperEnt);

  int getKind() const { return kind_; }
  int getLabelCount() const { return labelCount_; }
  const std::vector<double>& getCutPoints() const { return cutPoints_; }
  const ClusterList& getClusters() const { return clusters_; }
  const vekValueCountTable& getValueCounts() const { return valueCountTable_; }
  const vekValueCountTable& getLabelCounts() const { return labelCountTable_; }
  const vekClassCountTable& getClassCounts() const { return classCountTable_; }

  // The stored state after the key: the cut vector.
  void readRecord(std::istream& in);
  void writeRecord(std::ostream& out) const;

 protected:
  double inverseValue(double value) const override;
  std::vector<double> codeBounds() const override { return cutPoints_; }
  std::string intervalText(int index, const std::vector<std::string>& bounds) const override;

 private:
  vekValueCountTable valueCountTable_;
  vekValueCountTable labelCountTable_;
  vekClassCountTable classCountTable_;
  ClusterList clusters_;
  std::vector<double> cutPoints_;
  int labelCount_ = 0;
  int kind_;
  Creator creator_;
};
