/*
 * Turns a column with a nominal class into clusters of neighbouring values and their cut points.
 * train counts the labels of each known value, initial groups the values, and passes then merges
 * nearest neighbours and, if asked, removes small clusters. clusters and classCounts must change
 * together throughout, because a cluster's counts are stored under its centre. An object is good
 * for one training, since train adds to both without clearing them.
 */
#pragma once
// The bottom-up MVDM discretizer written the plain way, as its rules read: every nearest-pair
// search scans all pairs, every radius is counted afresh, every better partition is copied.
// The library's discretizer must give the very same clusters, class counts and cut points.
// It knows the initial kinds 0 (one cluster per value), 1 (equal frequency) and 3 (equal width).
#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <vector>

#include "transform/vekClusterMeasures.h"
#include "transform/vekCutPoints.h"
#include "transform/vekFeatDiscretizeClusteringMVDMBottomUp.h"

namespace vekTest {

class BottomUpReference {
 public:
  using Settings = FeatDiscretizeClusteringUtils::Settings;
  using Clusters = std::list<vekValueCluster>;
  using ClassCounts = std::map<double, std::vector<int>, vekValueLess>;

  BottomUpReference(const Settings& settings, int intervals) : s_(settings), intervals_(intervals) {}

  void train(const vekDataSet& data, vekFeatureIndex key) {
    // This counts every code of the class feature, seen or not, and sets the length of each count
    // vector and the labels bound. The measures below are given just the labels that occur.
    labelCount_ = data.getFeatures().getClassFeature()->getCodeCount();
    std::map<double, int, vekValueLess> values;
    std::map<int, int> labels;
    for (const auto& item : data.items()) {
      const double v = item.sample[static_cast<std::size_t>(key)];
      const double c = item.sample[static_cast<std::size_t>(data.getClassIndex())];
      if (vekValue::isMissing(v) || vekValue::isMissing(c)) continue;
      ++values[v];
      ++labels[static_cast<int>(c)];
      auto& counts = classCounts[v];
      counts.resize(static_cast<std::size_t>(labelCount_));
      ++counts[static_cast<std::size_t>(c)];
    }
    std::vector<int> codes;
    for (const auto& entry : labels) codes.push_back(entry.first);
    measures_ = std::make_unique<vekClusterMeasures>(codes);
    initial(values);
    // findNearestPair steps past the first cluster at once, so it must not meet an empty list.
    if (clusters.size() > 1) passes();
    cutPoints = vekCutPoints::ofClusters(clusters);
  }

  Clusters clusters;
  ClassCounts classCounts;
  std::vector<double> cutPoints;

 private:
  struct Nearest {
    Clusters::iterator lower;
    double mvdm = 0, gap = 0;
  };

  void initial(const std::map<double, int, vekValueLess>& values) {
    // Leaving here also keeps std::clamp from getting an upper bound of 0 below its lower bound of
    // 1.
    if (values.empty()) return;
    const int bins = std::clamp(intervals_, 1, static_cast<int>(values.size()));
    if (s_.initialKind == 1) {
      int total = 0;
      for (const auto& entry : values) total += entry.second;
      auto next = values.begin();
      for (int i = bins; total > 0 && i > 0 && next != values.end(); --i) {
        // The target is the remaining total spread over the remaining bins, rounded. A value joins
        // while at least half of its examples fit. The last bin's target is all that remains, so
        // no value is left over. Four single examples in two bins give 2 and 2.
        const int target = std::max(1, (total + i / 2) / i);
        auto& cluster = clusters.emplace_back();
        int taken = 0;
        do {
          take(cluster, next->first, next->second);
          taken += next->second;
          ++next;
        } while (next != values.end() && taken + (next->second + 1) / 2 <= target);
        total -= taken;
      }
    } else if (s_.initialKind == 3) {
      const double low = values.begin()->first, width = (values.rbegin()->first - low) / bins;
      std::vector<vekValueCluster> slots(static_cast<std::size_t>(bins));
      for (const auto& [v, n] : values) {
        // The highest value would land in slot number bins, one past the end, and is held in the
        // last slot. Equal values have width 0 and must not be divided by it.
        const int bin = width > 0 ? std::min(bins - 1, static_cast<int>(std::floor((v - low) / width))) : 0;
        take(slots[static_cast<std::size_t>(bin)], v, n);
      }
      for (auto& slot : slots)
        if (!slot.values.empty()) clusters.push_back(slot);
    } else {
      int id = 0;
      for (const auto& [v, n] : values) {
        auto& cluster = clusters.emplace_back();
        cluster.addValue(v);
        cluster.mean = v;
        cluster.count = n;
        cluster.id = id++;
      }
    }
  }

  void take(vekValueCluster& cluster, double v, int n) {
    if (cluster.values.empty()) {
      cluster.addValue(v);
      cluster.mean = v;
      cluster.count = n;
      return;
    }
    cluster.addValue(v);
    addCounts(cluster.centre, v);
    vekValueCluster single;
    single.mean = v;
    single.count = n;
    cluster.mergeMean(single);
  }

  // into and from must differ, as the entry of from is erased after its counts are added.
  // Inserting into a std::map leaves references valid, so both can be held together.
  void addCounts(double into, double from) {
    auto& sum = classCounts[into];
    const auto& added = classCounts[from];
    for (std::size_t l = 0; l < sum.size(); ++l) sum[l] += added[l];
    classCounts.erase(from);
  }

  vekClassProfile profile(const vekValueCluster& c) { return {classCounts[c.centre], c.count}; }

  std::vector<vekClassProfile> profiles() {
    std::vector<vekClassProfile> all;
    for (const auto& c : clusters) all.push_back(profile(c));
    return all;
  }

  Nearest findNearestPair() {
    Nearest best{clusters.end()};
    double bestProduct = 0, bestTie = 0;
    for (auto a = clusters.begin(), b = std::next(a); b != clusters.end(); a = b++) {
      const double nA = a->count, nB = b->count;
      const double mvdm = measures_->mvdm(profile(*a), profile(*b));
      // The distance is stored on the left cluster of each pair; the last cluster keeps whatever
      // it had.
      a->neighbourDistance = mvdm;
      const double gap = b->mean - a->mean;
      const double linear = s_.plainLinearDistance ? std::fabs(gap) : std::fabs(gap) * nA * nB / ((nA + nB) * (nA + nB));
      const int kind = s_.distanceKind;
      double product = kind <= 1 ? linear : kind == 2 ? mvdm * linear : mvdm;
      if (s_.sizeMultiplier) product *= nA + nB;
      const bool linearTie = kind == 3 || (kind == 2 && s_.priority == 0);
      const bool mvdmTie = kind == 1 || (kind == 2 && s_.priority != 0);
      const double tie = (nA + nB) * (linearTie ? linear : mvdm);
      // The strict comparisons leave the earlier pair in place on a full tie. Kinds 0 and 4 have
      // no second criterion, so for them an equal product already keeps the earlier pair.
      if (best.lower == clusters.end() || product < bestProduct ||
          (product == bestProduct && (linearTie || mvdmTie) && tie < bestTie)) {
        best = {a, mvdm, gap};
        bestProduct = product;
        bestTie = tie;
      }
    }
    return best;
  }

  bool stops(double d, bool direct) const {
    const int k = static_cast<int>(clusters.size());
    // A folding type other than 1 merges nothing. Otherwise a merge needs at least three clusters,
    // so a pass never goes below two.
    return s_.foldingType != 1 || (s_.labelsBound && k <= labelCount_) || (direct && d > s_.mvdmCoefficient) || k <= 2;
  }

  void merge(Clusters::iterator a) {
    const auto b = std::next(a);
    a->addValues(*b);
    addCounts(a->centre, b->centre);
    a->mergeMean(*b);
    // b is erased last because its values, centre and mean are still read above.
    clusters.erase(b);
  }

  void pass(bool direct) {
    // This copy is made before findNearestPair writes new neighbour distances. A radius pass that
    // returns to its starting partition therefore brings back the old distances too.
    Clusters saved = clusters;
    ClassCounts savedCounts = classCounts;
    Nearest nearest = findNearestPair();
    double best = direct ? 0 : measures_->radius(profiles(), s_.formula);
    double d = direct ? nearest.mvdm : nearest.gap;
    while (!stops(d, direct)) {
      merge(nearest.lower);
      nearest = findNearestPair();
      d = direct ? nearest.mvdm : nearest.gap;
      if (direct) continue;
      const double r =
          s_.formula == 2 && nearest.mvdm == 0 ? HUGE_VAL : measures_->radius(profiles(), s_.formula);
      // Of equally good partitions the later one wins, which is the one with fewer clusters.
      if (r >= best) {
        saved = clusters;
        savedCounts = classCounts;
        best = r == HUGE_VAL ? -1 : r;
      }
    }
    if (!direct) {
      clusters = saved;
      classCounts = savedCounts;
    }
  }

  bool cut() {
    int total = 0;
    for (const auto& c : clusters) total += c.count;
    const int threshold = static_cast<int>(s_.cutPercent * 0.01 * total);
    std::vector<Clusters::iterator> order;
    for (auto it = clusters.begin(); it != clusters.end(); ++it) order.push_back(it);
    std::sort(order.begin(), order.end(), [](auto a, auto b) {
      return a->count != b->count ? a->count > b->count : a->low > b->low;
    });
    int before = 0;
    bool removed = false;
    for (auto it : order) {
      const int size = it->count;
      // before holds the examples of the larger clusters already visited, so the cluster that
      // crosses the threshold stays. The comparison with a threshold of 0 or more also spares the
      // largest cluster.
      if (before > threshold) {
        classCounts.erase(it->centre);
        clusters.erase(it);
        removed = true;
      }
      before += size;
    }
    return removed;
  }

  // Method 1 stops after one cut and method 2 adds one direct pass. Method 3 repeats pass and cut
  // until a cut removes nothing, then makes a last pass; it ends because each further round has
  // lost a cluster.
  void passes() {
    bool direct = s_.directMode;
    bool rerun = false;
    for (;;) {
      pass(direct);
      if (rerun || s_.postMethod == 0) return;
      const bool removed = cut();
      if (s_.postMethod == 1) return;
      direct = true;
      rerun = s_.postMethod == 2 || !removed;
      if (clusters.size() < 2) return;
    }
  }

  Settings s_;
  int intervals_;
  int labelCount_ = 0;
  std::unique_ptr<vekClusterMeasures> measures_;
};

}  // namespace vekTest
