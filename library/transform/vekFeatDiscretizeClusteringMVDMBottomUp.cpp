/*
 * Learns intervals from a column and its class: it counts the labelled values, builds a first
 * partition in one of four ways, merges neighbouring clusters and turns the rest into cut points.
 * However the first partition is built, the class counts of a cluster with several values end up
 * under its centre. refine then runs vekMergePass on this object and, depending on the post
 * method, lets cut() drop small clusters between passes. The factory part translates the dialog's
 * list into the Settings that steer all this.
 */
#include "transform/vekFeatDiscretizeClusteringMVDMBottomUp.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "transform/vekFeatDiscretizeClusteringCenters.h"
#include "transform/vekFeatDiscretizeEL.h"
#include "transform/vekFeatDiscretizeES.h"
#include "transform/vekMergePass.h"

const char* const FactoryParams::ClusteringParamList::distanceTexts[5] = {
    "Linear Only", "2 Step: 1. Linear 2. MVDM", "Linear*Mvdm", "2 Step: 1. MVDM 2. Linear", "Mvdm Only"};
const char* const FactoryParams::ClusteringParamList::postMethodTexts[4] = {
    "None", "MVDM Cut Model", "MVDM Cut Model + algo re-run", "MVDM Cycling Cut"};

namespace FeatDiscretizeClusteringUtils {

const vekFeatTransform::Factory& Creator::getFactory() const { return Factory::instance(); }

std::unique_ptr<vekFeatTransform> Creator::create() const {
  return std::make_unique<vekFeatDiscretizeClusteringMVDMBottomUp>(*this);
}

Factory::Factory()
    : Factory::vekTransformKindFactory(&vekColumnDiscretizerGroup::instance(), "Clustering MVDM Discr. (bottom-up)",
                                       "OCTDC") {}

// Settings the list does not offer, such as the folding type, the priority and the plain linear
// distance, keep their defaults.
std::unique_ptr<CreatorBase> Factory::createCreator(const FactoryParams::List& list) const {
  const auto& own = FactoryParams::listAs<FactoryParams::ClusteringParamList>(list);
  Settings settings;
  settings.mvdmCoefficient = own.mvdmCoefficient.getValue();
  settings.formula = own.formula.getSelected();
  settings.distanceKind = own.distance.getSelected();
  settings.sizeMultiplier = own.sizeMultiplier.getValue();
  settings.postMethod = own.postMethod.getSelected();
  settings.cutPercent = own.cutPercent.getValue();
  settings.labelsBound = own.labelsBound.getValue();
  int intervals = 0;
  const std::unique_ptr<CreatorBase> initial = own.initialClustering.createCreator();
  // The type of the chosen creator decides the kind. With no initial clustering the pointer is
  // null, the casts fail and the kind stays 0, one cluster per value.
  if (const auto* es = dynamic_cast<const FeatDiscretizeESUtils::Creator*>(initial.get())) {
    settings.initialKind = 1;
    intervals = es->getNumberOfIntervals();
  } else if (const auto* cc = dynamic_cast<const FeatDiscretizeClusteringCentersUtils::Creator*>(initial.get())) {
    settings.initialKind = 2;
    settings.initialValue = cc->getMultiplier();
    settings.initialCriterion = cc->getCriterion();
  } else if (const auto* el = dynamic_cast<const FeatDiscretizeELUtils::Creator*>(initial.get())) {
    settings.initialKind = 3;
    intervals = el->getNumberOfIntervals();
  }
  // Replaces the default of true: 0.8 gives direct mode, while the list's own default of 1.0 gives
  // a pass that tracks the radius.
  settings.directMode = settings.mvdmCoefficient < 1;
  return std::make_unique<Creator>(settings, intervals);
}

std::unique_ptr<vekFeatTransform::Creator> Factory::readCreator(std::istream&) const {
  return std::make_unique<Creator>();
}

}  // namespace FeatDiscretizeClusteringUtils

namespace {

// The multiplier truncated toward zero, held within the range of int.
int wholeMultiplier(double value) {
  // NaN fails both comparisons below and would reach the cast, whose result is undefined for it.
  if (std::isnan(value)) return 0;
  // The limits are tested before the cast, which is undefined outside the range of int; inside it
  // 3.7 becomes 3 and -3.7 becomes -3.
  if (value >= INT_MAX) return INT_MAX;
  if (value <= INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

vekFeatDiscretizeClusteringMVDMBottomUp::vekFeatDiscretizeClusteringMVDMBottomUp(const Creator& creator,
                                                                                 vekFeatureIndex key)
    : settings_(creator.getSettings()), initialMultiplier_(wholeMultiplier(creator.getSettings().initialValue)) {
  setKey(key);
  setNumberOfIntervals(creator.getNumberOfIntervals());
}

void vekFeatDiscretizeClusteringMVDMBottomUp::train(vekDataSet& data, vekFeatureIndex key) {
  vekFeatDiscretizeClustering::train(data, key);
  // Fills the tables and the label count that the initial partition is built from, so it has to
  // come first.
  countLabelledColumn(data, key);
  initialClustering(data);
  if (clusters_.size() > 1) refine();
  computeCutPoints();
}

void vekFeatDiscretizeClusteringMVDMBottomUp::initialClustering(vekDataSet& data) {
  // The kinds below need a value: equalWidthClusters reads the first and last table entries, and
  // the clamp in initialBinCount needs an upper limit of at least 1.
  if (valueCountTable_.empty()) return;
  switch (settings_.initialKind) {
    case 1:
      equalFrequencyClusters(initialBinCount());
      break;
    case 2:
      centresClusters(data);
      break;
    case 3:
      equalWidthClusters(initialBinCount());
      break;
    default:
      buildClusters();
  }
}

int vekFeatDiscretizeClusteringMVDMBottomUp::initialBinCount() const {
  // With 4 distinct values, 10 wanted bins become 4 and 0 become 1.
  return std::clamp(getNumberOfIntervals(), 1, static_cast<int>(valueCountTable_.size()));
}

void vekFeatDiscretizeClusteringMVDMBottomUp::takeValue(vekValueCluster& cluster, double v, int count) {
  // Has to be read before addValue, after which the cluster is no longer empty.
  const bool first = cluster.values.empty();
  cluster.addValue(v);
  if (first) {
    cluster.mean = v;
    cluster.count = count;
    return;
  }
  // The returned node is dropped, so v loses its own entry and its counts live on under the
  // centre.
  absorbClassCounts(cluster.centre, v);
  // A temporary cluster carries v and its count into mergeMean, which works on whole clusters.
  vekValueCluster single;
  single.mean = v;
  single.count = count;
  cluster.mergeMean(single);
}

// Counts 3, 1, 1, 5 in two bins: the first target is 5 and takes 3, 1 and 1; the 5 examples left
// become the second target and fill the last bin.
void vekFeatDiscretizeClusteringMVDMBottomUp::equalFrequencyClusters(int bins) {
  int total = valueCount_;
  auto next = valueCountTable_.cbegin();
  const auto end = valueCountTable_.cend();
  for (int i = bins; total > 0 && i > 0 && next != end; --i) {
    // The share of the bins still to fill, rounded to the nearest whole number, taken from what is
    // left so that an oversized bin is made up for by the later ones. In the last round it is the
    // whole rest, so no value stays behind.
    const int target = std::max(1, (total + i / 2) / i);
    vekValueCluster& cluster = clusters_.emplace_back();
    int taken = 0;
    // Takes at least one value, so no cluster is empty, and never splits the examples of one
    // value. A further value joins if half its count, rounded up, still fits: with 4 taken and a
    // target of 6, a count of 3 joins and makes 7.
    do {
      takeValue(cluster, next->first, next->second);
      taken += next->second;
      ++next;
    } while (next != end && taken + (next->second + 1) / 2 <= target);
    total -= taken;
  }
}

void vekFeatDiscretizeClusteringMVDMBottomUp::equalWidthClusters(int bins) {
  const double smallest = valueCountTable_.begin()->first;
  const double width = (valueCountTable_.rbegin()->first - smallest) / bins;
  int current = -1;
  vekValueCluster* cluster = nullptr;
  for (const auto& [v, count] : valueCountTable_) {
    // A one-valued column has no width: everything goes to the first bin.
    const double q = width > 0 ? std::floor((v - smallest) / width) : 0.0;
    // The largest value would land one past the last bin and is held in it: 0, 2, 9, 10 in five
    // bins of width 2 get bins 0, 1, 4, 4. Comparing before the cast also keeps a huge quotient
    // out of it.
    const int bin = q >= bins - 1 ? bins - 1 : q > 0 ? static_cast<int>(q) : 0;
    // Values come in increasing order, so a bin never returns once left, and bins without values
    // make no cluster.
    if (bin != current) {
      cluster = &clusters_.emplace_back();
      current = bin;
    }
    takeValue(*cluster, v, count);
  }
}

void vekFeatDiscretizeClusteringMVDMBottomUp::centresClusters(vekDataSet& data) {
  // The centres see the examples this discretizer learns from, those with a class.
  const std::unique_ptr<vekDataSet> labelled = labelledExamples(data, labelCount_);
  const FeatDiscretizeClusteringCentersUtils::Creator creator(initialMultiplier_, settings_.initialCriterion);
  const auto centres = creator.createTrained(getKey(), labelled ? *labelled : data);
  // The clusters belong to the temporary discretizer, so what is needed is copied while it lives.
  for (const auto& source : static_cast<const vekFeatDiscretizeClusteringCenters&>(*centres).getClusters()) {
    vekValueCluster& cluster = clusters_.emplace_back();
    cluster.values = source.values;
    cluster.low = source.low;
    cluster.high = source.high;
    cluster.centre = source.centre;
    cluster.count = source.count;
    cluster.mean = source.mean;
    // The centre is skipped because its entry is the one that collects the counts; absorbing it
    // into itself would remove it.
    for (double v : cluster.values)
      if (v != cluster.centre) absorbClassCounts(cluster.centre, v);
  }
}

// Post method 2 gives pass, cut, direct pass. Method 3 repeats cut and direct pass; each round
// either removes clusters or makes the next pass the last, so the loop ends.
void vekFeatDiscretizeClusteringMVDMBottomUp::refine() {
  bool direct = settings_.directMode;
  bool lastPass = false;
  for (;;) {
    vekMergePass(*this, direct).run();
    const int post = settings_.postMethod;
    if (lastPass || post < 1 || post > 3) return;
    const bool removed = cut();
    if (post == 1) return;
    // Only this local flag changes, so the first pass of a later training follows the settings
    // again.
    direct = true;
    lastPass = post == 2 || !removed;
    if (clusters_.size() < 2) return;
  }
}

bool vekFeatDiscretizeClusteringMVDMBottomUp::cut() {
  double total = 0;
  std::vector<ClusterList::iterator> order;
  for (auto it = clusters_.begin(); it != clusters_.end(); ++it) {
    total += it->count;
    order.push_back(it);
  }
  // Sizes 50, 30, 15, 5 at 80 percent give a threshold of 80. The sums before them are 0, 50, 80
  // and 95, so only the last cluster goes: a sum equal to the threshold still keeps the next
  // cluster. At 100 percent nothing is removed.
  const double threshold = std::trunc(settings_.cutPercent * 0.01 * total);
  // Largest first; among equal sizes the higher values first.
  std::reverse(order.begin(), order.end());
  std::stable_sort(order.begin(), order.end(), [](auto a, auto b) { return a->count > b->count; });
  double before = 0;
  bool removed = false;
  for (auto it : order) {
    // Copied first, because the cluster may be gone when the sum is updated.
    const int size = it->count;
    if (before > threshold) {
      // The class counts go first, while the centre can still be read. Erasing from the list
      // leaves the other iterators in order valid, and the values of the removed cluster later
      // fall into the intervals of the clusters that remain.
      classCountTable_.erase(it->centre);
      clusters_.erase(it);
      removed = true;
    }
    before += size;
  }
  return removed;
}

// The copy has default settings and no training counts; it maps values like this object.
std::unique_ptr<vekFeatTransform> vekFeatDiscretizeClusteringMVDMBottomUp::clone() const {
  auto copy = std::make_unique<vekFeatDiscretizeClusteringMVDMBottomUp>();
  copyMappingTo(*copy);
  return copy;
}

const vekFeatTransform::Factory& vekFeatDiscretizeClusteringMVDMBottomUp::getFactory() const {
  return FeatDiscretizeClusteringUtils::Factory::instance();
}
