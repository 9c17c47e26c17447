#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Eight doubles taken as one value (a vector type of GCC and Clang): arithmetic on it is
// done lane by lane with packed instructions, each lane rounded exactly as a double is, so a
// loop over eight candidates or eight dimensions runs as a few vector operations whatever
// the optimiser makes of plain loops. (Comparisons of such vectors are split into lanes on
// narrower targets: the hot loops use masks and arithmetic instead.)
namespace vekLanes {

constexpr std::size_t count = 8;
using Doubles = double __attribute__((vector_size(count * sizeof(double))));
using Bits = long long __attribute__((vector_size(count * sizeof(double))));

inline Doubles load(const double* from) {
  Doubles v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

inline Bits loadBits(const std::int64_t* from) {
  Bits v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

inline void store(Doubles v, double* to) { std::memcpy(to, &v, sizeof v); }

inline Doubles all(double x) {
  Doubles v;
  for (std::size_t i = 0; i < count; ++i) v[i] = x;
  return v;
}

inline double total(Doubles v) {
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += v[i];
  return sum;
}

// Comparisons are made on pairs of lanes, which every x86-64 compares in one instruction
// (a comparison of all eight at once is split into single lanes there).
using Pair = double __attribute__((vector_size(2 * sizeof(double))));
using PairBits = long long __attribute__((vector_size(2 * sizeof(double))));

// Whether every lane is above the limit (false for a lane that is not a number).
inline bool allAbove(Doubles v, double limit) {
  Pair pairs[count / 2];
  std::memcpy(pairs, &v, sizeof v);
  const Pair bound = {limit, limit};
  PairBits above = pairs[0] > bound;
  for (std::size_t i = 1; i < count / 2; ++i) above &= pairs[i] > bound;
  return above[0] && above[1];
}

// All ones in the lanes that are not a number, zeros elsewhere.
inline Bits notANumber(Doubles v) {
  Pair pairs[count / 2];
  std::memcpy(pairs, &v, sizeof v);
  PairBits masks[count / 2];
  for (std::size_t i = 0; i < count / 2; ++i) masks[i] = pairs[i] != pairs[i];
  Bits result;
  std::memcpy(&result, masks, sizeof result);
  return result;
}

// Per lane: the lesser of a and b (b where a is not a number).
inline Doubles minimum(Doubles a, Doubles b) {
  Pair as[count / 2], bs[count / 2];
  std::memcpy(as, &a, sizeof a);
  std::memcpy(bs, &b, sizeof b);
  for (std::size_t i = 0; i < count / 2; ++i) as[i] = as[i] < bs[i] ? as[i] : bs[i];
  std::memcpy(&a, as, sizeof a);
  return a;
}

// Per lane: a where the mask is all ones, b where it is zeros.
inline Doubles choose(Bits mask, Doubles a, Doubles b) { return (Doubles)(((Bits)a & mask) | ((Bits)b & ~mask)); }

inline Doubles magnitude(Doubles d) { return (Doubles)((Bits)d & ~(Bits)all(-0.0)); }

// max(x, 0) per lane, exact but for subnormal x (then lower).
inline Doubles positivePart(Doubles x) { return x * 0.5 + magnitude(x) * 0.5; }

// The powers of a Minkowski sum as the metric raises a column's distance d: for lanes of
// differences, of their magnitudes, rounded as the metric rounds them.
struct LinearPower {
  double raise(double d) const { return d; }
  Doubles raise(Doubles d) const { return magnitude(d); }
};
struct SquarePower {
  double raise(double d) const { return d * d; }
  Doubles raise(Doubles d) const { return d * d; }
};
struct GeneralPower {
  double p;
  double raise(double d) const { return std::pow(d, p); }
  Doubles raise(Doubles d) const {
    for (std::size_t i = 0; i < count; ++i) d[i] = std::pow(std::fabs(d[i]), p);
    return d;
  }
};

// Calls visit with the power object of p, checked as the metric checks it.
template <class Visit>
auto withPower(double p, Visit&& visit) {
  if (p == 2.0) return visit(SquarePower{});
  if (p == 1.0) return visit(LinearPower{});
  return visit(GeneralPower{p});
}

}  // namespace vekLanes
