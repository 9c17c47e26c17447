#include "learn/vekCandidateBlocks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "distance/vekContinuousDistance.h"
#include "learn/vekLanes.h"

static_assert(vekCandidateBlocks::lanes == vekLanes::count);

namespace {

using vekLanes::Bits;
using vekLanes::Doubles;
using vekLanes::magnitude;

// Per lane: the missing term where the difference is not a number, else the term.
inline Doubles unlessMissing(Doubles difference, Doubles term, double missing) {
  return vekLanes::choose(vekLanes::notANumber(difference), vekLanes::all(missing), term);
}

bool isCodeOrMissing(double v) {
  return vekValue::isMissing(v) || (v >= 0 && v < 64 && !std::signbit(v) && v == static_cast<double>(static_cast<int>(v)));
}

}  // namespace

vekCandidateBlocks::vekCandidateBlocks(const vekMetric& metric, std::size_t width,
                                       const std::vector<const double*>& candidates)
    : metric_(metric), power_(metric.getPower()) {
  for (const vekMetricColumn& column : metric.getColumns()) {
    const auto feature = static_cast<std::size_t>(column.feature);
    if (column.feature < 0 || feature >= width) {
      usable_ = false;
      return;
    }
    mayAbandon_ = mayAbandon_ && column.weight >= 0;
    const std::type_info& type = typeid(*column.distance);
    Column made{Kind::Plain, 0, column.weight, 1.0, HUGE_VAL, 0};
    if (type == typeid(vekContinuousDistance1) || type == typeid(vekContinuousDistance2) ||
        type == typeid(vekContinuousDistance3)) {
      const auto& continuous = static_cast<const vekContinuousDistance1&>(*column.distance);
      const double range = continuous.getMaximum() - continuous.getMinimum();
      if (std::isnan(range)) {
        made.kind = Kind::Constant;
      } else if (continuous.isNormalized()) {
        // A zero width parts equal values (0) from all others (a quotient of at least 1).
        made.kind = Kind::Scaled;
        made.divisor = range == 0 ? std::numeric_limits<double>::denorm_min() : range;
        made.cap = 1.0;
      }
    } else if (std::all_of(candidates.begin(), candidates.end(),
                           [&](const double* c) { return isCodeOrMissing(c[feature]); })) {
      made.kind = Kind::Codes;
      for (const double* c : candidates)
        if (!vekValue::isMissing(c[feature])) made.codes = std::max(made.codes, static_cast<std::size_t>(c[feature]) + 1);
    } else {
      usable_ = false;
      return;
    }
    if (made.kind == Kind::Codes)
      made.slot = coded_++;
    else if (made.kind != Kind::Constant)
      made.slot = arithmetic_++;
    columns_.push_back(made);
    features_.push_back(feature);
  }
}

void vekCandidateBlocks::reserve(std::size_t chunks) {
  values_.reserve(chunks * arithmetic_ * lanes);
  codes_.reserve(chunks * coded_ * lanes);
  chunkMissing_.reserve(chunks);
}

std::size_t vekCandidateBlocks::addChunk(const double* const* rows, std::size_t count) {
  const std::size_t chunk = chunks_++;
  values_.resize(values_.size() + arithmetic_ * lanes);
  codes_.resize(codes_.size() + coded_ * lanes);
  double* values = &values_[chunk * arithmetic_ * lanes];
  bool missing = false;
  std::uint8_t* codes = codes_.data() + chunk * coded_ * lanes;
  for (std::size_t j = 0; j < columns_.size(); ++j) {
    const Column& column = columns_[j];
    for (std::size_t c = 0; c < lanes; ++c) {
      const double v = rows[c < count ? c : 0][features_[j]];
      if (column.kind == Kind::Codes)
        codes[column.slot * lanes + c] = static_cast<std::uint8_t>(vekValue::isMissing(v) ? codeSlots - 1 : static_cast<int>(v));
      else if (column.kind != Kind::Constant)
        values[column.slot * lanes + c] = v;
      missing = missing || (vekValue::isMissing(v) && column.kind != Kind::Codes);
    }
  }
  chunkMissing_.push_back(missing);
  return chunk;
}

void vekCandidateBlocks::prepare(const double* target, Target& out) const {
  out.values_.assign(columns_.size(), 0.0);
  out.missing_.assign(arithmetic_, 0.0);
  out.table_.assign(coded_ * codeSlots, 0.0);
  out.nonNegative_ = true;
  out.missingValues_ = false;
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
        // The optimistic distance's term at a missing value depends on the other value:
        // not a number sends the lane to the plain way.
        out.missing_[column.slot] = typeid(*metricColumns[j].distance) == typeid(vekContinuousDistance2)
                                        ? std::numeric_limits<double>::quiet_NaN()
                                        : termOf(j, getMissingValue(), t);
        break;
      case Kind::Constant:
        out.values_[j] = termOf(j, t, t);
        break;
      case Kind::Codes: {
        double* table = &out.table_[column.slot * codeSlots];
        // Only the codes the candidates hold: another may be outside the distance's table.
        for (std::size_t code = 0; code < column.codes; ++code) table[code] = termOf(j, static_cast<double>(code), t);
        table[codeSlots - 1] = termOf(j, getMissingValue(), t);
        break;
      }
    }
  }
}

template <bool Selects, class Power>
bool vekCandidateBlocks::sumWith(const Target& target, std::size_t chunk, double limit, double* sums,
                                 const Power& power) const {
  const double* values = values_.data() + chunk * arithmetic_ * lanes;
  const std::uint8_t* codes = codes_.data() + chunk * coded_ * lanes;
  const bool mayAbandon = mayAbandon_ && target.nonNegative_;
  Doubles acc = {};
  for (std::size_t j = 0; j < columns_.size(); ++j) {
    const Column& column = columns_[j];
    const double t = target.values_[j];
    switch (column.kind) {
      case Kind::Plain: {
        const Doubles d = vekLanes::load(values + column.slot * lanes) - t;
        const Doubles term = column.weight * power.raise(d);
        acc += Selects ? unlessMissing(d, term, target.missing_[column.slot]) : term;
        break;
      }
      case Kind::Scaled: {
        const Doubles d = vekLanes::load(values + column.slot * lanes) - t;
        const Doubles q = magnitude(d) / column.divisor;
        const Doubles cap = vekLanes::all(column.cap);
        const Doubles term = column.weight * power.raise(q > cap ? cap : q);
        acc += Selects ? unlessMissing(d, term, target.missing_[column.slot]) : term;
        break;
      }
      case Kind::Constant:
        acc += t;
        break;
      case Kind::Codes: {
        const std::uint8_t* k = codes + column.slot * lanes;
        const double* table = target.table_.data() + column.slot * codeSlots;
        Doubles looked;
        for (std::size_t c = 0; c < lanes; ++c) looked[c] = table[k[c]];
        acc += looked;
        break;
      }
    }
    if (mayAbandon && (j & 3) == 3 && vekLanes::allAbove(acc, limit)) return false;
  }
  vekLanes::store(acc, sums);
  return true;
}

bool vekCandidateBlocks::sum(const Target& target, std::size_t chunk, double limit, double* sums) const {
  // Without a missing value, a missing term need not be chosen.
  if (target.missingValues_ || chunkMissing_[chunk]) return sumWithPower<true>(target, chunk, limit, sums);
  return sumWithPower<false>(target, chunk, limit, sums);
}

template <bool Selects>
bool vekCandidateBlocks::sumWithPower(const Target& target, std::size_t chunk, double limit, double* sums) const {
  return vekLanes::withPower(power_, [&](const auto& power) { return sumWith<Selects>(target, chunk, limit, sums, power); });
}

double vekCandidateBlocks::root(double sum) const {
  if (power_ == 2.0) return std::sqrt(sum);
  if (power_ == 1.0) return sum;
  return std::pow(sum, 1.0 / power_);
}
