#pragma once
#include <set>
#include <vector>

#include "transform/vekFeatDiscretizeClusteringMVDMBottomUp.h"
#include "transform/vekPartitionRadius.h"

// One merging pass of the bottom-up MVDM discretizer over its cluster list: merge the
// nearest neighbouring pair until the stop test holds; outside direct mode, end on the
// partition with the best radius.
//
// It gives the very results of scanning every pair for the nearest one and copying each
// better partition, in O(log k) per merge plus the radius update: the pairs sit in an
// ordered set keyed like the scan's choice (distance, then the tie key, then the leftmost
// position), the radius is kept exactly term by term (vekPartitionRadius), and instead of
// copying a better partition the pass logs each merge since the last better one and takes
// those merges back at the end.
class vekMergePass {
 public:
  vekMergePass(vekFeatDiscretizeClusteringMVDMBottomUp& owner, bool direct);
  void run();

 private:
  using ClusterList = vekFeatDiscretizeClustering::ClusterList;
  using ClassCountTable = vekFeatDiscretizeClustering::ClassCountTable;

  // A neighbouring pair by its lower cluster's node, which orders the pairs by position.
  struct PairKey {
    double distance;
    double tie;
    int lower;
  };
  struct Nearer {
    bool operator()(const PairKey& a, const PairKey& b) const;
  };
  struct Node {
    ClusterList::iterator cluster;
    const std::vector<int>* counts = nullptr;
    // The pair with the next cluster, while there is one.
    PairKey key{};
    double mvdm = 0.0;
    double gap = 0.0;
  };
  // What a merge changed, to take it back.
  struct Merge {
    int lower;
    ClusterList upper;
    ClassCountTable::node_type upperCounts;
    int count;
    double mean, low, high, neighbourDistance;
    double previousDistance;
  };

  const std::vector<int>& countsOf(const vekValueCluster& cluster) const;
  void addPair(int lower);
  void removePair(int lower);
  const Node& nearest() const { return nodes_[static_cast<std::size_t>(pairs_.begin()->lower)]; }
  double mergeDistance() const;
  bool stops(double d) const;
  void merge(int lower);
  // The radius after a merge; formula 2 gives HUGE_VAL when the nearest pair's MVDM is 0.
  double newRadius() const;
  // The current partition becomes the best one.
  void keepAsBest();
  void takeBackToBest();

  vekFeatDiscretizeClusteringMVDMBottomUp& owner_;
  const FeatDiscretizeClusteringUtils::Settings& settings_;
  bool direct_;
  vekClusterMeasures measures_;
  vekPartitionRadius partition_;
  std::vector<Node> nodes_;
  std::set<PairKey, Nearer> pairs_;
  std::vector<Merge> log_;
  // The cached distances at the start, which the best partition has while it is the first.
  std::vector<double> startDistances_;
  bool bestIsStart_ = true;
};
