#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "dataset/vekSample.h"
#include "distance/vekMetric.h"
#include "learn/vekCandidateBlocks.h"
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
// the plain loop would keep is ever skipped. Other columns count 0 in the bound. The bounds
// of the range columns are summed over lanes of dimensions.
//
// A leaf's candidates are measured eight at a time from vekCandidateBlocks, each with the
// metric's own terms in the metric's order, and a chunk is given up once all eight partial
// sums are beyond the k-th; a candidate the blocks cannot measure, or a metric they cannot
// take, is measured by the metric itself.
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
    std::uint64_t absent = 0;   // a bit per dimension holding no present value here
    std::size_t firstChunk = 0;  // a leaf's first chunk of blocks_
  };
  enum class Kind { Range, Codes };
  struct Column {
    std::size_t feature;
    double weight;
    const vekDistance* distance;
    Kind kind;
    // A range column whose distance puts every present value equally far from a missing one.
    bool sameForEveryValue;
    // A range column's term of a difference is weight * (difference / divisor, at most cap)^p.
    double divisor, cap;
  };
  struct Found {
    double distance;
    std::size_t position;
  };
  class Search;

  void addColumn(const vekMetricColumn& column, std::size_t width);
  // Builds the subtree of treeOrder_[begin, end); keys holds each candidate's values per
  // dimension.
  int build(std::size_t begin, std::size_t end, const std::vector<double>& keys);
  void layOutLeaves();
  double term(const Column& column, double candidate, double target) const;
  double raise(double d) const;
  // The candidate at place i of the tree order.
  const double* row(std::size_t i) const;

  const vekMetric& metric_;
  std::vector<const vekExample*> candidates_;
  std::vector<Column> columns_;          // the tree's dimensions, at most 64: ranges first
  std::size_t ranges_ = 0;               // columns_ of kind Range
  bool scaledRanges_ = false;            // some range column divides its difference
  std::vector<std::size_t> treeOrder_;   // positions, grouped by leaf
  // The candidates' values in tree order, one row of width_ each, where the blocks cannot
  // hold them: the leaves are measured from contiguous memory rather than from samples
  // spread over the heap.
  std::vector<double> rows_;
  std::size_t width_ = 0;
  vekCandidateBlocks blocks_;
  std::vector<Node> nodes_;
  // Per node: the least present value of each range dimension, then the greatest (padded
  // with zeros to whole lanes); and the codes held in each code dimension.
  std::size_t rangeStride_ = 0;
  std::vector<double> boxes_;
  std::vector<std::int64_t> missingLanes_;  // per node and range dimension: -1 where missing
  std::vector<std::uint64_t> codes_;
  double power_;
};
