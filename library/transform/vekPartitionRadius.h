#pragma once
#include <vector>

#include "transform/vekClusterMeasures.h"
#include "transform/vekExactSum.h"

// A partition of clusters in value order, each known by its shares of the labels and its
// size, whose classification radius is kept up to date while neighbouring clusters merge
// (bottom-up) or a cluster splits in two (top-down). The terms of every pair of clusters
// are kept in an exact sum, so radius() is bit for bit what vekClusterMeasures::radius
// counts afresh on the same partition, in time linear in the number of clusters per change.
//
// Clusters are nodes (small integers, never reused) in a linked order; counts are given
// per class code, as vekClassProfile holds them.
class vekPartitionRadius {
 public:
  static constexpr int none = -1;

  // Without tracking only the order and the MVDMs are kept (radius() must not be asked).
  vekPartitionRadius(const vekClusterMeasures& measures, int formula, bool tracking);

  // A new last cluster; gives its node.
  int append(const std::vector<int>& counts, int size);
  // The lower absorbs its upper neighbour and gets the merged counts.
  void merge(int lower, const std::vector<int>& counts, int size);
  // The cluster gives up its lower part, a new cluster inserted before it; gives its node.
  int split(int node, const std::vector<int>& lowerCounts, int lowerSize, const std::vector<int>& upperCounts,
            int upperSize);

  int first() const { return first_; }
  int next(int node) const { return nodes_[static_cast<std::size_t>(node)].next; }
  int previous(int node) const { return nodes_[static_cast<std::size_t>(node)].previous; }
  int size(int node) const { return nodes_[static_cast<std::size_t>(node)].size; }
  int clusterCount() const { return count_; }
  // The MVDM of the cluster and the next one (kept up to date).
  double nextMvdm(int node) const { return nodes_[static_cast<std::size_t>(node)].nextMvdm; }
  double radius() const;

 private:
  struct Node {
    int previous = none;
    int next = none;
    int size = 0;
    double nextMvdm = 0.0;
  };

  const double* sharesOf(int node) const { return &shares_[static_cast<std::size_t>(node) * labelCount_]; }
  void computeShares(const std::vector<int>& counts, int size, double* shares) const;
  int newNode(const std::vector<int>& counts, int size);
  void unlink(int node);
  double mvdm(int a, int b) const;
  void refreshNextMvdm(int node);
  void setNextMvdm(int node, double m);
  bool keepsPairs() const;
  bool keepsNeighbours() const;
  double pairTerm(const double* a, int sizeA, const double* b, int sizeB) const;
  double pairTerm(int a, int b) const { return pairTerm(sharesOf(a), size(a), sharesOf(b), size(b)); }

  const vekClusterMeasures& measures_;
  int formula_;
  bool tracking_;
  std::size_t labelCount_;
  std::vector<Node> nodes_;
  std::vector<double> shares_;
  // The new shares of a cluster while its old ones are still needed.
  std::vector<double> changed_;
  int first_ = none;
  int last_ = none;
  int count_ = 0;
  // The terms of all pairs (formulas other than 3; formula 2 without its chains), or those
  // of the neighbours (formula 3).
  vekExactSum pairs_;
  vekExactSum neighbours_;
};
