/*
 * Joins neighbouring clusters bottom-up, the nearest pair first, changing the owner's cluster list
 * and class counts in place. Each cluster becomes a node, and each node with a successor has one
 * ordered pair key; a merge replaces just the keys that involve the two clusters. A direct pass
 * merges for good until a limit stops it. Otherwise each merge is logged, the partition's radius
 * is compared with the best so far, and at the end the merges made after the best partition are
 * undone.
 */
#include "transform/vekMergePass.h"

#include <cmath>

namespace {

// Distances in a total order: NaN after everything, and equal to itself.
bool before(double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); }
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

bool vekMergePass::Nearer::operator()(const PairKey& a, const PairKey& b) const {
  if (!same(a.distance, b.distance)) return before(a.distance, b.distance);
  if (!same(a.tie, b.tie)) return before(a.tie, b.tie);
  // The node number makes the keys of different pairs distinct and lets the lower pair win a full
  // tie.
  return a.lower < b.lower;
}

vekMergePass::vekMergePass(vekFeatDiscretizeClusteringMVDMBottomUp& owner, bool direct)
    : owner_(owner),
      settings_(owner.settings_),
      direct_(direct),
      measures_(owner.labelCodes()),
      partition_(measures_, owner.settings_.formula, !direct) {}

const std::vector<int>& vekMergePass::countsOf(const vekValueCluster& cluster) const {
  // A lasting empty vector, so that a reference can be returned for a centre without class counts.
  static const std::vector<int> none;
  const auto entry = owner_.classCountTable_.find(cluster.centre);
  return entry == owner_.classCountTable_.end() ? none : entry->second;
}

void vekMergePass::run() {
  for (auto it = owner_.clusters_.begin(); it != owner_.clusters_.end(); ++it) {
    const std::vector<int>& counts = countsOf(*it);
    partition_.append(counts, it->count);
    // Nodes are numbered in the order of appending, so a partition node is also an index here. The
    // list iterator and the address of the map entry stay valid while other elements are moved or
    // removed.
    nodes_.push_back({it, &counts});
    // Saved before addPair overwrites it, for the case that the starting partition proves best.
    startDistances_.push_back(it->neighbourDistance);
  }
  if (partition_.clusterCount() < 2) return;
  for (int node = partition_.first(); partition_.next(node) != vekPartitionRadius::none; node = partition_.next(node))
    addPair(node);
  double bestRadius = direct_ ? 0.0 : partition_.radius();
  double d = mergeDistance();
  while (!stops(d)) {
    merge(nearest().key.lower);
    d = mergeDistance();
    if (direct_) continue;
    const double radius = newRadius();
    // An equal radius also counts as better, which favours fewer clusters. After an infinite
    // radius the bar drops to -1, so that a later finite radius can still win.
    if (radius >= bestRadius) {
      keepAsBest();
      bestRadius = radius == HUGE_VAL ? -1 : radius;
    }
  }
  if (!direct_) takeBackToBest();
}

void vekMergePass::addPair(int lower) {
  const int upper = partition_.next(lower);
  Node& node = nodes_[static_cast<std::size_t>(lower)];
  vekValueCluster& a = *node.cluster;
  const vekValueCluster& b = *nodes_[static_cast<std::size_t>(upper)].cluster;
  // As doubles the counts can be multiplied without integer overflow. With counts 3 and 1 and
  // means 2 apart, the weighted linear distance is 2 * 3 * 1 / 16 = 0.375, and the size multiplier
  // makes it 1.5.
  const double nA = a.count, nB = b.count, n = nA + nB;
  node.mvdm = partition_.nextMvdm(lower);
  node.gap = b.mean - a.mean;
  const double linear =
      settings_.plainLinearDistance ? std::fabs(node.gap) : std::fabs(node.gap) * nA * nB / ((nA + nB) * (nA + nB));
  double distance, tie = 0.0;
  switch (settings_.distanceKind) {
    case 0:
      distance = linear;
      break;
    case 1:
      distance = linear;
      tie = n * node.mvdm;
      break;
    case 2:
      distance = node.mvdm * linear;
      tie = settings_.priority == 0 ? n * linear : n * node.mvdm;
      break;
    case 3:
      distance = node.mvdm;
      tie = n * linear;
      break;
    default:
      distance = node.mvdm;
  }
  if (settings_.sizeMultiplier) distance *= n;
  // Kept in the node because removePair must find exactly this key, even after the counts it came
  // from have changed.
  node.key = {distance, tie, lower};
  // The cluster gets the MVDM whichever distance orders the pairs.
  a.neighbourDistance = node.mvdm;
  pairs_.insert(node.key);
}

void vekMergePass::removePair(int lower) { pairs_.erase(nodes_[static_cast<std::size_t>(lower)].key); }

double vekMergePass::mergeDistance() const { return direct_ ? nearest().mvdm : nearest().gap; }

bool vekMergePass::stops(double d) const {
  const int k = partition_.clusterCount();
  // The limit on d holds for direct passes only. Stopping at two clusters leaves at least one
  // pair, which nearest() needs.
  return settings_.foldingType != 1 || (settings_.labelsBound && k <= owner_.labelCount_) ||
         (direct_ && d > settings_.mvdmCoefficient) || k <= 2;
}

void vekMergePass::merge(int lower) {
  const int upper = partition_.next(lower), previous = partition_.previous(lower);
  const bool hasNext = partition_.next(upper) != vekPartitionRadius::none;
  // Up to three pairs touch the two clusters: previous-lower, lower-upper and upper-next. They go
  // before the links change, and the first and last return below as previous-lower and lower-next.
  if (previous != vekPartitionRadius::none) removePair(previous);
  removePair(lower);
  if (hasNext) removePair(upper);

  Node& node = nodes_[static_cast<std::size_t>(lower)];
  vekValueCluster& a = *node.cluster;
  const ClusterList::iterator b = nodes_[static_cast<std::size_t>(upper)].cluster;
  // Has to be filled before the cluster takes in its neighbour, as it holds the old count, mean,
  // range and distances.
  Merge undo{lower, {}, {}, a.count, a.mean, a.low, a.high, a.neighbourDistance,
             previous != vekPartitionRadius::none ? nodes_[static_cast<std::size_t>(previous)].cluster->neighbourDistance
                                                  : 0.0};
  a.addValues(*b);
  undo.upperCounts = owner_.absorbClassCounts(a.centre, b->centre);
  a.mergeMean(*b);
  if (direct_) {
    owner_.clusters_.erase(b);
  } else {
    // Splicing moves the list element itself, so the node's iterator still points to it if the
    // merge is undone.
    undo.upper.splice(undo.upper.end(), owner_.clusters_, b);
    log_.push_back(std::move(undo));
  }

  // Comes before addPair, which takes the successor and its MVDM from the partition.
  partition_.merge(lower, *node.counts, a.count);
  if (previous != vekPartitionRadius::none) addPair(previous);
  if (hasNext) addPair(lower);
}

double vekMergePass::newRadius() const {
  // With this formula a nearest pair at MVDM 0 makes the partition rank above any finite radius.
  if (settings_.formula == 2 && nearest().mvdm == 0) return HUGE_VAL;
  return partition_.radius();
}

void vekMergePass::keepAsBest() {
  // The log reaches back only to the best partition, so emptying it makes the present one the
  // place to return to.
  log_.clear();
  bestIsStart_ = false;
}

void vekMergePass::takeBackToBest() {
  for (; !log_.empty(); log_.pop_back()) {
    Merge& undo = log_.back();
    vekValueCluster& a = *nodes_[static_cast<std::size_t>(undo.lower)].cluster;
    // A value belongs to one cluster only, so erasing the upper cluster's values leaves just those
    // the lower one had before.
    for (double v : undo.upper.front().values) a.values.erase(v);
    a.count = undo.count;
    a.mean = undo.mean;
    a.low = undo.low;
    a.high = undo.high;
    a.neighbourDistance = undo.neighbourDistance;
    // The handle is empty when the merge moved no class counts; otherwise they are subtracted from
    // the sum and their entry goes back into the table.
    if (!undo.upperCounts.empty()) {
      const auto into = owner_.classCountTable_.find(a.centre);
      if (into != owner_.classCountTable_.end()) {
        std::vector<int>& sum = into->second;
        const std::vector<int>& added = undo.upperCounts.mapped();
        for (std::size_t l = 0; l < sum.size() && l < added.size(); ++l) sum[l] -= added[l];
      }
      owner_.classCountTable_.insert(std::move(undo.upperCounts));
    }
    // Taken back in reverse order, the list is as it was right after this merge.
    const ClusterList::iterator at = nodes_[static_cast<std::size_t>(undo.lower)].cluster;
    if (at != owner_.clusters_.begin()) std::prev(at)->neighbourDistance = undo.previousDistance;
    owner_.clusters_.splice(std::next(at), undo.upper);
  }
  // Undoing merges does not bring back the starting distances, which run overwrote when it made
  // the first pairs. With the whole log undone the list has its first order again, so both
  // sequences match one to one.
  if (!bestIsStart_) return;
  auto distance = startDistances_.begin();
  for (auto& cluster : owner_.clusters_) cluster.neighbourDistance = *distance++;
}
