#include "learn/vekNeighbourIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <typeinfo>

#include "distance/vekContinuousDistance.h"
#include "distance/vekLanes.h"

namespace {

// Candidates per leaf: enough that a leaf's measuring outweighs its bound.
constexpr std::size_t leafSize = 24;

// A node is skipped only when its bound exceeds the k-th term sum by this share: far above
// the rounding of any sum of the metric, so that the skipped candidates are certainly
// farther than the k-th, not just equally far.
constexpr double pruneMargin = 1e-9;

constexpr std::size_t maxDimensions = 64;

// A search stops bounding nodes once, after at least this many bounds with a full list, the
// pruned nodes have spared fewer candidates than bounds were computed (a bound costs about
// as much as measuring a candidate; where bounds pay they spare thousands).
constexpr std::size_t boundTrial = 256;

std::uint64_t codeBit(double v) { return std::uint64_t{1} << static_cast<int>(v); }

std::size_t commonWidth(const std::vector<const vekExample*>& candidates) {
  std::size_t width = candidates.empty() ? 0 : candidates.front()->sample.size();
  for (const vekExample* c : candidates) width = std::min(width, c->sample.size());
  return width;
}

std::vector<const double*> valueArrays(const std::vector<const vekExample*>& candidates) {
  std::vector<const double*> arrays;
  arrays.reserve(candidates.size());
  for (const vekExample* c : candidates) arrays.push_back(c->sample.data());
  return arrays;
}

}  // namespace

vekNeighbourIndex::vekNeighbourIndex(const vekMetric& metric, std::vector<const vekExample*> candidates)
    : metric_(metric),
      candidates_(std::move(candidates)),
      width_(commonWidth(candidates_)),
      blocks_(metric, width_, valueArrays(candidates_)),
      power_(metric.getPower()) {
  for (const vekMetricColumn& column : metric.getColumns()) addColumn(column, width_);
  // Ranges first: the bound sums them in one tight loop.
  std::stable_partition(columns_.begin(), columns_.end(), [](const Column& c) { return c.kind == Kind::Range; });
  ranges_ = static_cast<std::size_t>(
      std::count_if(columns_.begin(), columns_.end(), [](const Column& c) { return c.kind == Kind::Range; }));
  rangeStride_ = (ranges_ + vekLanes::count - 1) / vekLanes::count * vekLanes::count;
  scaledRanges_ = std::any_of(columns_.begin(), columns_.end(), [](const Column& c) { return c.divisor != 1 || c.cap != HUGE_VAL; });
  const std::size_t dims = columns_.size();
  const std::size_t n = candidates_.size();
  std::vector<double> keys(n * dims);
  for (std::size_t p = 0; p < n; ++p)
    for (std::size_t d = 0; d < dims; ++d) keys[d * n + p] = candidates_[p]->sample[columns_[d].feature];
  for (std::size_t p = 0; p < candidates_.size(); ++p) treeOrder_.push_back(p);
  if (!treeOrder_.empty()) build(0, treeOrder_.size(), keys);
  layOutLeaves();
}

void vekNeighbourIndex::addColumn(const vekMetricColumn& column, std::size_t width) {
  const auto feature = static_cast<std::size_t>(column.feature);
  // A column of no weight adds nothing to any distance; one whose width overflows is no
  // dimension either (its terms are taken on halves of the values).
  if (columns_.size() == maxDimensions || feature >= width || !(column.weight > 0)) return;
  const auto* continuous = dynamic_cast<const vekContinuousDistance1*>(column.distance.get());
  if (continuous && continuous->widthOverflows()) return;
  const double range = continuous ? continuous->getMaximum() - continuous->getMinimum() : 0;
  const bool ranged = continuous && !std::isnan(range);
  const std::type_info& type = typeid(*column.distance);
  const bool constantWhenMissing = type == typeid(vekContinuousDistance1) || type == typeid(vekContinuousDistance3);
  const bool coded = !ranged && std::all_of(candidates_.begin(), candidates_.end(), [&](const vekExample* c) {
    return vekCandidateBlocks::isCodeOrMissing(c->sample[feature]);
  });
  if (!ranged && !coded) return;
  Column made{feature, column.weight, column.distance.get(), ranged ? Kind::Range : Kind::Codes,
              ranged && constantWhenMissing, 1.0, HUGE_VAL};
  if (ranged && continuous->isNormalized()) {
    made.divisor = continuous->quotientDivisor();
    made.cap = 1.0;
  }
  columns_.push_back(made);
}

// The leaves' candidates go into the blocks chunk by chunk; where the blocks cannot take
// the metric, into rows_.
void vekNeighbourIndex::layOutLeaves() {
  if (!blocks_.isUsable()) {
    rows_.reserve(candidates_.size() * width_);
    for (std::size_t p : treeOrder_) {
      const double* values = candidates_[p]->sample.data();
      rows_.insert(rows_.end(), values, values + width_);
    }
    return;
  }
  std::size_t chunks = 0;
  for (const Node& node : nodes_)
    if (node.left < 0) chunks += (node.end - node.begin + vekCandidateBlocks::lanes - 1) / vekCandidateBlocks::lanes;
  blocks_.reserve(chunks);
  std::vector<const double*> chunk;
  for (Node& node : nodes_) {
    if (node.left >= 0) continue;
    for (std::size_t first = node.begin; first < node.end; first += vekCandidateBlocks::lanes) {
      const std::size_t count = std::min(vekCandidateBlocks::lanes, node.end - first);
      chunk.clear();
      for (std::size_t i = first; i < first + count; ++i) chunk.push_back(candidates_[treeOrder_[i]]->sample.data());
      const std::size_t id = blocks_.addChunk(chunk.data(), count);
      if (first == node.begin) node.firstChunk = id;
    }
  }
}

const double* vekNeighbourIndex::row(std::size_t i) const {
  return rows_.empty() ? candidates_[treeOrder_[i]]->sample.data() : &rows_[i * width_];
}

double vekNeighbourIndex::raise(double d) const {
  return vekLanes::withPower(power_, [&](const auto& power) { return power.raise(d); });
}

double vekNeighbourIndex::term(const Column& column, double candidate, double target) const {
  return column.weight * raise(column.distance->distance(candidate, target));
}

int vekNeighbourIndex::build(std::size_t begin, std::size_t end, const std::vector<double>& keys) {
  const int id = static_cast<int>(nodes_.size());
  nodes_.push_back({begin, end});
  const std::size_t dims = columns_.size();
  std::vector<double> low(dims, HUGE_VAL), high(dims, -HUGE_VAL);
  std::vector<std::uint64_t> codes(dims, 0);
  std::uint64_t missing = 0;
  const std::size_t n = treeOrder_.size();
  const std::size_t* order = treeOrder_.data();
  for (std::size_t d = 0; d < dims; ++d) {
    const double* column = &keys[d * n];
    bool anyMissing = false;
    double least = HUGE_VAL, greatest = -HUGE_VAL;
    for (std::size_t i = begin; i < end; ++i) {
      const double v = column[order[i]];
      anyMissing = anyMissing || vekValue::isMissing(v);
      // A missing value fails both comparisons.
      least = v < least ? v : least;
      greatest = v > greatest ? v : greatest;
    }
    low[d] = least;
    high[d] = greatest;
    if (anyMissing) missing |= std::uint64_t{1} << d;
    if (d >= ranges_)
      for (std::size_t i = begin; i < end; ++i)
        if (const double v = column[order[i]]; !vekValue::isMissing(v)) codes[d] |= codeBit(v);
  }
  const std::size_t at = boxes_.size();
  boxes_.resize(at + 2 * rangeStride_, 0.0);
  std::copy(low.begin(), low.begin() + static_cast<std::ptrdiff_t>(ranges_), boxes_.begin() + static_cast<std::ptrdiff_t>(at));
  std::copy(high.begin(), high.begin() + static_cast<std::ptrdiff_t>(ranges_),
            boxes_.begin() + static_cast<std::ptrdiff_t>(at + rangeStride_));
  codes_.insert(codes_.end(), codes.begin() + static_cast<std::ptrdiff_t>(ranges_), codes.end());
  nodes_[static_cast<std::size_t>(id)].missing = missing;
  missingLanes_.resize(missingLanes_.size() + rangeStride_, 0);
  std::int64_t* missingLanes = missingLanes_.data() + missingLanes_.size() - rangeStride_;
  for (std::size_t d = 0; d < ranges_; ++d) {
    if (missing >> d & 1) missingLanes[d] = -1;
    if (!(low[d] <= high[d])) nodes_[static_cast<std::size_t>(id)].absent |= std::uint64_t{1} << d;
  }
  // The dimension along which the node's values lie farthest apart under the metric.
  int widest = -1;
  double widestTerm = 0;
  for (std::size_t d = 0; d < dims; ++d) {
    const Column& column = columns_[d];
    double spread = 0;
    if (low[d] < high[d]) spread = term(column, low[d], high[d]);
    // Missing and present values apart are a spread too.
    if ((missing >> d & 1) && low[d] <= high[d]) spread = std::max(spread, column.weight);
    if (spread > widestTerm) {
      widestTerm = spread;
      widest = static_cast<int>(d);
    }
  }
  if (end - begin <= leafSize || widest < 0) return id;
  const auto dimension = static_cast<std::size_t>(widest);
  // The column's value of a candidate as the tree sorts it: missing values last.
  const auto sortKey = [&](std::size_t position) {
    const double v = keys[dimension * n + position];
    return vekValue::isMissing(v) ? HUGE_VAL : v;
  };
  const auto first = treeOrder_.begin() + static_cast<std::ptrdiff_t>(begin);
  const auto last = treeOrder_.begin() + static_cast<std::ptrdiff_t>(end);
  auto middle = first + static_cast<std::ptrdiff_t>((end - begin) / 2);
  std::nth_element(first, middle, last, [&](std::size_t a, std::size_t b) { return sortKey(a) < sortKey(b); });
  // Equal keys stay on one side, so that each side holds fewer values of the dimension.
  const double key = sortKey(*middle);
  middle = std::partition(first, last, [&](std::size_t p) { return sortKey(p) < key; });
  if (middle == first) middle = std::partition(first, last, [&](std::size_t p) { return !(key < sortKey(p)); });
  if (middle == first || middle == last) return id;
  const auto split = begin + static_cast<std::size_t>(middle - first);
  const int left = build(begin, split, keys);
  const int right = build(split, end, keys);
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
    if (index.blocks_.isUsable()) index.blocks_.prepare(values_, blockTarget_);
    const std::size_t dims = index.columns_.size();
    missingTerm_.resize(dims);
    zeroCodes_.resize(dims);
    sharedTerm_.resize(dims);
    codeTerms_.resize((dims - index.ranges_) * maxDimensions);
    targetValues_.assign(index.rangeStride_, 0.0);
    rangeWeights_.assign(index.rangeStride_, 0.0);
    rangeReciprocals_.assign(index.rangeStride_, 1.0);
    rangeCaps_.assign(index.rangeStride_, HUGE_VAL);
    rangeMissingTerms_.assign(index.rangeStride_, HUGE_VAL);
    presentTerm_.resize(dims);
    const std::uint64_t* rootCodes = index.nodes_.empty() ? nullptr : index.codes_.data();
    for (std::size_t d = 0; d < dims; ++d) {
      const Column& column = index.columns_[d];
      const double t = target.sample[column.feature];
      missingTerm_[d] = index.term(column, getMissingValue(), t);
      if (column.kind == Kind::Range) {
        targetValues_[d] = t;
        rangeWeights_[d] = column.weight;
        // Rounded down, so that the bound's quotient is at most the metric's: a lower
        // bound prunes no candidate the metric's own quotient would keep.
        rangeReciprocals_[d] = column.divisor == 1 ? 1.0 : std::nextafter(1.0 / column.divisor, 0.0);
        rangeCaps_[d] = column.cap;
        rangeMissingTerms_[d] = missingTerm_[d];
        if (vekValue::isMissing(t)) {
          targetMissing_ = true;
          // The term of a present value at a missing target is the same for every value, or
          // unknown here (0 bounds it).
          presentTerm_[d] = column.sameForEveryValue ? index.term(column, 0.0, t) : 0.0;
        }
        continue;
      }
      // The codes at no distance, and the one term all others share if they do (as under
      // the overlay distance), spare the bound a walk through the node's codes.
      std::uint64_t zero = 0;
      bool shared = true;
      double other = HUGE_VAL;
      for (std::uint64_t bits = rootCodes ? rootCodes[d - index.ranges_] : 0; bits; bits &= bits - 1) {
        const int c = std::countr_zero(bits);
        const double term = index.term(column, c, t);
        codeTerms_[(d - index.ranges_) * maxDimensions + static_cast<std::size_t>(c)] = term;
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
      if (index_.blocks_.isUsable())
        measureChunks(node);
      else
        for (std::size_t i = node.begin; i < node.end; ++i) measure(i);
      return;
    }
    if (!bounding_) {
      visit(node.left);
      visit(node.right);
      return;
    }
    const double leftBound = bound(node.left), rightBound = bound(node.right);
    const bool leftFirst = leftBound <= rightBound;
    const int nearer = leftFirst ? node.left : node.right, farther = leftFirst ? node.right : node.left;
    const double nearerBound = leftFirst ? leftBound : rightBound, fartherBound = leftFirst ? rightBound : leftBound;
    if (isFull()) boundsTried_ += 2;
    if (!isBeyond(nearerBound))
      visit(nearer);
    else
      spared_ += size(nearer);
    if (!isBeyond(fartherBound))
      visit(farther);
    else
      spared_ += size(farther);
    // Where the bounds prune next to nothing (many dimensions, little structure) they cost
    // more than they spare: the rest of the search measures every leaf. Skipping a bound
    // skips no candidate, so the neighbours found are the same.
    if (boundsTried_ >= boundTrial && spared_ < boundsTried_) bounding_ = false;
  }

  std::size_t size(int id) const {
    const Node& node = index_.nodes_[static_cast<std::size_t>(id)];
    return node.end - node.begin;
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

  bool isFull() const { return best_.size() >= capacity_; }

  // The term sum beyond which a candidate is certainly farther than the k-th found.
  double sumLimit() const {
    if (!isFull()) return HUGE_VAL;
    const double last = best_.back().distance;
    return index_.raise(last + last * pruneMargin);
  }

  void offer(const Found& found) {
    if (isFull() && !precedes(found, best_.back())) return;
    best_.insert(std::upper_bound(best_.begin(), best_.end(), found, precedes), found);
    if (best_.size() > capacity_) best_.pop_back();
  }

  // The candidate at place i of the tree order, measured one by one.
  void measure(std::size_t i) {
    const std::size_t position = index_.treeOrder_[i];
    if (position == skip_) return;
    const double* candidate = index_.row(i);
    double d;
    if (isFull() && mayAbandon_) {
      const double last = best_.back().distance;
      d = index_.metric_.distanceWithin(candidate, values_, last + last * pruneMargin);
    } else {
      d = index_.metric_.distance(candidate, values_);
    }
    offer({d, position});
  }

  // A leaf's candidates, a chunk of the blocks at a time.
  void measureChunks(const Node& node) {
    double sums[vekCandidateBlocks::lanes];
    std::size_t chunk = node.firstChunk;
    for (std::size_t first = node.begin; first < node.end; first += vekCandidateBlocks::lanes, ++chunk) {
      const double limit = sumLimit();
      if (!index_.blocks_.sum(blockTarget_, chunk, limit, sums)) continue;
      const std::size_t count = std::min(vekCandidateBlocks::lanes, node.end - first);
      for (std::size_t c = 0; c < count; ++c) {
        if (sums[c] > limit) continue;
        if (std::isnan(sums[c])) {
          measure(first + c);
          continue;
        }
        const std::size_t position = index_.treeOrder_[first + c];
        if (position != skip_) offer({index_.blocks_.root(sums[c]), position});
      }
    }
  }

  // The sum of the least term of every dimension over the node's candidates.
  double bound(int id) const {
    return vekLanes::withPower(index_.power_, [&](const auto& power) { return bound(id, power); });
  }

  template <class Power>
  double bound(int id, const Power& power) const {
    const Node& node = index_.nodes_[static_cast<std::size_t>(id)];
    const std::size_t dims = index_.columns_.size(), ranges = index_.ranges_, stride = index_.rangeStride_;
    const double* low = index_.boxes_.data() + static_cast<std::size_t>(id) * 2 * stride;
    const double* high = low + stride;
    double sum = 0;
    if (!targetMissing_ && (node.absent & rangeMask()) == 0) {
      // The common case: a present value of the target, present values in every range.
      const bool missing = (node.missing & rangeMask()) != 0;
      const std::int64_t* missingLanes = index_.missingLanes_.data() + static_cast<std::size_t>(id) * stride;
      sum = index_.scaledRanges_ ? rangeSum<true>(low, high, missing ? missingLanes : nullptr, power)
                                 : rangeSum<false>(low, high, missing ? missingLanes : nullptr, power);
    } else {
      for (std::size_t d = 0; d < ranges; ++d)
        sum += rangeLeast(index_.columns_[d], d, low[d], high[d], node.missing, power);
    }
    const std::uint64_t* codes = index_.codes_.data() + static_cast<std::size_t>(id) * (dims - ranges);
    for (std::size_t d = ranges; d < dims; ++d) {
      double least = HUGE_VAL;
      const std::uint64_t held = codes[d - ranges];
      if (held & zeroCodes_[d]) {
        least = 0;
      } else if (sharedTerm_[d] >= 0) {
        if (held) least = sharedTerm_[d];
      } else {
        for (std::uint64_t bits = held; bits; bits &= bits - 1)
          least = std::min(least, codeTerms_[(d - ranges) * maxDimensions + static_cast<std::size_t>(std::countr_zero(bits))]);
      }
      if (node.missing >> d & 1) least = std::min(least, missingTerm_[d]);
      if (least != HUGE_VAL) sum += least;
    }
    return sum;
  }

  // The least terms of the range dimensions summed over lanes of dimensions, for a node
  // with present values in each, and missing ones where its missing lanes say (none: no
  // missing values).
  template <bool Scaled, class Power>
  double rangeSum(const double* low, const double* high, const std::int64_t* missingLanes, const Power& power) const {
    using vekLanes::Doubles;
    Doubles sum = {};
    for (std::size_t d = 0; d < index_.rangeStride_; d += vekLanes::count) {
      const Doubles t = vekLanes::load(&targetValues_[d]);
      Doubles gap = vekLanes::positivePart(vekLanes::load(low + d) - t) + vekLanes::positivePart(t - vekLanes::load(high + d));
      if (Scaled) gap = vekLanes::minimum(gap * vekLanes::load(&rangeReciprocals_[d]), vekLanes::load(&rangeCaps_[d]));
      Doubles least = vekLanes::load(&rangeWeights_[d]) * power.raise(gap);
      if (missingLanes) {
        const vekLanes::Bits missing = vekLanes::loadBits(missingLanes + d);
        least = vekLanes::minimum(least, vekLanes::choose(missing, vekLanes::load(&rangeMissingTerms_[d]), vekLanes::all(HUGE_VAL)));
      }
      sum += least;
    }
    return vekLanes::total(sum);
  }

  std::uint64_t rangeMask() const {
    return index_.ranges_ >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << index_.ranges_) - 1;
  }

  // The least term of a range dimension over a node holding present values in [low, high]
  // (none when low > high) and missing values when its bit is set.
  template <class Power>
  double rangeLeast(const Column& column, std::size_t d, double low, double high, std::uint64_t missing,
                    const Power& power) const {
    const double t = targetValues_[d];
    double least = HUGE_VAL;
    if (low <= high) {
      if (vekValue::isMissing(t)) {
        least = presentTerm_[d];
      } else {
        const double gap = std::max(std::max(low - t, t - high), 0.0) / column.divisor;
        least = column.weight * power.raise(gap > column.cap ? column.cap : gap);
      }
    }
    if (missing >> d & 1) least = std::min(least, missingTerm_[d]);
    return least == HUGE_VAL ? 0.0 : least;
  }

  bool isBeyond(double bound) const { return bound > sumLimit(); }

  const vekNeighbourIndex& index_;
  const double* values_;
  std::size_t capacity_;
  std::size_t skip_;
  bool mayAbandon_;
  bool targetMissing_ = false;  // in some range dimension
  bool bounding_ = true;        // nodes are bounded (and pruned)
  std::size_t boundsTried_ = 0;  // once the list is full
  std::size_t spared_ = 0;       // candidates in the nodes pruned
  vekCandidateBlocks::Target blockTarget_;
  std::vector<double> targetValues_;      // per range dimension, padded to whole lanes
  std::vector<double> rangeWeights_;      // likewise
  std::vector<double> rangeReciprocals_;  // likewise, at most 1 / divisor (1 in the padding)
  std::vector<double> rangeCaps_;         // likewise (infinite in the padding)
  std::vector<double> rangeMissingTerms_; // likewise (infinite in the padding)
  std::vector<double> missingTerm_;
  std::vector<double> presentTerm_;       // per range dimension at a missing target
  std::vector<double> codeTerms_;         // per code dimension and code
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
