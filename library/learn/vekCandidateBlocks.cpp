/*
 * Measures one target against many candidates at once, a fixed number of candidates (the lanes)
 * per chunk, and reaches each sum by adding the metric's weighted, powered terms column by column.
 * The constructor sorts the metric's columns into kinds and picks one storage type for their
 * values; addChunk then copies rows in, prepare works out what depends on the target alone, and
 * sum combines the two for one chunk. A chunk may be dropped early once every lane is above the
 * limit. Sums and limits are in powered units, and root turns a sum into a distance.
 */
#include "learn/vekCandidateBlocks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "distance/vekContinuousDistance.h"
#include "distance/vekLanes.h"

// A chunk is loaded straight into lane vectors, so the lanes stored per column and the lanes of a
// vector must be the same number.
static_assert(vekCandidateBlocks::lanes == vekLanes::count);

namespace {

using vekLanes::Doubles;
using vekLanes::magnitude;

// Per lane: the missing term where the difference is not a number, else the term.
template <class L>
[[gnu::always_inline]] inline L unlessMissing(L difference, L term, double missing) {
  return vekLanes::choose(vekLanes::notANumber(difference), vekLanes::all<L>(missing), term);
}


}  // namespace

// Classifies each metric column, and gives up on the whole object as soon as one column cannot be
// handled: usable_ becomes false and the constructor returns before storage, flags and flat arrays
// are set. Nothing may be added or summed in that state. The candidates must include every row
// later given to addChunk, because the checks made here are not repeated there.
vekCandidateBlocks::vekCandidateBlocks(const vekMetric& metric, std::size_t width,
                                       const std::vector<const double*>& candidates)
    : metric_(metric), power_(metric.getPower()) {
  for (const vekMetricColumn& column : metric.getColumns()) {
    const auto feature = static_cast<std::size_t>(column.feature);
    if (column.feature < 0 || feature >= width) {
      usable_ = false;
      return;
    }
    // One negative weight turns early dropping off for all columns: a running sum above the limit
    // could otherwise come down again.
    mayAbandon_ = mayAbandon_ && column.weight >= 0;
    // The exact dynamic type is compared, so a class derived from one of these three, which might
    // measure differently, is not taken for them. It can still qualify through its codes, where
    // its own distance function fills the table.
    const std::type_info& type = typeid(*column.distance);
    // The defaults make a Plain column harmless in the quotient loop: dividing by 1 and capping at
    // infinity leave the magnitude as it is. Plain and Scaled columns can therefore share one
    // loop.
    Column made{Kind::Plain, 0, column.weight, 1.0, HUGE_VAL, 1.0, 0, 0, false, 0};
    if (type == typeid(vekContinuousDistance1) || type == typeid(vekContinuousDistance2) ||
        type == typeid(vekContinuousDistance3)) {
      const auto& continuous = static_cast<const vekContinuousDistance1&>(*column.distance);
      const double range = continuous.getMaximum() - continuous.getMinimum();
      // An undefined range makes the term independent of the candidate's value, so prepare
      // computes it once per target.
      if (std::isnan(range)) {
        made.kind = Kind::Constant;
      } else if (continuous.widthOverflows()) {
        // Measured on halves of the values: the plain way.
        usable_ = false;
        return;
      } else if (continuous.isNormalized()) {
        // A normalized difference is divided by the column's width and cut at 1. With a width of
        // 10, a difference of 4 gives 0.4 and a difference of 12 gives 1.
        made.kind = Kind::Scaled;
        made.divisor = continuous.quotientDivisor();
        made.cap = 1.0;
        // The rounded reciprocal lies within half its spacing of 1 / divisor, so the next
        // double towards 0 is below it (DBL_MAX for an infinite reciprocal, 0 for 0).
        made.reciprocal = std::nextafter(1.0 / made.divisor, 0.0);
        made.low = continuous.getMinimum();
        made.high = continuous.getMaximum();
        made.candidatesWithin = std::all_of(candidates.begin(), candidates.end(), [&](const double* c) {
          return vekValue::isMissing(c[feature]) || (c[feature] >= made.low && c[feature] <= made.high);
        });
      }
    } else if (std::all_of(candidates.begin(), candidates.end(),
                           [&](const double* c) { return isCodeOrMissing(c[feature]); })) {
      // Any distance can be served by a table if the candidates hold small whole codes. The table
      // reaches up to the highest code present: candidates 0, 3 and a missing value give codes =
      // 4, that is entries 0 to 3.
      made.kind = Kind::Codes;
      for (const double* c : candidates)
        if (!vekValue::isMissing(c[feature])) made.codes = std::max(made.codes, static_cast<std::size_t>(c[feature]) + 1);
    } else {
      // A fraction, a negative number or a code too large for the table has no slot.
      usable_ = false;
      return;
    }
    // Arithmetic and coded columns are numbered separately, so each storage stays dense; a
    // constant column takes no room. Plain, Codes, Scaled get the slots 0, 0, 1. When all columns
    // are arithmetic the slot equals the column index, which sumContinuousWith relies on.
    if (made.kind == Kind::Codes)
      made.slot = coded_++;
    else if (made.kind != Kind::Constant)
      made.slot = arithmetic_++;
    // No column is ever skipped, so index j means the same column here, in features_ and in the
    // metric's own list.
    columns_.push_back(made);
    features_.push_back(feature);
  }
  chooseStorage(candidates);
  allPlain_ = std::all_of(columns_.begin(), columns_.end(), [](const Column& c) { return c.kind == Kind::Plain; });
  continuous_ = std::all_of(columns_.begin(), columns_.end(),
                            [](const Column& c) { return c.kind == Kind::Plain || c.kind == Kind::Scaled; });
  const bool commonPower = power_ == 1.0 || power_ == 2.0;
  // For powers 1 and 2 a screen pays only if it replaces a division by a multiplication, so at
  // least one column must be Scaled. For other powers it depends on whether the cheaper lower
  // bound of the power covers this exponent.
  screens_ = continuous_ && (commonPower ? !allPlain_ : vekLanes::GeneralPowerBelow::covers(power_));
  wide_ = vekLanes::useWide();
  unitWeights_ = std::all_of(columns_.begin(), columns_.end(), [](const Column& c) { return c.weight == 1.0; });
  // Flat copies by column index, so that the continuous loop reads plain arrays instead of whole
  // Column records.
  for (const Column& c : columns_) {
    weights_.push_back(c.weight);
    divisors_.push_back(c.divisor);
    caps_.push_back(c.cap);
    reciprocals_.push_back(c.reciprocal);
  }
}

// Finds the narrowest type that holds every arithmetic value exactly, so narrowing never changes a
// distance. One type serves all columns: 0, 17 and 255 fit bytes, a 0.5 among them asks for
// floats, and a single 0.1, which a float would round, puts everything in doubles. A missing value
// rules out bytes.
void vekCandidateBlocks::chooseStorage(const std::vector<const double*>& candidates) {
  bool bytes = true, floats = true;
  for (std::size_t j = 0; j < columns_.size(); ++j) {
    if (columns_[j].kind != Kind::Plain && columns_[j].kind != Kind::Scaled) continue;
    for (const double* c : candidates) {
      const double v = c[features_[j]];
      // Whole numbers of an unsigned byte (not -0, whose sign a byte loses), and the values
      // a float holds exactly (a missing value among them).
      bytes = bytes && v >= 0 && v <= 255 && v == std::trunc(v) && !std::signbit(v);
      // The magnitude is tested before the cast, since converting a double beyond the float's
      // range is undefined.
      floats = floats && (std::isnan(v) || std::isinf(v) ||
                          (std::fabs(v) <= std::numeric_limits<float>::max() && static_cast<double>(static_cast<float>(v)) == v));
    }
  }
  storage_ = bytes ? Storage::Bytes : floats ? Storage::Floats : Storage::Doubles;
}

// These specializations must stand before the templates that use them: specializing after a first
// implicit instantiation is an error.
template <>
std::vector<double>& vekCandidateBlocks::valuesOf<double>() { return doubles_; }
template <>
std::vector<float>& vekCandidateBlocks::valuesOf<float>() { return floats_; }
template <>
std::vector<std::uint8_t>& vekCandidateBlocks::valuesOf<std::uint8_t>() { return bytes_; }
template <>
const std::vector<double>& vekCandidateBlocks::valuesOf<double>() const { return doubles_; }
template <>
const std::vector<float>& vekCandidateBlocks::valuesOf<float>() const { return floats_; }
template <>
const std::vector<std::uint8_t>& vekCandidateBlocks::valuesOf<std::uint8_t>() const { return bytes_; }

// Room for full chunks in the chosen storage alone; a short last chunk takes as much as a full
// one.
void vekCandidateBlocks::reserve(std::size_t chunks) {
  const std::size_t values = chunks * arithmetic_ * lanes;
  if (storage_ == Storage::Bytes) bytes_.reserve(values);
  if (storage_ == Storage::Floats) floats_.reserve(values);
  if (storage_ == Storage::Doubles) doubles_.reserve(values);
  codes_.reserve(chunks * coded_ * lanes);
  chunkMissing_.reserve(chunks);
}

bool vekCandidateBlocks::isCodeOrMissing(double v) {
  // The last slot, codeSlots - 1, is kept for the missing value, so a real code must stay below
  // it.
  return vekValue::isMissing(v) || (v >= 0 && v < codeSlots - 1 && !std::signbit(v) && v == std::trunc(v));
}

// Appends the rows as one chunk and returns its index, the one sum expects. Fill places the data
// by that index, so the chunk count and the storage must grow together.
std::size_t vekCandidateBlocks::addChunk(const double* const* rows, std::size_t count) {
  const std::size_t chunk = chunks_++;
  switch (storage_) {
    case Storage::Bytes:
      fill<std::uint8_t>(chunk, rows, count);
      break;
    case Storage::Floats:
      fill<float>(chunk, rows, count);
      break;
    case Storage::Doubles:
      fill<double>(chunk, rows, count);
      break;
  }
  return chunk;
}

template <class Value>
void vekCandidateBlocks::fill(std::size_t chunk, const double* const* rows, std::size_t count) {
  std::vector<Value>& storage = valuesOf<Value>();
  storage.resize(storage.size() + arithmetic_ * lanes);
  codes_.resize(codes_.size() + coded_ * lanes);
  // The pointers are taken after both resizes, which may move the storage.
  Value* values = storage.data() + chunk * arithmetic_ * lanes;
  std::uint8_t* codes = codes_.data() + chunk * coded_ * lanes;
  bool missing = false;
  for (std::size_t j = 0; j < columns_.size(); ++j) {
    const Column& column = columns_[j];
    for (std::size_t c = 0; c < lanes; ++c) {
      // Unused lanes repeat row 0, so count must be at least 1. With 3 rows, lane 3 and those
      // after it give row 0's distance again: they never keep a chunk alive on their own, and the
      // caller must ignore them.
      const double v = rows[c < count ? c : 0][features_[j]];
      if (column.kind == Kind::Codes)
        codes[column.slot * lanes + c] = static_cast<std::uint8_t>(vekValue::isMissing(v) ? codeSlots - 1 : static_cast<int>(v));
      else if (column.kind != Kind::Constant)
        values[column.slot * lanes + c] = static_cast<Value>(v);
      // Missing values of coded columns do not count here, as they have their own table entry and
      // need no choice between terms.
      missing = missing || (vekValue::isMissing(v) && column.kind != Kind::Codes);
    }
  }
  chunkMissing_.push_back(missing);
}

// Computes once per target what all chunks share. Everything in the Target is reset first, so one
// object can be reused for target after target. Its values are indexed by column, its missing
// terms and tables by slot.
void vekCandidateBlocks::prepare(const double* target, Target& out) const {
  out.values_.assign(columns_.size(), 0.0);
  out.missing_.assign(arithmetic_, 0.0);
  out.table_.assign(coded_ * codeSlots, 0.0);
  out.nonNegative_ = true;
  out.missingValues_ = false;
  out.withinWidths_ = true;
  // The term exactly as the metric's own distance gives it, powered and weighted. A negative one
  // clears nonNegative_, which forbids early dropping for this target.
  const auto termOf = [&](std::size_t j, double candidate, double t) {
    const double d = metric_.getColumns()[j].distance->distance(candidate, t);
    const double raised = vekLanes::withPower(power_, [&](const auto& power) { return power.raise(d); });
    const double term = columns_[j].weight * raised;
    out.nonNegative_ = out.nonNegative_ && !(term < 0);
    return term;
  };
  const vekMetricColumn* metricColumns = metric_.getColumns().data();
  for (std::size_t j = 0; j < columns_.size(); ++j) {
    const Column& column = columns_[j];
    const double t = target[features_[j]];
    switch (column.kind) {
      case Kind::Plain:
      case Kind::Scaled:
        out.values_[j] = t;
        out.missingValues_ = out.missingValues_ || vekValue::isMissing(t);
        // Candidate and target in [low, high]: the difference's magnitude is at most
        // high - low (rounding is monotone), which is the divisor, so the quotient of the
        // rounded-down reciprocal is at most 1. A missing target leaves no difference.
        if (column.kind == Kind::Scaled)
          out.withinWidths_ = out.withinWidths_ && column.candidatesWithin &&
                              (vekValue::isMissing(t) || (t >= column.low && t <= column.high));
        // The optimistic distance's term at a missing value depends on the other value:
        // not a number sends the lane to the plain way.
        out.missing_[column.slot] = typeid(*metricColumns[j].distance) == typeid(vekContinuousDistance2)
                                        ? std::numeric_limits<double>::quiet_NaN()
                                        : termOf(j, getMissingValue(), t);
        break;
      case Kind::Constant:
        // Both arguments are the target's value, as the candidate's does not matter; the sum adds
        // this finished term unchanged.
        out.values_[j] = termOf(j, t, t);
        break;
      case Kind::Codes: {
        // One entry per code: a candidate with code 2 later contributes table[2], with no distance
        // call during the sum.
        double* table = &out.table_[column.slot * codeSlots];
        // Only the codes the candidates hold: another may be outside the distance's table.
        for (std::size_t code = 0; code < column.codes; ++code) table[code] = termOf(j, static_cast<double>(code), t);
        table[codeSlots - 1] = termOf(j, getMissingValue(), t);
        break;
      }
    }
  }
}

// The loop for columns of mixed kinds. Without Selects the missing terms are ignored, which is
// right only if neither the target nor the chunk has a missing value in an arithmetic column.
// Returns false when the chunk was dropped, leaving sums unwritten.
template <class Value, bool Selects, class Power>
bool vekCandidateBlocks::sumWith(const Target& target, std::size_t chunk, double limit, double* sums,
                                 const Power& power) const {
  const Value* values = valuesOf<Value>().data() + chunk * arithmetic_ * lanes;
  const std::uint8_t* codes = codes_.data() + chunk * coded_ * lanes;
  const bool mayAbandon = mayAbandon_ && target.nonNegative_;
  Doubles acc = {};
  for (std::size_t j = 0; j < columns_.size(); ++j) {
    const Column& column = columns_[j];
    const double t = target.values_[j];
    switch (column.kind) {
      case Kind::Plain: {
        // Loading widens bytes and floats to doubles, so the subtraction gives what the original
        // values would. The sign is left to the power.
        const Doubles d = vekLanes::load(values + column.slot * lanes) - t;
        const Doubles term = column.weight * power.raise(d);
        acc += Selects ? unlessMissing(d, term, target.missing_[column.slot]) : term;
        break;
      }
      case Kind::Scaled: {
        const Doubles d = vekLanes::load(values + column.slot * lanes) - t;
        // At most the cap; a quotient that is not a number stays so.
        const Doubles q = vekLanes::minimum(vekLanes::all(column.cap), magnitude(d) / column.divisor);
        const Doubles term = column.weight * power.raise(q);
        acc += Selects ? unlessMissing(d, term, target.missing_[column.slot]) : term;
        break;
      }
      case Kind::Constant:
        acc += vekLanes::all(t);
        break;
      case Kind::Codes: {
        const std::uint8_t* k = codes + column.slot * lanes;
        const double* table = target.table_.data() + column.slot * codeSlots;
        double looked[lanes];
        for (std::size_t c = 0; c < lanes; ++c) looked[c] = table[k[c]];
        acc += vekLanes::load(looked);
        break;
      }
    }
    // Tested after the fourth, eighth, twelfth column and so on, to keep the cost of the test low.
    // One lane still at 9 under a limit of 10 keeps the whole chunk going. Columns after the last
    // test go unchecked, so a result of true does not mean that any sum is within the limit.
    if (mayAbandon && (j & 3) == 3 && vekLanes::allAbove(acc, limit)) return false;
  }
  vekLanes::store(acc, sums);
  return true;
}

template <class L, class Value, bool Selects, bool Weighted, vekCandidateBlocks::Arithmetic How, class Power>
[[gnu::always_inline]] inline bool vekCandidateBlocks::sumContinuousWith(const Target& target, std::size_t chunk,
                                                                         double limit, double* sums,
                                                                         const Power& power) const {
  // Every column is arithmetic here, so j serves as column index and slot alike.
  const Value* values = valuesOf<Value>().data() + chunk * arithmetic_ * lanes;
  const bool mayAbandon = mayAbandon_ && target.nonNegative_;
  const double* weights = weights_.data();
  const double* divisors = divisors_.data();
  const double* reciprocals = reciprocals_.data();
  const double* caps = caps_.data();
  L acc = {};
  for (std::size_t j = 0; j < columns_.size(); ++j) {
    const L d = vekLanes::load<L>(values + j * lanes) - target.values_[j];
    // Plain differences use this value as it is; the other forms replace it by a quotient or by a
    // lower bound of one.
    L q = d;
    // At most the cap; a quotient that is not a number stays so.
    if constexpr (How == Arithmetic::Quotients)
      q = vekLanes::minimum(vekLanes::all<L>(caps[j]), magnitude(d) / divisors[j]);
    else if constexpr (How == Arithmetic::Screen)
      q = vekLanes::minimum(vekLanes::all<L>(caps[j]), magnitude(d) * reciprocals[j]);
    else if constexpr (How == Arithmetic::UncappedScreen)
      q = d * reciprocals[j];  // the power takes the magnitude: rounding is symmetric
    // A weight of 1 changes no term.
    const L term = Weighted ? weights[j] * power.raise(q) : power.raise(q);
    acc += Selects ? unlessMissing(d, term, target.missing_[j]) : term;
    if (mayAbandon && (j & 3) == 3 && vekLanes::allAbove(acc, limit)) return false;
  }
  vekLanes::store(acc, sums);
  return true;
}

// Turns the run-time settings (storage, arithmetic, missing values, weights, power) into template
// arguments one after another, so that the loop over the columns has no branch on them.
template <class L>
[[gnu::always_inline]] inline bool vekCandidateBlocks::sumContinuousOn(Arithmetic arithmetic, bool selects,
                                                                       const Target& target, std::size_t chunk,
                                                                       double limit, double* sums) const {
  // Inlined throughout, so that all of it is compiled for the caller's target.
  const auto withValues = [&]<class Value>(const Value*) __attribute__((always_inline)) {
    const auto withPower = [&]<Arithmetic How, bool Selects, bool Weighted>() __attribute__((always_inline)) {
      if (power_ == 2.0)
        return sumContinuousWith<L, Value, Selects, Weighted, How>(target, chunk, limit, sums, vekLanes::SquarePower{});
      if (power_ == 1.0)
        return sumContinuousWith<L, Value, Selects, Weighted, How>(target, chunk, limit, sums, vekLanes::LinearPower{});
      // The approximate power never exceeds the true one, so it may serve a screen but not the
      // final sums.
      if constexpr (How == Arithmetic::Screen || How == Arithmetic::UncappedScreen)
        return sumContinuousWith<L, Value, Selects, Weighted, How>(target, chunk, limit, sums,
                                                                   vekLanes::GeneralPowerBelow(power_));
      else
        return sumContinuousWith<L, Value, Selects, Weighted, How>(target, chunk, limit, sums,
                                                                   vekLanes::GeneralPower{power_});
    };
    const auto withWeights = [&]<Arithmetic How, bool Selects>() __attribute__((always_inline)) {
      return unitWeights_ ? withPower.template operator()<How, Selects, false>()
                          : withPower.template operator()<How, Selects, true>();
    };
    const auto withSelects = [&]<Arithmetic How>() __attribute__((always_inline)) {
      return selects ? withWeights.template operator()<How, true>() : withWeights.template operator()<How, false>();
    };
    switch (arithmetic) {
      case Arithmetic::Differences:
        return withSelects.template operator()<Arithmetic::Differences>();
      case Arithmetic::Quotients:
        return withSelects.template operator()<Arithmetic::Quotients>();
      case Arithmetic::Screen:
        return withSelects.template operator()<Arithmetic::Screen>();
      case Arithmetic::UncappedScreen:
        break;
    }
    return withSelects.template operator()<Arithmetic::UncappedScreen>();
  };
  // The null pointers are never read; they only carry the storage type into the lambda.
  switch (storage_) {
    case Storage::Bytes:
      return withValues(static_cast<const std::uint8_t*>(nullptr));
    case Storage::Floats:
      return withValues(static_cast<const float*>(nullptr));
    case Storage::Doubles:
      break;
  }
  return withValues(static_cast<const double*>(nullptr));
}

bool vekCandidateBlocks::sumNarrow(Arithmetic arithmetic, bool selects, const Target& target, std::size_t chunk,
                                   double limit, double* sums) const {
  return sumContinuousOn<vekLanes::Doubles>(arithmetic, selects, target, chunk, limit, sums);
}

// Compiled for AVX2 and therefore to be called only where the processor has it; sumContinuous
// decides by wide_. Apart from the vector type it does the same as sumNarrow.
[[gnu::target("avx2")]] bool vekCandidateBlocks::sumWide(Arithmetic arithmetic, bool selects, const Target& target,
                                                         std::size_t chunk, double limit, double* sums) const {
  return sumContinuousOn<vekLanes::WideDoubles>(arithmetic, selects, target, chunk, limit, sums);
}

bool vekCandidateBlocks::sumContinuous(Arithmetic arithmetic, bool selects, const Target& target, std::size_t chunk,
                                       double limit, double* sums) const {
  return wide_ ? sumWide(arithmetic, selects, target, chunk, limit, sums)
               : sumNarrow(arithmetic, selects, target, chunk, limit, sums);
}

// Writes the powered sums of one chunk, or returns false if all its lanes are above the limit. The
// limit is a sum too: with power 2, a distance of 5 is passed as 25. After false, sums must not be
// read, as they may still hold the screen's lower bounds.
bool vekCandidateBlocks::sum(const Target& target, std::size_t chunk, double limit, double* sums) const {
  // Without a missing value, a missing term need not be chosen.
  const bool selects = target.missingValues_ || chunkMissing_[chunk];
  // A screen goes first where it can: if even the lower bounds exceed the limit, the exact sums do
  // as well. Four columns of width 10, each with a difference of 8, give just under 4 * 0.64 =
  // 2.56 at power 2, so a limit of 2 drops the chunk without a division. A chunk that passes is
  // summed again exactly, overwriting the bounds.
  if (continuous_) {
    // The screen's terms are lower bounds only where no term is negative; with no k-th
    // distance yet (an infinite or undefined limit) it would drop nothing.
    if (screens_ && mayAbandon_ && target.nonNegative_ && limit < HUGE_VAL &&
        !sumContinuous(target.withinWidths_ ? Arithmetic::UncappedScreen : Arithmetic::Screen, selects, target, chunk,
                       limit, sums))
      return false;
    return sumContinuous(allPlain_ ? Arithmetic::Differences : Arithmetic::Quotients, selects, target, chunk, limit,
                         sums);
  }
  // Reached when a coded or constant column is present; there is no screen on this way.
  switch (storage_) {
    case Storage::Bytes:
      return selects ? sumWithPower<std::uint8_t, true>(target, chunk, limit, sums)
                     : sumWithPower<std::uint8_t, false>(target, chunk, limit, sums);
    case Storage::Floats:
      return selects ? sumWithPower<float, true>(target, chunk, limit, sums)
                     : sumWithPower<float, false>(target, chunk, limit, sums);
    case Storage::Doubles:
      break;
  }
  return selects ? sumWithPower<double, true>(target, chunk, limit, sums)
                 : sumWithPower<double, false>(target, chunk, limit, sums);
}

template <class Value, bool Selects>
bool vekCandidateBlocks::sumWithPower(const Target& target, std::size_t chunk, double limit, double* sums) const {
  // The power is chosen once per chunk, outside the loop over the columns.
  return vekLanes::withPower(power_,
                             [&](const auto& power) { return sumWith<Value, Selects>(target, chunk, limit, sums, power); });
}

// Takes a powered sum back to a distance: 25 becomes 5 at power 2. Larger sums give larger
// distances, so candidates can be compared by their sums and the root left to those that are kept.
double vekCandidateBlocks::root(double sum) const {
  if (power_ == 2.0) return std::sqrt(sum);
  if (power_ == 1.0) return sum;
  return std::pow(sum, 1.0 / power_);
}
