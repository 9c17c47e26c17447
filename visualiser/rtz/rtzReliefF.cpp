/*
 * Computes ReliefF attribute weights in one run: copy the set, flatten it into per-item and
 * per-attribute caches, find each labelled item's nearest neighbours per label, and sum what those
 * neighbours say about each attribute. The caches are filled on the calling thread and then only
 * read by the workers, which is why the search needs no locks around them. Workers write to
 * separate rows of changes, and the final sum, the noise removal and the mapping follow in that
 * order. The calc functions answer from the stored set and share the value-difference tables with
 * the run.
 */
#include "visualiser/rtz/rtzReliefF.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <mutex>
#include <numeric>
#include <stdexcept>

#include "learn/vekParallel.h"

// k is kept at 1 or more: it divides every contribution, and with 0 an empty neighbour list would
// count as full and its last element would be read.
rtzReliefF::rtzReliefF(int nominalDistanceMode, int distanceMode, int weightMode, double border, unsigned k)
    : params_{nominalDistanceMode, distanceMode, weightMode, border, k == 0 ? 1 : k} {}

rtzReliefF::rtzReliefF(const rtzReliefFParams& params)
    : rtzReliefF(params.nominalDistanceMode, params.distanceMode, params.weightMode, params.border, params.k) {}

void rtzReliefF::setParams(int nominalDistanceMode, int distanceMode, int weightMode, double border, unsigned k) {
  params_ = {nominalDistanceMode, distanceMode, weightMode, border, k == 0 ? 1 : k};
  cancel_ = false;
  progress_ = 0;
  m_ = L_ = F_ = 0;
  set_.clear();
  attributes_.clear();
}

// The set is replaced before the run, so the calc functions answer for the new set even when the
// run is cancelled.
bool rtzReliefF::calcWeights(const rtzVectorTS& set, std::vector<double>& weights) {
  set_ = set;
  std::vector<double> result;
  if (!run(result)) return false;
  weights = std::move(result);
  return true;
}

// labelOf_ must be complete before the attributes are prepared, since they count values per label,
// and kinds_ must be filled before orderForAbandon, which already computes differences.
void rtzReliefF::prepare() {
  m_ = set_.getItemCount();
  F_ = set_.getItemSize();
  L_ = set_.getLabelRange();
  values_.resize(m_ * F_);
  labelOf_.assign(m_, none);
  unknowns_.assign(m_, 0);
  labelCounts_.assign(L_, 0.0);
  labelledCount_ = 0;
  for (std::size_t n = 0; n < m_; ++n) {
    const rtzItem& item = set_.getItem(n);
    std::copy(item.begin(), item.end(), values_.begin() + static_cast<std::ptrdiff_t>(n * F_));
    unknowns_[n] = static_cast<unsigned>(std::count_if(item.begin(), item.end(), rtzIsUnknownValue));
    const rtzLabel label = set_.getLabel(n);
    if (rtzIsUnknownLabel(label)) continue;
    labelOf_[n] = label;
    labelCounts_[label] += 1.0;
    ++labelledCount_;
  }
  // Clearing first destroys the value-difference tables of the previous set; a resize alone would
  // keep them and mvdmOf would return them again.
  attributes_.clear();
  attributes_.resize(F_);
  kinds_.resize(F_);
  for (std::size_t f = 0; f < F_; ++f) {
    prepareAttribute(f);
    kinds_[f] = attributes_[f].kind;
  }
  orderForAbandon();
}

void rtzReliefF::prepareAttribute(std::size_t f) {
  Attribute& attribute = attributes_[f];
  attribute.nominal = set_.isNominal(f);
  if (!attribute.nominal) return;
  attribute.kind = params_.nominalDistanceMode == 0 ? Kind::Overlay
                   : params_.nominalDistanceMode == 1 ? Kind::MVDM
                                                      : Kind::Fixed;
  std::map<double, std::size_t> known;
  attribute.valueOf.assign(m_, none);
  for (std::size_t n = 0; n < m_; ++n) {
    const double v = values_[n * F_ + f];
    if (rtzIsUnknownValue(v)) continue;
    // Values are numbered in order of first appearance, as the size is taken before the insertion:
    // 3, 7, 3 become 0, 1, 0.
    const std::size_t value = known.try_emplace(v, known.size()).first->second;
    attribute.valueOf[n] = value;
    if (attribute.valueLabelCounts.size() < (value + 1) * L_) attribute.valueLabelCounts.resize((value + 1) * L_, 0.0);
    if (labelOf_[n] != none) attribute.valueLabelCounts[value * L_ + labelOf_[n]] += 1.0;
  }
  // Starts at 1 and subtracts the chance that both classes show the same value. With P = 0.5 and
  // 0.5 in one class and 1 and 0 in the other, 1 - 0.5 - 0 leaves 0.5.
  attribute.bothUnknown.assign(L_ * L_, 1.0);
  for (std::size_t c1 = 0; c1 < L_; ++c1)
    for (std::size_t c2 = 0; c2 < L_; ++c2)
      for (std::size_t v = 0; v < known.size(); ++v)
        attribute.bothUnknown[c1 * L_ + c2] -= probability(attribute, v, c1) * probability(attribute, v, c2);
  if (params_.nominalDistanceMode == 1) {
    rtzMVDMDistance& table = mvdmOf(f);
    // The row of each item's value is looked up once here, so the distance loop needs no search by
    // value.
    attribute.mvdmRow.resize(m_);
    for (std::size_t n = 0; n < m_; ++n) attribute.mvdmRow[n] = table.indexOf(values_[n * F_ + f]);
  }
}

rtzMVDMDistance& rtzReliefF::mvdmOf(std::size_t f) {
  Attribute& attribute = attributes_[f];
  // Built on first use, by a run or by calcMVDMDistance, and kept until attributes_ is cleared.
  if (!attribute.mvdm) attribute.mvdm = std::make_unique<rtzMVDMDistance>(f, set_, 1.0);
  return *attribute.mvdm;
}

double rtzReliefF::probability(const Attribute& attribute, std::size_t value, std::size_t label) const {
  // Label numbers may have gaps, so a label can have no items; its probability is 0 rather than 0
  // / 0.
  if (labelCounts_[label] == 0.0) return 0.0;
  return attribute.valueLabelCounts[value * L_ + label] / labelCounts_[label];
}

double rtzReliefF::diff(std::size_t i, std::size_t j, std::size_t f) const {
  if (i == j) return 0.0;
  return valueDiff(i, j, f, values_[i * F_ + f], values_[j * F_ + f]);
}

double rtzReliefF::valueDiff(std::size_t i, std::size_t j, std::size_t f, double a, double b) const {
  // Unknown values are settled before the kind is looked at, so a run never asks the
  // value-difference table about them, although that table has a place for the unknown value.
  if (rtzIsUnknownValue(a) || rtzIsUnknownValue(b)) return diffWithUnknown(i, j, f);
  switch (kinds_[f]) {
    case Kind::Continuous:
      return std::fabs(a - b);
    case Kind::Overlay:
      return a == b ? 0.0 : 1.0;
    case Kind::MVDM: {
      const Attribute& attribute = attributes_[f];
      return attribute.mvdm->distanceAt(attribute.mvdmRow[i], attribute.mvdmRow[j]);
    }
    default:
      return 0.5;
  }
}

// A continuous attribute differs by 0.5; a nominal one by how unlikely the known value is
// in the class of the item that lacks it, or, both unknown, how unlikely the two classes
// share a value.
double rtzReliefF::diffWithUnknown(std::size_t i, std::size_t j, std::size_t f) const {
  // For nominal attributes both items need a known label, because labelOf_ is used as an index
  // here; callers skip items without one.
  const Attribute& attribute = attributes_[f];
  if (!attribute.nominal) return 0.5;
  const std::size_t valueI = attribute.valueOf[i], valueJ = attribute.valueOf[j];
  if (valueI != none) return 1.0 - probability(attribute, valueI, labelOf_[j]);
  if (valueJ != none) return 1.0 - probability(attribute, valueJ, labelOf_[i]);
  return attribute.bothUnknown[labelOf_[i] * L_ + labelOf_[j]];
}

template <bool squared>
double rtzReliefF::distanceWithin(std::size_t i, std::size_t j, double bound) const {
  const double* a = &values_[i * F_];
  const double* b = &values_[j * F_];
  // The partial sums run over the attributes that usually differ most first. A partial sum
  // a little above the bound (more than any rounding of the sum can make up) proves the
  // distance beyond it; otherwise the distance is summed in attribute order.
  const double beyond = bound + bound * 1e-12;
  double partial = 0.0;
  for (std::size_t f : abandonOrder_) {
    const double d = quickDiff(i, j, f, a[f], b[f]);
    partial += squared ? d * d : d;
    if (partial > beyond) return partial;
  }
  // When the two orders are the same, the partial sum already is the sum in attribute order.
  // Otherwise it is summed again, because rounding depends on the order and equal distances must
  // compare equal for the tie rules.
  if (abandonInOrder_) return partial;
  double sum = 0.0;
  for (std::size_t f = 0; f < F_; ++f) {
    const double d = quickDiff(i, j, f, a[f], b[f]);
    sum += squared ? d * d : d;
  }
  return sum;
}

// The attributes by their mean difference over neighbouring items of the set, largest first.
void rtzReliefF::orderForAbandon() {
  std::vector<double> mean(F_, 0.0);
  const std::size_t pairs = std::min<std::size_t>(m_ > 0 ? m_ - 1 : 0, 1000);
  for (std::size_t n = 0; n < pairs; ++n)
    for (std::size_t f = 0; f < F_; ++f)
      if (labelOf_[n] != none && labelOf_[n + 1] != none) mean[f] += diff(n, n + 1, f);
  abandonOrder_.resize(F_);
  std::iota(abandonOrder_.begin(), abandonOrder_.end(), std::size_t{0});
  std::stable_sort(abandonOrder_.begin(), abandonOrder_.end(),
                   [&](std::size_t a, std::size_t b) { return mean[a] > mean[b]; });
  abandonInOrder_ = std::is_sorted(abandonOrder_.begin(), abandonOrder_.end());
}

void rtzReliefF::findNearest(std::size_t i, NearestLists& nearest) const {
  // Nearest first: by distance, then fewer unknown values, then the lower index.
  auto before = [](const Neighbour& a, const Neighbour& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.unknowns != b.unknowns) return a.unknowns < b.unknowns;
    return a.index < b.index;
  };
  // An item at this distance or beyond is never a neighbour, even when its label's list has room.
  const double farthest = static_cast<double>(F_) + 2.0;
  const std::size_t k = params_.k;
  const bool squared = params_.distanceMode != 1;
  nearest.resize(L_);
  for (auto& list : nearest) list.clear();
  for (std::size_t j = 0; j < m_; ++j) {
    if (j == i || labelOf_[j] == none) continue;
    std::vector<Neighbour>& list = nearest[labelOf_[j]];
    const bool full = list.size() == k;
    // A full list admits only what beats its last entry. An equal distance is not cut short, so
    // the tie rules still decide it.
    const double bound = full ? list.back().distance : farthest;
    const double distance = squared ? distanceWithin<true>(i, j, bound) : distanceWithin<false>(i, j, bound);
    const Neighbour candidate{distance, unknowns_[j], j};
    // Written as a negation so that a NaN distance is rejected as well.
    if (!(distance < farthest) || (full && !before(candidate, list.back()))) continue;
    list.insert(std::upper_bound(list.begin(), list.end(), candidate, before), candidate);
    if (list.size() > k) list.pop_back();
  }
}

void rtzReliefF::addContribution(std::size_t i, const NearestLists& nearest, double* changes,
                                 double* magnitudes) const {
  const std::size_t c = labelOf_[i];
  const double m = static_cast<double>(labelledCount_);
  const double mk = m * static_cast<double>(params_.k);
  // With a single class present pc is 1, but then every other label is skipped below and nothing
  // is divided by 1 - pc.
  const double pc = labelCounts_[c] / m;
  for (std::size_t f = 0; f < F_; ++f) {
    double hits = 0.0;
    for (const Neighbour& hit : nearest[c]) hits += diff(i, hit.index, f);
    changes[f] -= hits / mk;
    magnitudes[f] += hits / mk;  // every diff is at least 0
    for (std::size_t c2 = 0; c2 < L_; ++c2) {
      if (c2 == c || labelCounts_[c2] == 0.0) continue;
      double misses = 0.0;
      for (const Neighbour& miss : nearest[c2]) misses += diff(i, miss.index, f);
      // Each other class counts by its share of the items outside class c. With 10 items split 5,
      // 3 and 2, an item of the first class gives the others 0.3 / 0.5 = 0.6 and 0.2 / 0.5 = 0.4.
      // For k = 2, misses of 1.0 in the second class add 0.6 x 1.0 / 20 = 0.03.
      const double term = labelCounts_[c2] / m / (1.0 - pc) * misses / mk;
      changes[f] += term;
      magnitudes[f] += term;
    }
  }
}

void rtzReliefF::dropRoundingNoise(std::vector<double>& weights, const std::vector<double>& magnitudes) const {
  // Additions into one weight: its item's hits and misses, then one per item.
  const double additions = static_cast<double>(m_ + (params_.k + 1) * L_ + 1);
  for (std::size_t f = 0; f < F_; ++f)
    if (std::fabs(weights[f]) <= 2.0 * additions * DBL_EPSILON * magnitudes[f]) weights[f] = 0.0;
}

void rtzReliefF::mapWeights(std::vector<double>& weights, int weightMode, double border) {
  if (weights.empty()) return;
  if (weightMode == 0) {
    const auto [low, high] = std::minmax_element(weights.begin(), weights.end());
    // Copied out because the loop overwrites the elements the iterators point to. The division by
    // max happens only for a positive w, so max is positive there.
    const double min = *low, max = *high;
    for (double& w : weights) w = w > 0 ? w / max : w - min;
  } else {
    // The comparison is strict: with a border of 0.2, a weight of 0.3 is selected and one of
    // exactly 0.2 is not.
    for (double& w : weights) w = w > border ? 1.0 : 0.0;
  }
}

// Workers finish out of order, so the loop only ever raises the percentage; a failed exchange
// reloads shown and the test is made again. Items without a label count as done too.
void rtzReliefF::reportDone(std::size_t done) {
  const int percent = static_cast<int>(100 * done / m_);
  int shown = progress_.load(std::memory_order_relaxed);
  while (shown < percent && !progress_.compare_exchange_weak(shown, percent, std::memory_order_relaxed)) {
  }
}

bool rtzReliefF::run(std::vector<double>& weights) {
  prepare();
  // One row per item lets the workers write without a lock and leaves the summing order to the
  // loop after them.
  std::vector<double> changes(m_ * F_, 0.0);
  std::vector<double> magnitudes(F_, 0.0);
  std::mutex magnitudesLock;
  std::atomic<std::size_t> done{0};
  vekParallel::forRanges(m_, 64, [&](std::size_t first, std::size_t last) {
    NearestLists nearest;
    std::vector<double> sizes(F_, 0.0);
    for (std::size_t i = first; i < last; ++i) {
      if (cancel_.load(std::memory_order_relaxed)) return;
      if (labelOf_[i] != none) {
        findNearest(i, nearest);
        addContribution(i, nearest, &changes[i * F_], sizes.data());
      }
      reportDone(done.fetch_add(1, std::memory_order_relaxed) + 1);
    }
    // The order in which ranges arrive here can vary, which touches only the noise threshold and
    // not the weights' own sums.
    const std::lock_guard lock(magnitudesLock);
    for (std::size_t f = 0; f < F_; ++f) magnitudes[f] += sizes[f];
  });
  // Workers that saw the flag left their rows at 0, so the sums would be incomplete.
  if (cancel_.load(std::memory_order_relaxed)) return false;
  weights.assign(F_, 0.0);
  for (std::size_t i = 0; i < m_; ++i)
    for (std::size_t f = 0; f < F_; ++f) weights[f] += changes[i * F_ + f];
  // Must come before the mapping: if rounding left the largest weight at 1e-17, dividing by it
  // would turn that noise into a full weight of 1.
  dropRoundingNoise(weights, magnitudes);
  mapWeights(weights, params_.weightMode, params_.border);
  return true;
}

void rtzReliefF::checkFeature(std::size_t feature) const {
  if (feature >= set_.getItemSize()) throw std::runtime_error("Incorect feature index!");
}

double rtzReliefF::calcNominalDistance(double a, double b, std::size_t feature) {
  checkFeature(feature);
  if (!set_.isNominal(feature)) throw std::runtime_error("calcNominalDistance is N/A for continuous feature");
  switch (params_.nominalDistanceMode) {
    case 0:
      // The values are compared directly, without the class probabilities a run uses. An unknown
      // value is a NaN, so it is 1 away from everything, itself included.
      return a == b ? 0.0 : 1.0;
    case 1:
      return calcMVDMDistance(a, b, feature);
    default:
      return 0.5;
  }
}

double rtzReliefF::calcMVDMDistance(double a, double b, std::size_t feature) {
  checkFeature(feature);
  if (!set_.isNominal(feature)) throw std::runtime_error("calcMVDMDistance is N/A for continuous feature");
  // mvdmOf indexes attributes_, which can be empty after setParams. Growing it keeps the tables
  // already built.
  if (attributes_.size() < set_.getItemSize()) attributes_.resize(set_.getItemSize());
  return mvdmOf(feature).valueDistance(a, b);
}

// The index is checked before the kind, so isNominal is never asked about a feature out of range.
double rtzReliefF::calcMax(std::size_t feature) const {
  checkFeature(feature);
  if (set_.isNominal(feature)) throw std::runtime_error("calcMax is N/A for nominal feature");
  return set_.knownMaximum(feature);
}

double rtzReliefF::calcMin(std::size_t feature) const {
  checkFeature(feature);
  if (set_.isNominal(feature)) throw std::runtime_error("calcMin is N/A for nominal feature");
  return set_.knownMinimum(feature);
}
