/*
 * Cuts a column's sorted distinct values into runs by splitting one run per round, then turns the
 * runs into clusters and cut points. train fills the count tables and hands a view of them to
 * splitColumn, which alternates choose and split on a Splitter until choose gives -1. The Splitter
 * keeps each run with its best split already worked out, so a round evaluates just the two runs it
 * has made. Boundaries come back in the order they were made, which lets splitColumn drop the
 * later ones, and train sorts them afterwards.
 */
#include "transform/vekFeatDiscretizeClusteringMVDMTopDown.h"

#include <algorithm>
#include <cfloat>

#include "transform/vekFeatDiscretizeClusteringMVDMBottomUp.h"
#include "transform/vekPartitionRadius.h"

FactoryParams::ClusteringTopDownParamList::ClusteringTopDownParamList()
    : distance("distance:", "Distance Measure Formula", 5, ClusteringParamList::distanceTexts, 2) {}

namespace FeatDiscretizeClusteringTopDownUtils {

const vekFeatTransform::Factory& Creator::getFactory() const { return Factory::instance(); }

std::unique_ptr<vekFeatTransform> Creator::create() const {
  return std::make_unique<vekFeatDiscretizeClusteringMVDMTopDown>(*this);
}

Factory::Factory()
    : Factory::vekTransformKindFactory(&vekColumnDiscretizerGroup::instance(), "Clustering MVDM Discr. (top-down)",
                                       "OCTDCTD") {}

std::unique_ptr<CreatorBase> Factory::createCreator(const FactoryParams::List& list) const {
  const auto& own = FactoryParams::listAs<FactoryParams::ClusteringTopDownParamList>(list);
  Settings settings;
  settings.mvdmCoefficient = own.mvdmCoefficient.getValue();
  settings.formula = own.formula.getSelected();
  settings.distanceKind = own.distance.getSelected();
  // A coefficient of 0.7 gives direct mode, and 1.0 gives the search for the best radius, where
  // the coefficient no longer stops anything.
  settings.directMode = settings.mvdmCoefficient < 1;
  return std::make_unique<Creator>(settings);
}

std::unique_ptr<vekFeatTransform::Creator> Factory::readCreator(std::istream&) const {
  return std::make_unique<Creator>();
}

}  // namespace FeatDiscretizeClusteringTopDownUtils

namespace {

// The splitting of one column: runs of neighbouring distinct values, each with its best
// split found once, when the run is made.
class Splitter {
 public:
  Splitter(const vekLabelledValues& values, const vekClusterMeasures& measures, int formula, bool tracking)
      : values_(values), measures_(measures), labels_(measures.getLabels().size()), partition_(measures, formula, tracking) {
    // There is a run from the start and none is ever removed, so choose can index its pick without
    // testing for an empty list.
    runs_.push_back(made(0, values.size()));
    if (tracking) runs_.back().node = partition_.append(counts(0, values.size()), values.examples(0, values.size()));
  }

  // The run to split next: the largest MVDM of a best split, the first on equal ones;
  // -1 when no split is worth making.
  int choose(bool direct, double coefficient) const {
    int chosen = -1;
    for (std::size_t i = 0; i < runs_.size(); ++i)
      if (chosen < 0 || runs_[i].mvdm > runs_[static_cast<std::size_t>(chosen)].mvdm) chosen = static_cast<int>(i);
    const double best = runs_[static_cast<std::size_t>(chosen)].mvdm;
    // The size test lets the first split through: with a coefficient of 0.7 and a best MVDM of
    // 0.5, the whole column is still split, but a later round with 0.5 ends the work.
    if (best <= 0 || (direct && runs_.size() > 1 && best < coefficient)) return -1;
    return chosen;
  }

  // Splits the run at its best split; gives the boundary.
  std::size_t split(int chosen, bool tracking) {
    const auto at = static_cast<std::size_t>(chosen);
    // A copy, because the slot is overwritten on the next line and the insert may move the
    // vector's storage.
    const Run whole = runs_[at];
    // The upper part takes the run's slot and the lower part goes in before it. This keeps runs_
    // in increasing value order, on which the tie rule of choose rests, and leaves the upper part
    // at at + 1.
    runs_[at] = made(whole.split, whole.hi);
    runs_.insert(runs_.begin() + chosen, made(whole.lo, whole.split));
    if (tracking) {
      // The upper part goes on under the run's old node; the lower part takes the node that
      // partition_ gives back.
      runs_[at + 1].node = whole.node;
      runs_[at].node = partition_.split(whole.node, counts(whole.lo, whole.split), values_.examples(whole.lo, whole.split),
                                        counts(whole.split, whole.hi), values_.examples(whole.split, whole.hi));
    }
    return whole.split;
  }

  double radius() const { return partition_.radius(); }

 private:
  struct Run {
    std::size_t lo, hi;
    // The best split: its boundary and the MVDM of its two parts (0 for a single value).
    std::size_t split = 0;
    double mvdm = 0.0;
    int node = vekPartitionRadius::none;
  };

  std::vector<int> counts(std::size_t lo, std::size_t hi) const {
    std::vector<int> c;
    values_.classCounts(lo, hi, c);
    return c;
  }

  Run made(std::size_t lo, std::size_t hi) const {
    Run run{lo, hi};
    // A single value cannot be cut; its MVDM stays 0, which choose never accepts.
    if (hi - lo < 2) return run;
    const std::vector<int>& labels = measures_.getLabels();
    // Both count vectors are indexed by label code, while the share vectors follow the positions
    // in labels, hence the lookup through code below.
    std::vector<int> lower(static_cast<std::size_t>(values_.getLabelCount()), 0), total = counts(lo, hi);
    std::vector<double> lowerShares(labels_), upperShares(labels_);
    const int n = values_.examples(lo, hi);
    double bestGain = 0.0;
    int nL = 0;
    for (std::size_t b = lo + 1; b < hi; ++b) {
      // Moving the boundary up by one hands value b - 1 to the lower part, so the lower counts
      // grow step by step and the upper ones are the total less the lower.
      for (std::size_t l = 0; l < lower.size(); ++l) lower[l] += values_.labelExamples(b - 1, b, static_cast<int>(l));
      nL += values_.examples(b - 1, b);
      const int nU = n - nL;
      for (std::size_t l = 0; l < labels_; ++l) {
        const auto code = static_cast<std::size_t>(labels[l]);
        lowerShares[l] = vekClusterMeasures::share(lower[code], nL);
        upperShares[l] = vekClusterMeasures::share(total[code] - lower[code], nU);
      }
      const double mvdm = vekClusterMeasures::mvdmOfShares(lowerShares.data(), upperShares.data(), labels_);
      // Doubles, since the product of two large example counts could overflow an int.
      const double a = nL, c = nU;
      // The weight favours even cuts: an MVDM of 1.0 at 1 against 9 examples gains 0.09, while 0.5
      // at 5 against 5 gains 0.125 and wins. The run then carries 0.5, the plain MVDM, for choose
      // to compare.
      const double gain = mvdm * a * c / ((a + c) * (a + c));
      // The first boundary is taken even with a gain of 0, so a run of two or more values has a
      // split inside it.
      if (b == lo + 1 || gain > bestGain) {
        bestGain = gain;
        run.split = b;
        run.mvdm = mvdm;
      }
    }
    return run;
  }

  // Held by reference: the values and the measures must outlive the splitter.
  const vekLabelledValues& values_;
  const vekClusterMeasures& measures_;
  std::size_t labels_;
  vekPartitionRadius partition_;
  std::vector<Run> runs_;
};

}  // namespace

vekFeatDiscretizeClusteringMVDMTopDown::vekFeatDiscretizeClusteringMVDMTopDown(const Creator& creator,
                                                                               vekFeatureIndex key)
    : settings_(creator.getSettings()) {
  setKey(key);
}

void vekFeatDiscretizeClusteringMVDMTopDown::train(vekDataSet& data, vekFeatureIndex key) {
  vekFeatDiscretizeClustering::train(data, key);
  countLabelledColumn(data, key);
  // Without a labelled value there is nothing to split, and computeCutPoints runs on no new
  // clusters.
  if (!valueCountTable_.empty()) {
    const vekLabelledValues values(valueCountTable_, classCountTable_, labelCount_);
    std::vector<std::size_t> bounds = splitColumn(values);
    // The two ends turn the boundaries into a closed chain: splits 4 and 2 of six values sort to
    // 0, 2, 4, 6 and give three clusters.
    bounds.push_back(0);
    bounds.push_back(values.size());
    std::sort(bounds.begin(), bounds.end());
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) clusters_.push_back(values.cluster(bounds[i], bounds[i + 1]));
    // The first cluster, which keeps the upper part at every split, got the column's first
    // value first.
    forEachLabelledValue(data, key, labelCount_, [this, first = true](double v, int) mutable {
      if (first) clusters_.back().centre = v;
      first = false;
    });
  }
  computeCutPoints();
}

std::vector<std::size_t> vekFeatDiscretizeClusteringMVDMTopDown::splitColumn(const vekLabelledValues& values) const {
  // Outside direct mode the partition with the best radius is kept (whatever the
  // coefficient, so that there always is one to keep).
  const bool tracking = !settings_.directMode;
  const vekClusterMeasures measures(labelCodes());
  Splitter splitter(values, measures, settings_.formula, tracking);
  std::vector<std::size_t> splits;
  // The number of splits made when the best radius was met; 0 stands for the unsplit column.
  std::size_t best = 0;
  double bestRadius = -DBL_MAX;
  for (;;) {
    if (tracking) {
      const double radius = splitter.radius();
      // Strictly greater, so the partition with fewer splits wins a tie: radii 0.4, 0.7, 0.7, 0.6
      // leave best at 1. The rounds go on after a fall because a later partition may still do
      // better.
      if (radius > bestRadius) {
        bestRadius = radius;
        best = splits.size();
      }
    }
    const int chosen = splitter.choose(settings_.directMode, settings_.mvdmCoefficient);
    if (chosen < 0) break;
    splits.push_back(splitter.split(chosen, tracking));
  }
  // Each partition is a prefix of the split list, so cutting the list short undoes the later
  // splits.
  if (tracking) splits.resize(best);
  return splits;
}

std::unique_ptr<vekFeatTransform> vekFeatDiscretizeClusteringMVDMTopDown::clone() const {
  auto copy = std::make_unique<vekFeatDiscretizeClusteringMVDMTopDown>();
  copyMappingTo(*copy);
  return copy;
}

const vekFeatTransform::Factory& vekFeatDiscretizeClusteringMVDMTopDown::getFactory() const {
  return FeatDiscretizeClusteringTopDownUtils::Factory::instance();
}
