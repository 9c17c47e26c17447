#include "learn/vekNeighbourIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <typeinfo>

#include "distance/vekContinuousDistance.h"

namespace {

// Candidates per leaf: enough that a leaf's measuring outweighs its bound.
constexpr std::size_t leafSize = 24;

// A node is skipped only when its bound exceeds the k-th term sum by this share: far above
// the rounding of any sum of the metric, so that the skipped candidates are certainly
// farther than the k-th, not just equally far.
constexpr double pruneMargin = 1e-9;

constexpr std::size_t maxDimensions = 64;
constexpr double codeLimit = 64;

bool isCodeOrMissing(double v) {
  return vekValue::isMissing(v) || (v >= 0 && v < codeLimit && v == static_cast<double>(static_cast<int>(v)));
}

std::uint64_t codeBit(double v) { return std::uint64_t{1} << static_cast<int>(v); }

}  // namespace

vekNeighbourIndex::vekNeighbourIndex(const vekMetric& metric, std::vector<const vekExample*> candidates)
    : metric_(metric), candidates_(std::move(candidates)), power_(metric.getPower()) {
  std::size_t width = candidates_.empty() ? 0 : candidates_.front()->sample.size();
  for (const vekExample* c : candidates_) width = std::min(width, c->sample.size());
  for (const vekMetricColumn& column : metric.getColumns()) {
    const auto feature = static_cast<std::size_t>(column.feature);
    if (columns_.size() == maxDimensions || feature >= width || !(column.weight >= 0)) continue;
    const auto* continuous = dynamic_cast<const vekContinuousDistance1*>(column.distance.get());
    const bool ranged = continuous && !std::isnan(continuous->getMaximum() - continuous->getMinimum());
    const std::type_info& type = typeid(*column.distance);
    const bool constantWhenMissing = type == typeid(vekContinuousDistance1) || type == typeid(vekContinuousDistance3);
    const bool coded = !ranged && std::all_of(candidates_.begin(), candidates_.end(), [&](const vekExample* c) {
      return isCodeOrMissing(c->sample[feature]);
    });
    if (ranged || coded)
      columns_.push_back({feature, column.weight, column.distance.get(), ranged ? Kind::Range : Kind::Codes,
                          ranged && constantWhenMissing});
  }
  for (std::size_t p = 0; p < candidates_.size(); ++p) treeOrder_.push_back(p);
  if (!treeOrder_.empty()) build(0, treeOrder_.size());
  width_ = width;
  rows_.reserve(candidates_.size() * width_);
  for (std::size_t p : treeOrder_) {
    const double* values = candidates_[p]->sample.data();
    rows_.insert(rows_.end(), values, values + width_);
  }
}

double vekNeighbourIndex::raise(double d) const {
  if (power_ == 2.0) return d * d;
  if (power_ == 1.0) return d;
  return std::pow(d, power_);
}

double vekNeighbourIndex::term(const Column& column, double candidate, double target) const {
  return column.weight * raise(column.distance->distance(candidate, target));
}

double vekNeighbourIndex::sortKey(std::size_t position, std::size_t dimension) const {
  const double v = candidates_[position]->sample[columns_[dimension].feature];
  return vekValue::isMissing(v) ? HUGE_VAL : v;
}

int vekNeighbourIndex::build(std::size_t begin, std::size_t end) {
  const int id = static_cast<int>(nodes_.size());
  nodes_.push_back({begin, end});
  const std::size_t dims = columns_.size();
  const std::size_t at = static_cast<std::size_t>(id) * dims;
  low_.resize(at + dims, HUGE_VAL);
  high_.resize(at + dims, -HUGE_VAL);
  codes_.resize(at + dims, 0);
  std::uint64_t missing = 0;
  // What the node holds per dimension, and the dimension along which its values lie
  // farthest apart under the metric.
  int widest = -1;
  double widestTerm = 0;
  for (std::size_t d = 0; d < dims; ++d) {
    const Column& column = columns_[d];
    for (std::size_t i = begin; i < end; ++i) {
      const double v = candidates_[treeOrder_[i]]->sample[column.feature];
      if (vekValue::isMissing(v)) {
        missing |= std::uint64_t{1} << d;
        continue;
      }
      low_[at + d] = std::min(low_[at + d], v);
      high_[at + d] = std::max(high_[at + d], v);
      if (column.kind == Kind::Codes) codes_[at + d] |= codeBit(v);
    }
    double spread = 0;
    if (low_[at + d] < high_[at + d]) spread = term(column, low_[at + d], high_[at + d]);
    // Missing and present values apart are a spread too.
    if ((missing >> d & 1) && low_[at + d] <= high_[at + d]) spread = std::max(spread, column.weight);
    if (spread > widestTerm) {
      widestTerm = spread;
      widest = static_cast<int>(d);
    }
  }
  nodes_[static_cast<std::size_t>(id)].missing = missing;
  if (end - begin <= leafSize || widest < 0) return id;
  const auto dimension = static_cast<std::size_t>(widest);
  const auto first = treeOrder_.begin() + static_cast<std::ptrdiff_t>(begin);
  const auto last = treeOrder_.begin() + static_cast<std::ptrdiff_t>(end);
  auto middle = first + static_cast<std::ptrdiff_t>((end - begin) / 2);
  const auto byKey = [&](std::size_t a, std::size_t b) { return sortKey(a, dimension) < sortKey(b, dimension); };
  std::nth_element(first, middle, last, byKey);
  // Equal keys stay on one side, so that each side holds fewer values of the dimension.
  const double key = sortKey(*middle, dimension);
  middle = std::partition(first, last, [&](std::size_t p) { return sortKey(p, dimension) < key; });
  if (middle == first) middle = std::partition(first, last, [&](std::size_t p) { return !(key < sortKey(p, dimension)); });
  if (middle == first || middle == last) return id;
  const auto split = begin + static_cast<std::size_t>(middle - first);
  const int left = build(begin, split);
  const int right = build(split, end);
  nodes_[static_cast<std::size_t>(id)].left = left;
  nodes_[static_cast<std::size_t>(id)].right = right;
  return id;
}

// One search: the least terms of the target's columns, and the best candidates so far,
// ordered by distance and then position, which is the order the plain loop's list keeps.
class vekNeighbourIndex::Search {
 public:
  Search(const vekNeighbourIndex& index, const vekExample& target, std::size_t capacity, std::size_t skip)
      : index_(index), values_(target.sample.data()), capacity_(capacity), skip_(skip),
        mayAbandon_(!index.metric_.isIgnoreMissing()) {
    best_.reserve(capacity + 1);
    const std::size_t dims = index.columns_.size();
    missingTerm_.resize(dims);
    zeroCodes_.resize(dims);
    sharedTerm_.resize(dims);
    codeTerms_.resize(dims * maxDimensions);
    targetValues_.resize(dims);
    const std::uint64_t* rootCodes = index.codes_.data();
    for (std::size_t d = 0; d < dims; ++d) {
      const Column& column = index.columns_[d];
      const double t = target.sample[column.feature];
      targetValues_[d] = t;
      missingTerm_[d] = index.term(column, getMissingValue(), t);
      if (column.kind != Kind::Codes) continue;
      // The codes at no distance, and the one term all others share if they do (as under
      // the overlay distance), spare the bound a walk through the node's codes.
      std::uint64_t zero = 0;
      bool shared = true;
      double other = HUGE_VAL;
      for (std::uint64_t bits = rootCodes[d]; bits; bits &= bits - 1) {
        const int c = std::countr_zero(bits);
        const double term = index.term(column, c, t);
        codeTerms_[d * maxDimensions + static_cast<std::size_t>(c)] = term;
        if (term == 0) {
          zero |= std::uint64_t{1} << c;
        } else {
          shared = shared && (other == HUGE_VAL || other == term);
          other = term;
        }
      }
      zeroCodes_[d] = zero;
      sharedTerm_[d] = shared ? other : -1;
    }
  }

  void visit(int id) {
    const Node& node = index_.nodes_[static_cast<std::size_t>(id)];
    if (node.left < 0) {
      for (std::size_t i = node.begin; i < node.end; ++i) measure(i);
      return;
    }
    const double leftBound = bound(node.left), rightBound = bound(node.right);
    const bool leftFirst = leftBound <= rightBound;
    const int nearer = leftFirst ? node.left : node.right, farther = leftFirst ? node.right : node.left;
    const double nearerBound = leftFirst ? leftBound : rightBound, fartherBound = leftFirst ? rightBound : leftBound;
    if (!isBeyond(nearerBound)) visit(nearer);
    if (!isBeyond(fartherBound)) visit(farther);
  }

  // The candidate at place i of the tree order.
  void measure(std::size_t i) {
    const std::size_t position = index_.treeOrder_[i];
    if (position == skip_) return;
    const double* candidate = &index_.rows_[i * index_.width_];
    const bool full = best_.size() >= capacity_;
    double d;
    if (full && mayAbandon_) {
      const double last = best_.back().distance;
      d = index_.metric_.distanceWithin(candidate, values_, last + last * 1e-9);
    } else {
      d = index_.metric_.distance(candidate, values_);
    }
    const Found found{d, position};
    if (full && !precedes(found, best_.back())) return;
    best_.insert(std::upper_bound(best_.begin(), best_.end(), found, precedes), found);
    if (best_.size() > capacity_) best_.pop_back();
  }

  // The found candidates in the order the plain loop would have offered them.
  const std::vector<Found>& inOfferOrder() {
    std::sort(best_.begin(), best_.end(), [](const Found& a, const Found& b) { return a.position < b.position; });
    return best_;
  }

 private:
  static bool precedes(const Found& a, const Found& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.position < b.position);
  }

  // The sum of the least term of every dimension over the node's candidates.
  double bound(int id) const {
    const Node& node = index_.nodes_[static_cast<std::size_t>(id)];
    const std::size_t dims = index_.columns_.size();
    const std::size_t at = static_cast<std::size_t>(id) * dims;
    double sum = 0;
    for (std::size_t d = 0; d < dims; ++d) {
      const Column& column = index_.columns_[d];
      double least = HUGE_VAL;
      if (column.kind == Kind::Range) {
        const double t = targetValues_[d], low = index_.low_[at + d], high = index_.high_[at + d];
        if (vekValue::isMissing(t)) {
          // The term of a present value at a missing target is the same for every value, or
          // unknown here (0 bounds it).
          if (!column.sameForEveryValue) continue;
          if (low <= high) least = index_.term(column, low, t);
        } else if (low <= high) {
          least = t < low ? index_.term(column, low, t) : t > high ? index_.term(column, high, t) : 0.0;
        }
      } else {
        const std::uint64_t codes = index_.codes_[at + d];
        if (codes & zeroCodes_[d]) {
          least = 0;
        } else if (sharedTerm_[d] >= 0) {
          if (codes) least = sharedTerm_[d];
        } else {
          for (std::uint64_t bits = codes; bits; bits &= bits - 1)
            least = std::min(least, codeTerms_[d * maxDimensions + static_cast<std::size_t>(std::countr_zero(bits))]);
        }
      }
      if (node.missing >> d & 1) least = std::min(least, missingTerm_[d]);
      if (least != HUGE_VAL) sum += least;
    }
    return sum;
  }

  bool isBeyond(double bound) const {
    if (best_.size() < capacity_) return false;
    const double limit = index_.raise(best_.back().distance);
    return bound > limit + limit * pruneMargin;
  }

  const vekNeighbourIndex& index_;
  const double* values_;
  std::size_t capacity_;
  std::size_t skip_;
  bool mayAbandon_;
  std::vector<double> targetValues_;
  std::vector<double> missingTerm_;
  std::vector<double> codeTerms_;
  std::vector<std::uint64_t> zeroCodes_;  // per dimension: the codes whose term is 0
  std::vector<double> sharedTerm_;        // per dimension: the term of every other code, or -1
  std::vector<Found> best_;
};

void vekNeighbourIndex::findNeighbours(const vekExample& target, vekNeighbourList& list, std::size_t skip) const {
  if (list.getCapacity() <= 0) return;
  Search search(*this, target, static_cast<std::size_t>(list.getCapacity()), skip);
  if (!nodes_.empty()) search.visit(0);
  for (const Found& found : search.inOfferOrder()) list.offer(*candidates_[found.position], found.distance);
}
