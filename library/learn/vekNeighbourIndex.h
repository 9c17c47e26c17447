#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "dataset/vekSample.h"
#include "distance/vekMetric.h"
#include "learn/vekNeighbourList.h"

// An exact nearest-neighbour search over a fixed list of candidate examples: it leaves in a
// list what offering every candidate, in order, at its metric distance would leave there
// (the same neighbours, the same distances to the last bit, the earlier candidate first
// among equals), but measures only the candidates that may get in.
//
// The candidates are held in a k-d tree. Per node it knows, for each column it indexes, the
// range of the present values (a column of a continuous distance, whose term grows with
// the difference), or the set of codes (a column holding only codes below 64), and whether
// values are missing there. A node is skipped when even the least term each column can
// have inside it, summed, is beyond the k-th distance found so far by a margin far above
// rounding: each least term is the column's own term at a value the node may hold (the
// nearest end of the range, or a code of the set, or the missing value), so no candidate
// the plain loop would keep is ever skipped. Other columns count 0 in the bound.
class vekNeighbourIndex {
 public:
  static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

  // The metric (trained) and the candidates must stay unchanged while the index is used.
  vekNeighbourIndex(const vekMetric& metric, std::vector<const vekExample*> candidates);

  // Offers the list the candidates that a plain loop over all of them would leave in it,
  // skipping the candidate at position `skip` (a leave-one-out's own example).
  void findNeighbours(const vekExample& target, vekNeighbourList& list, std::size_t skip = none) const;

 private:
  struct Node {
    std::size_t begin, end;  // range of treeOrder_
    int left = -1, right = -1;
    std::uint64_t missing = 0;  // a bit per dimension holding missing values here
  };
  enum class Kind { Range, Codes };
  struct Column {
    std::size_t feature;
    double weight;
    const vekDistance* distance;
    Kind kind;
    // A range column whose distance puts every present value equally far from a missing one.
    bool sameForEveryValue;
  };
  struct Found {
    double distance;
    std::size_t position;
  };
  class Search;

  int build(std::size_t begin, std::size_t end);
  // The column's value of a candidate as the tree sorts it: missing values last.
  double sortKey(std::size_t position, std::size_t dimension) const;
  double term(const Column& column, double candidate, double target) const;
  double raise(double d) const;

  const vekMetric& metric_;
  std::vector<const vekExample*> candidates_;
  std::vector<Column> columns_;          // the tree's dimensions, at most 64
  std::vector<std::size_t> treeOrder_;   // positions, grouped by leaf
  // The candidates' values in tree order, one row of width_ each: the leaves are measured
  // from contiguous memory rather than from samples spread over the heap.
  std::vector<double> rows_;
  std::size_t width_ = 0;
  std::vector<Node> nodes_;
  std::vector<double> low_, high_;       // per node and dimension: the present values' range
  std::vector<std::uint64_t> codes_;     // per node and dimension: the codes held
  double power_;
};
