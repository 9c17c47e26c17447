#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Eight doubles taken as one value, held as four pairs of GCC's and Clang's 16-byte vector
// type, which every x86-64 computes natively: arithmetic on them is done lane by lane with
// packed instructions, each lane rounded exactly as a double is, and the compiler keeps
// them in registers. So a loop over eight candidates or eight dimensions runs as a few
// vector operations whatever the optimiser makes of plain loops.
namespace vekLanes {

constexpr std::size_t count = 8;
using Pair = double __attribute__((vector_size(2 * sizeof(double))));
using PairBits = long long __attribute__((vector_size(2 * sizeof(double))));

struct Doubles {
  Pair a, b, c, d;

  double operator[](std::size_t i) const { return part(i)[i % 2]; }
  void set(std::size_t i, double x) { const_cast<Pair&>(part(i))[i % 2] = x; }

 private:
  const Pair& part(std::size_t i) const { return i < 4 ? (i < 2 ? a : b) : (i < 6 ? c : d); }
};

// A mask per lane: all ones or all zeros.
struct Bits {
  PairBits a, b, c, d;
};

template <class F>
inline Doubles each(Doubles x, Doubles y, F f) {
  return {f(x.a, y.a), f(x.b, y.b), f(x.c, y.c), f(x.d, y.d)};
}

inline Doubles all(double x) {
  const Pair p = {x, x};
  return {p, p, p, p};
}

inline Doubles operator+(Doubles x, Doubles y) { return each(x, y, [](Pair p, Pair q) { return p + q; }); }
inline Doubles operator-(Doubles x, Doubles y) { return each(x, y, [](Pair p, Pair q) { return p - q; }); }
inline Doubles operator*(Doubles x, Doubles y) { return each(x, y, [](Pair p, Pair q) { return p * q; }); }
inline Doubles operator/(Doubles x, Doubles y) { return each(x, y, [](Pair p, Pair q) { return p / q; }); }
inline Doubles operator-(Doubles x, double y) { return x - all(y); }
inline Doubles operator*(double x, Doubles y) { return all(x) * y; }
inline Doubles operator/(Doubles x, double y) { return x / all(y); }
inline Doubles& operator+=(Doubles& x, Doubles y) { return x = x + y; }

inline Doubles load(const double* from) {
  Doubles v;
  std::memcpy(&v.a, from, sizeof v.a);
  std::memcpy(&v.b, from + 2, sizeof v.b);
  std::memcpy(&v.c, from + 4, sizeof v.c);
  std::memcpy(&v.d, from + 6, sizeof v.d);
  return v;
}

// Lanes from narrower values, each converted exactly.
inline Doubles load(const float* from) {
  using Floats = float __attribute__((vector_size(4 * sizeof(float))));
  Floats low, high;
  std::memcpy(&low, from, sizeof low);
  std::memcpy(&high, from + 4, sizeof high);
  return {__builtin_convertvector(__builtin_shufflevector(low, low, 0, 1), Pair),
          __builtin_convertvector(__builtin_shufflevector(low, low, 2, 3), Pair),
          __builtin_convertvector(__builtin_shufflevector(high, high, 0, 1), Pair),
          __builtin_convertvector(__builtin_shufflevector(high, high, 2, 3), Pair)};
}

inline Doubles load(const std::uint8_t* from) {
  using Bytes = std::uint8_t __attribute__((vector_size(count)));
  using Shorts = std::uint16_t __attribute__((vector_size(2 * count)));
  using Ints = std::int32_t __attribute__((vector_size(4 * 4)));
  using IntPair = std::int32_t __attribute__((vector_size(4 * 2)));
  Bytes v;
  std::memcpy(&v, from, sizeof v);
  // Widened step by step, which compiles to packed unpacking rather than lane by lane.
  const Shorts shorts = __builtin_convertvector(v, Shorts);
  const Ints low = __builtin_convertvector(__builtin_shufflevector(shorts, shorts, 0, 1, 2, 3), Ints);
  const Ints high = __builtin_convertvector(__builtin_shufflevector(shorts, shorts, 4, 5, 6, 7), Ints);
  const auto pair = [](IntPair p) { return __builtin_convertvector(p, Pair); };
  return {pair(__builtin_shufflevector(low, low, 0, 1)), pair(__builtin_shufflevector(low, low, 2, 3)),
          pair(__builtin_shufflevector(high, high, 0, 1)), pair(__builtin_shufflevector(high, high, 2, 3))};
}

inline Bits loadBits(const std::int64_t* from) {
  Bits v;
  std::memcpy(&v.a, from, sizeof v.a);
  std::memcpy(&v.b, from + 2, sizeof v.b);
  std::memcpy(&v.c, from + 4, sizeof v.c);
  std::memcpy(&v.d, from + 6, sizeof v.d);
  return v;
}

inline void store(Doubles v, double* to) {
  std::memcpy(to, &v.a, sizeof v.a);
  std::memcpy(to + 2, &v.b, sizeof v.b);
  std::memcpy(to + 4, &v.c, sizeof v.c);
  std::memcpy(to + 6, &v.d, sizeof v.d);
}

inline double total(Doubles v) {
  const Pair sum = (v.a + v.b) + (v.c + v.d);
  return sum[0] + sum[1];
}

// Whether every lane is above the limit (false for a lane that is not a number).
inline bool allAbove(Doubles v, double limit) {
  const Pair bound = {limit, limit};
  const PairBits above = (v.a > bound) & (v.b > bound) & (v.c > bound) & (v.d > bound);
  return above[0] && above[1];
}

// All ones in the lanes that are not a number, zeros elsewhere.
inline Bits notANumber(Doubles v) { return {v.a != v.a, v.b != v.b, v.c != v.c, v.d != v.d}; }

// Per lane: the lesser of x and y (y where x is not a number).
inline Doubles minimum(Doubles x, Doubles y) { return each(x, y, [](Pair p, Pair q) { return p < q ? p : q; }); }

// Per lane: x where the mask is all ones, y where it is zeros.
inline Doubles choose(Bits mask, Doubles x, Doubles y) {
  const auto pick = [](PairBits m, Pair p, Pair q) { return (Pair)(((PairBits)p & m) | ((PairBits)q & ~m)); };
  return {pick(mask.a, x.a, y.a), pick(mask.b, x.b, y.b), pick(mask.c, x.c, y.c), pick(mask.d, x.d, y.d)};
}

inline Doubles magnitude(Doubles v) {
  const PairBits sign = (PairBits)Pair{-0.0, -0.0};
  const auto clear = [&](Pair p) { return (Pair)((PairBits)p & ~sign); };
  return {clear(v.a), clear(v.b), clear(v.c), clear(v.d)};
}

// max(x, 0) per lane, exact but for subnormal x (then lower).
inline Doubles positivePart(Doubles x) { return 0.5 * x + 0.5 * magnitude(x); }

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
    for (std::size_t i = 0; i < count; ++i) d.set(i, std::pow(std::fabs(d[i]), p));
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
