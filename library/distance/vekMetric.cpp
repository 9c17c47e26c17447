/*
 * Measures how far apart two examples are as a weighted Minkowski sum over learned per-feature
 * distances, and trains, stores and reloads the metric that does so. Training and reading both
 * fill columns_ through addColumn, which also fills terms_, a flat list of raw pointers into the
 * distances that columns_ owns; the two lists must stay in step. Pairwise calls run through
 * withPower and termDistance to the column distances. Searches against many arrays call layOut
 * first and then distancesTo, which adds one feature at a time for the whole block.
 */
#include "distance/vekMetric.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "dataset/vekDataSet.h"
#include "distance/vekContinuousDistance.h"
#include "distance/vekLanes.h"
#include "distance/vekMVDMDistance.h"
#include "distance/vekOverlayDistance.h"
#include "factory/vekFactoryRegistry.h"

namespace FactoryParams {

MatricList::MatricList()
    : continuous("Continuous distance", "Continuous distance", vekCDistance::Factory::instance(), nullptr, false),
      discrete("Discrete distance", "Discrete distance", vekDDistance::Factory::instance(), nullptr, false) {}

}  // namespace FactoryParams

namespace {

// The power of the Minkowski sum; the two common powers avoid pow() in the inner loop.
struct LinearPower {
  double raise(double d) const { return d; }
  double root(double s) const { return s; }
};
struct SquarePower {
  double raise(double d) const { return d * d; }
  double root(double s) const { return std::sqrt(s); }
};
struct GeneralPower {
  double p;
  double raise(double d) const { return std::pow(d, p); }
  double root(double s) const { return std::pow(s, 1.0 / p); }
};

// Picks the power type once per call, so the loops inside visit carry no test of p. The three
// visits must share one return type. The comparison is exact: 2.0 squares, while 2.5 goes through
// pow().
template <class Visit>
auto withPower(double p, Visit&& visit) {
  if (p == 2.0) return visit(SquarePower{});
  if (p == 1.0) return visit(LinearPower{});
  return visit(GeneralPower{p});
}

enum DistanceFamily { ContinuousFamily, OverlayFamily, MVDMFamily, OtherFamily };

// sums[i] += weight * raise(|column[i] - y|, scaled: divided by the divisor and at most 1)
// for the whole lanes of i < count, each lane rounded as the scalar loop rounds it; returns
// how many were added. A divisor of the least subnormal stands for a width of 0: it makes
// every difference but 0 a quotient of at least 1.
template <class L>
[[gnu::always_inline]] inline std::size_t addLaneTerms(double* sums, const double* column, std::size_t count, double y,
                                                       double weight, bool scaled, double divisor, bool square) {
  // Whole lanes only; the caller finishes from the returned index. If vekLanes::count were 4, a
  // count of 10 would return 8.
  std::size_t i = 0;
  for (; i + vekLanes::count <= count; i += vekLanes::count) {
    L q = vekLanes::magnitude(vekLanes::load<L>(column + i) - y);
    // Capped before squaring and weighting: values 3 and 7 with divisor 8 give 0.5, which with
    // weight 2 and square set adds 2 * 0.25 = 0.5. With divisor 2 the quotient 2 is capped to 1.
    if (scaled) q = vekLanes::minimum(vekLanes::all<L>(1.0), q / divisor);
    vekLanes::store(vekLanes::load<L>(sums + i) + weight * (square ? q * q : q), sums + i);
  }
  return i;
}

std::size_t addLaneTermsNarrow(double* sums, const double* column, std::size_t count, double y, double weight,
                               bool scaled, double divisor, bool square) {
  return addLaneTerms<vekLanes::Doubles>(sums, column, count, y, weight, scaled, divisor, square);
}

// The template is forced inline so that its body is generated here with AVX2 enabled. The
// processor must support AVX2, hence the choice by the block's wide_, set from
// vekLanes::useWide().
[[gnu::target("avx2")]] std::size_t addLaneTermsWide(double* sums, const double* column, std::size_t count, double y,
                                                     double weight, bool scaled, double divisor, bool square) {
  return addLaneTerms<vekLanes::WideDoubles>(sums, column, count, y, weight, scaled, divisor, square);
}

int familyOf(const vekDistance& distance) {
  // Matches the dynamic class exactly, so a class derived from a listed one falls to OtherFamily
  // and keeps its virtual call. A listed class must not override the distance() that termDistance
  // names, as the direct call would bypass the override.
  const std::type_info& type = typeid(distance);
  if (type == typeid(vekContinuousDistance1) || type == typeid(vekContinuousDistance2) ||
      type == typeid(vekContinuousDistance3))
    return ContinuousFamily;
  if (type == typeid(vekOverlayDistance1) || type == typeid(vekOverlayDistance2)) return OverlayFamily;
  if (type == typeid(vekMVDMDistance)) return MVDMFamily;
  return OtherFamily;
}

}  // namespace

// The qualified calls skip virtual dispatch for distance() itself, but virtual calls inside it
// still reach the subclass: a missing value gives 0.5 for vekOverlayDistance1 and 1.0 for
// vekOverlayDistance2 through the same case.
[[gnu::always_inline]] inline double vekMetric::termDistance(const Term& term, double a, double b) const {
  // The subclasses of each family differ only in what they override below distance().
  switch (term.family) {
    case ContinuousFamily:
      return static_cast<const vekContinuousDistance1*>(term.distance)->vekContinuousDistance1::distance(a, b);
    case OverlayFamily:
      return static_cast<const vekOverlayDistance*>(term.distance)->vekOverlayDistance::distance(a, b);
    case MVDMFamily:
      return static_cast<const vekMVDMDistance*>(term.distance)->vekMVDMDistance::distance(a, b);
    default:
      return term.distance->distance(a, b);
  }
}

vekMetric::vekMetric(const Creator& creator) : creator_(creator.duplicate()) {}

vekMetric::vekMetric(const vekMetric& other) : creator_(other.creator_->duplicate()) {
  // Rebuilds the terms through addColumn; copied ones would still point to the other metric's
  // distances.
  for (const vekMetricColumn& c : other.columns_) addColumn({c.feature, c.weight, c.distance->clone()});
}

vekMetric& vekMetric::operator=(const vekMetric& other) {
  if (this != &other) {
    // The copy is complete before a member changes, so an exception while cloning leaves this
    // metric as it was. Moving the lists keeps the distances at their addresses, so the moved
    // terms_ stay valid.
    vekMetric copy(other);
    creator_ = std::move(copy.creator_);
    columns_ = std::move(copy.columns_);
    terms_ = std::move(copy.terms_);
  }
  return *this;
}

vekMetric::~vekMetric() = default;

void vekMetric::clear() {
  columns_.clear();
  terms_.clear();
}

// The term is built first because the move empties column; its pointer stays good, since only the
// unique_ptr moves. The distance must not be null, nor the feature negative: the cast would turn
// -1 into a huge index.
void vekMetric::addColumn(vekMetricColumn column) {
  terms_.push_back({column.distance.get(), column.weight, static_cast<std::size_t>(column.feature),
                    familyOf(*column.distance)});
  columns_.push_back(std::move(column));
}

void vekMetric::train(vekDataSet& data) {
  clear();
  const vekFeatureAttrSet& schema = data.getFeatures();
  for (vekFeatureIndex index : schema.getOrder().indices()) {
    const vekFeatureAttr& feature = *schema.getFeature(index);
    const vekDistance::Creator& maker = feature.isNominal() ? creator_->getDiscrete() : creator_->getContinuous();
    addColumn({index, feature.getWeight(), maker.createTrained(index, data)});
  }
}

template <bool Bounded, class Power>
double vekMetric::sumWithin(const double* a, const double* b, double limit, const Power& power) const {
  double sum = 0;
  for (const Term& t : terms_) {
    sum += t.weight * power.raise(termDistance(t, a[t.feature], b[t.feature]));
    // Stopping early relies on terms that are not negative. With a limit of 9 and terms 4, 4, 4, 4
    // the loop stops at 12 and never measures the fourth.
    if (Bounded && sum > limit) break;
  }
  return sum;
}

// Stores values column by column in the order of terms_: with 3 arrays, column 1 starts at index 3
// and array 2 has its value there at 5. The block copies the values but keeps no link to the
// metric, so it must be laid out again after the columns change. One value that is not finite
// leaves its whole column Measured.
void vekMetric::layOut(const double* const* a, std::size_t count, vekMetricBlock& block) const {
  block.count_ = count;
  block.wide_ = vekLanes::useWide();
  block.values_.resize(terms_.size() * count);
  block.kinds_.assign(terms_.size(), vekMetricBlock::Measured);
  double* column = block.values_.data();
  for (std::size_t c = 0; c < terms_.size(); ++c, column += count) {
    bool finite = true;
    for (std::size_t i = 0; i < count; ++i) {
      column[i] = a[i][terms_[c].feature];
      finite = finite && std::isfinite(column[i]);
    }
    const Term& t = terms_[c];
    if (!finite || t.family != ContinuousFamily) continue;
    const auto& distance = *static_cast<const vekContinuousDistance1*>(t.distance);
    // A width that overflows is measured by the distance itself, on halves of the values.
    if (distance.hasRange() && !distance.widthOverflows())
      block.kinds_[c] = distance.isNormalized() ? vekMetricBlock::ScaledDifference : vekMetricBlock::Difference;
  }
}

template <class Power>
void vekMetric::sumsSideBySide(const vekMetricBlock& block, const double* b, double* sums, const Power& power) const {
  // Each sum adds the same terms in the same order as sumWithin does.
  const std::size_t count = block.count_;
  const bool wide = block.wide_;
  std::fill(sums, sums + count, 0.0);
  const double* column = block.values_.data();
  const unsigned char* kind = block.kinds_.data();
  for (const Term& t : terms_) {
    const double y = b[t.feature];
    const double weight = t.weight;
    // Finite values on both sides have a difference that is a number: the continuous
    // distance is then the scaled difference, and unnormalized the difference itself.
    const int how = std::isfinite(y) ? static_cast<int>(*kind) : static_cast<int>(vekMetricBlock::Measured);
    if (how == vekMetricBlock::Difference || how == vekMetricBlock::ScaledDifference) {
      const bool scaled = how == vekMetricBlock::ScaledDifference;
      const auto& distance = *static_cast<const vekContinuousDistance1*>(t.distance);
      std::size_t i = 0;
      // The two common powers run on lanes of centres, the rest one by one.
      if constexpr (!std::is_same_v<Power, GeneralPower>) if (count >= vekLanes::count) {
        i = (wide ? addLaneTermsWide : addLaneTermsNarrow)(sums, column, count, y, weight, scaled,
                                                            distance.quotientDivisor(),
                                                            std::is_same_v<Power, SquarePower>);
      }
      // Takes up where the lanes stopped, or starts at 0 when they did not run.
      for (; i < count; ++i)
        sums[i] += weight * power.raise(scaled ? distance.presentDistance(column[i], y) : std::fabs(column[i] - y));
    } else {
      for (std::size_t i = 0; i < count; ++i) sums[i] += weight * power.raise(termDistance(t, column[i], y));
    }
    column += count;
    ++kind;
  }
}

// The output first holds the sums and is then rooted in place; it needs room for block.size()
// values. The block must come from this metric's layOut.
void vekMetric::distancesTo(const vekMetricBlock& block, const double* b, double* distances) const {
  withPower(getPower(), [&](const auto& power) {
    sumsSideBySide(block, b, distances, power);
    for (std::size_t i = 0; i < block.count_; ++i) distances[i] = power.root(distances[i]);
  });
}

double vekMetric::distance(const vekExample& a, const vekExample& b) const {
  return distance(a.sample.data(), b.sample.data());
}

// Column distances 0.6 and 0.8 with weights 1 and power 2 give 0.36 + 0.64 = 1, whose root is 1.
// The ignore-missing flag has no effect here, and without columns the result is 0.
double vekMetric::distance(const double* a, const double* b) const {
  return withPower(getPower(), [&](const auto& power) { return power.root(sumWithin<false>(a, b, 0.0, power)); });
}

double vekMetric::distanceWithin(const vekExample& a, const vekExample& b, double bound) const {
  return distanceWithin(a.sample.data(), b.sample.data(), bound);
}

double vekMetric::distanceWithin(const double* va, const double* vb, double bound) const {
  // The divisor is the number of compared columns, not their total weight: with power 2 and
  // weights 1, distances 0.5 and 1 beside a skipped column give (0.25 + 1) / 2 = 0.625.
  if (isIgnoreMissing()) {
    return withPower(getPower(), [&](const auto& power) {
      double sum = 0;
      int compared = 0;
      for (const Term& t : terms_) {
        const double x = va[t.feature], y = vb[t.feature];
        if (vekValue::isMissing(x) || vekValue::isMissing(y)) continue;
        sum += t.weight * power.raise(termDistance(t, x, y));
        ++compared;
      }
      return compared ? sum / compared : 1.0;
    });
  }
  // Raising the bound once saves a root per term: with power 2 a bound of 3 becomes a limit of 9,
  // and a sum stopped at 12 returns about 3.46, above the bound.
  return withPower(getPower(), [&](const auto& power) {
    return power.root(sumWithin<true>(va, vb, power.raise(bound), power));
  });
}

const vekMetric::Factory& vekMetric::getFactory() const { return Factory::instance(); }

double vekMetric::getPower() const { return creator_->getPower(); }

bool vekMetric::isIgnoreMissing() const { return creator_->isIgnoreMissing(); }

vekMetric::Creator::Creator(const vekDistance::Creator& continuous, const vekDistance::Creator& discrete, double power,
                            bool ignoreMissing)
    : Creator(continuous.duplicate(), discrete.duplicate(), power, ignoreMissing) {}

vekMetric::Creator::Creator(std::unique_ptr<vekDistance::Creator> continuous,
                            std::unique_ptr<vekDistance::Creator> discrete, double power, bool ignoreMissing)
    : continuous_(std::move(continuous)), discrete_(std::move(discrete)), power_(power), ignoreMissing_(ignoreMissing) {
  // Tests the members, because the parameters have been moved from and are null by now.
  if (!continuous_ || !discrete_) throw std::invalid_argument("The metric needs a continuous and a discrete distance");
}

vekMetric::Creator::Creator(const Creator& other)
    : Creator(other.getContinuous(), other.getDiscrete(), other.power_, other.ignoreMissing_) {}

const vekMetric::Factory& vekMetric::Creator::getFactory() const { return Factory::instance(); }

vekMetric::Factory::Factory() : FactoryBase(&ObjectFactory::instance(), "Metric", "OM") {}

std::unique_ptr<FactoryParams::List> vekMetric::Factory::createDefaultParams() const {
  return std::make_unique<FactoryParams::MatricList>();
}

std::unique_ptr<FactoryParams::List> vekMetric::Factory::convertParams(const FactoryParams::List& list) const {
  return copyOrDefault<FactoryParams::MatricList>(list);
}

std::unique_ptr<CreatorBase> vekMetric::Factory::createCreator(const FactoryParams::List& list) const {
  const auto& params = FactoryParams::listAs<FactoryParams::MatricList>(list);
  return std::make_unique<Creator>(creatorAs<vekDistance::Creator>(params.continuous.createCreator()),
                                   creatorAs<vekDistance::Creator>(params.discrete.createCreator()),
                                   params.power.getValue(), params.ignoreMissing.getValue());
}

std::unique_ptr<vekMetric::Creator> vekMetric::Factory::readCreator(std::istream& in) const {
  double power;
  int flag;
  if (!(in >> power >> flag)) throw std::runtime_error("Error reading the metric creator");
  // Separate statements fix the order in which the two records are consumed; as arguments of one
  // call the reads could run in either order.
  auto continuous = readDistanceCreator(in, vekCDistance::Factory::instance());
  auto discrete = readDistanceCreator(in, vekDDistance::Factory::instance());
  return std::make_unique<Creator>(std::move(continuous), std::move(discrete), power, flag != 0);
}

void vekMetric::Factory::writeCreator(std::ostream& out, const Creator& creator) const {
  out << creator.getPower() << '\n' << (creator.isIgnoreMissing() ? 1 : 0) << '\n';
  writeDistanceCreator(out, creator.getContinuous());
  writeDistanceCreator(out, creator.getDiscrete());
}

namespace {

// The record says only c or d, so the metric's creator decides which class is made and must match
// the one the record was written with. A failed read leaves type at 0, which the first test
// rejects.
void readColumn(std::istream& in, vekMetric& metric, const vekFeatureAttrSet* schema) {
  char type = 0;
  in >> type;
  if (type != 'c' && type != 'd') throw std::runtime_error("Wrong distance type");
  int feature;
  if (!(in >> feature) || feature < 0 || (schema && feature >= schema->getFeatureCount()))
    throw std::runtime_error("Error reading the key");
  double weight;
  if (!(in >> weight)) throw std::runtime_error("Error reading the weight of a distance column");
  const vekMetric::Creator& creator = metric.getCreator();
  auto distance = (type == 'c' ? creator.getContinuous() : creator.getDiscrete()).createEmpty();
  // Taken before the move and valid after it, as the distance keeps its address. The column joins
  // the metric before its own record is read: the term needs only its class, and readObject clears
  // the metric if reading fails.
  vekDistance& column = *distance;
  metric.addColumn({feature, weight, std::move(distance)});
  column.getFactory().readObject(in, column);
  if (const auto* mvdm = dynamic_cast<const vekMVDMDistance*>(&column); mvdm && schema)
    mvdm->requireFits(*schema->getFeature(feature));
}

}  // namespace

// Columns are appended, so the metric must hold none beforehand. A count of 0 is accepted and
// leaves it untrained.
void vekMetric::Factory::readObject(std::istream& in, vekMetric& metric, const vekFeatureAttrSet* schema) const {
  int count;
  if (!(in >> count) || count < 0 || (schema && count > schema->getFeatureCount()))
    throw std::runtime_error("Invalid number of distance columns");
  try {
    // Columns are added as they are read: a count beyond the record fails at its end
    // instead of allocating for it.
    for (int i = 0; i < count; ++i) readColumn(in, metric, schema);
  } catch (...) {
    metric.clear();
    throw;
  }
}

void vekMetric::Factory::writeObject(std::ostream& out, const vekMetric& metric) const {
  const vekDistance::Factory& continuous = metric.getCreator().getContinuous().getFactory();
  out << metric.getColumns().size() << '\n';
  for (const vekMetricColumn& c : metric.getColumns()) {
    // Comparing addresses relies on a distance and its creator returning the same factory object;
    // a factory other than the continuous creator's is written as d. Feature 3 with weight 0.5
    // gives "c 3  0.5", and >> skips the doubled blank on reading.
    const vekDistance::Factory& factory = c.distance->getFactory();
    out << (&factory == &continuous ? 'c' : 'd') << ' ' << c.feature << ' ' << ' ' << c.weight << '\n';
    factory.writeObject(out, *c.distance);
  }
}
