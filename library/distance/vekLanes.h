#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

// Eight doubles taken as one value, held as four pairs of GCC's and Clang's 16-byte vector
// type, which every x86-64 computes natively: arithmetic on them is done lane by lane with
// packed instructions, each lane rounded exactly as a double is, and the compiler keeps
// them in registers. So a loop over eight candidates or eight dimensions runs as a few
// vector operations whatever the optimiser makes of plain loops. The same eight lanes as
// two 32-byte vectors (WideDoubles) serve code compiled for AVX2 (a function's target
// attribute, chosen at run time): there each operation is one instruction on four lanes,
// rounded the same way, so both forms give the same bits. Every function and lambda here is
// inlined into its caller, so that it is compiled for the caller's target and no vector
// passes between functions of different targets.
namespace vekLanes {

constexpr std::size_t count = 8;
using Pair = double __attribute__((vector_size(2 * sizeof(double))));
using PairBits = std::int64_t __attribute__((vector_size(2 * sizeof(double))));
using Quad = double __attribute__((vector_size(4 * sizeof(double))));
using QuadBits = std::int64_t __attribute__((vector_size(4 * sizeof(double))));

// The eight lanes as parts of type P (named members, which the compiler keeps in registers).
template <class P, std::size_t Parts = count * sizeof(double) / sizeof(P)>
struct Lanes;
template <class P>
struct Lanes<P, 4> {
  static constexpr std::size_t parts = 4;
  using Part = P;
  P a, b, c, d;
};
template <class P>
struct Lanes<P, 2> {
  static constexpr std::size_t parts = 2;
  using Part = P;
  P a, b;
};

template <std::size_t I, class L>
[[gnu::always_inline]] inline auto& part(L& x) {
  if constexpr (I == 0)
    return x.a;
  else if constexpr (I == 1)
    return x.b;
  else if constexpr (I == 2)
    return x.c;
  else
    return x.d;
}

using Doubles = Lanes<Pair>;
using Bits = Lanes<PairBits>;  // a mask per lane: all ones or all zeros
using WideDoubles = Lanes<Quad>;
using WideBits = Lanes<QuadBits>;

template <class L>
using MaskOf = Lanes<std::conditional_t<L::parts == 4, PairBits, QuadBits>>;

// r.part = f(x.part, y.part) for every part.
template <class R, class L, class F, std::size_t... I>
[[gnu::always_inline]] inline R eachOf(const L& x, const L& y, F f, std::index_sequence<I...>) {
  R r;
  ((part<I>(r) = f(part<I>(x), part<I>(y))), ...);
  return r;
}
template <class R, class L, class F>
[[gnu::always_inline]] inline R each2(const L& x, const L& y, F f) {
  return eachOf<R>(x, y, f, std::make_index_sequence<L::parts>());
}
// r.part = f(x.part) for every part.
template <class R, class L, class F>
[[gnu::always_inline]] inline R each1(const L& x, F f) {
  return each2<R>(
      x, x, [&](auto p, auto) __attribute__((always_inline)) { return f(p); });
}

template <class L = Doubles>
[[gnu::always_inline]] inline L all(double x) {
  // Spelled out, which compiles to one broadcast.
  if constexpr (L::parts == 2) {
    const Quad p = {x, x, x, x};
    return {p, p};
  } else {
    const Pair p = {x, x};
    return {p, p, p, p};
  }
}

template <class P>
[[gnu::always_inline]] inline Lanes<P> operator+(Lanes<P> x, Lanes<P> y) {
  return each2<Lanes<P>>(
      x, y, [](auto p, auto q) __attribute__((always_inline)) { return p + q; });
}
template <class P>
[[gnu::always_inline]] inline Lanes<P> operator-(Lanes<P> x, Lanes<P> y) {
  return each2<Lanes<P>>(
      x, y, [](auto p, auto q) __attribute__((always_inline)) { return p - q; });
}
template <class P>
[[gnu::always_inline]] inline Lanes<P> operator*(Lanes<P> x, Lanes<P> y) {
  return each2<Lanes<P>>(
      x, y, [](auto p, auto q) __attribute__((always_inline)) { return p * q; });
}
template <class P>
[[gnu::always_inline]] inline Lanes<P> operator/(Lanes<P> x, Lanes<P> y) {
  return each2<Lanes<P>>(
      x, y, [](auto p, auto q) __attribute__((always_inline)) { return p / q; });
}
template <class P>
[[gnu::always_inline]] inline Lanes<P> operator-(Lanes<P> x, double y) {
  return x - all<Lanes<P>>(y);
}
template <class P>
[[gnu::always_inline]] inline Lanes<P> operator*(double x, Lanes<P> y) {
  return all<Lanes<P>>(x) * y;
}
template <class P>
[[gnu::always_inline]] inline Lanes<P> operator*(Lanes<P> x, double y) {
  return x * all<Lanes<P>>(y);
}
template <class P>
[[gnu::always_inline]] inline Lanes<P> operator/(Lanes<P> x, double y) {
  return x / all<Lanes<P>>(y);
}
template <class P>
[[gnu::always_inline]] inline Lanes<P>& operator+=(Lanes<P>& x, Lanes<P> y) {
  return x = x + y;
}

// Part by part, so that the compiler keeps the lanes in registers (a copy of the whole
// would go through memory).
template <class L = Doubles, class T>
[[gnu::always_inline]] inline L loadParts(const T* from) {
  L v;
  [&]<std::size_t... I>(std::index_sequence<I...>) __attribute__((always_inline)) {
    ((std::memcpy(&part<I>(v), from + I * sizeof(typename L::Part) / sizeof(T), sizeof(typename L::Part))), ...);
  }
  (std::make_index_sequence<L::parts>());
  return v;
}

template <class L = Doubles>
[[gnu::always_inline]] inline L load(const double* from) {
  return loadParts<L>(from);
}

// Lanes from narrower values, each converted exactly.
template <class L = Doubles>
[[gnu::always_inline]] inline L load(const float* from) {
  using Floats = float __attribute__((vector_size(4 * sizeof(float))));
  Floats low, high;
  std::memcpy(&low, from, sizeof low);
  std::memcpy(&high, from + 4, sizeof high);
  if constexpr (L::parts == 2) {
    return {__builtin_convertvector(low, Quad), __builtin_convertvector(high, Quad)};
  } else {
    return {__builtin_convertvector(__builtin_shufflevector(low, low, 0, 1), Pair),
            __builtin_convertvector(__builtin_shufflevector(low, low, 2, 3), Pair),
            __builtin_convertvector(__builtin_shufflevector(high, high, 0, 1), Pair),
            __builtin_convertvector(__builtin_shufflevector(high, high, 2, 3), Pair)};
  }
}

template <class L = Doubles>
[[gnu::always_inline]] inline L load(const std::uint8_t* from) {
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
  if constexpr (L::parts == 2) {
    return {__builtin_convertvector(low, Quad), __builtin_convertvector(high, Quad)};
  } else {
    const auto pair = [](IntPair p) __attribute__((always_inline)) { return __builtin_convertvector(p, Pair); };
    return {pair(__builtin_shufflevector(low, low, 0, 1)), pair(__builtin_shufflevector(low, low, 2, 3)),
            pair(__builtin_shufflevector(high, high, 0, 1)), pair(__builtin_shufflevector(high, high, 2, 3))};
  }
}

inline Bits loadBits(const std::int64_t* from) { return loadParts<Bits>(from); }

template <class L>
[[gnu::always_inline]] inline void store(L v, double* to) {
  [&]<std::size_t... I>(std::index_sequence<I...>) __attribute__((always_inline)) {
    ((std::memcpy(to + I * sizeof(typename L::Part) / sizeof(double), &part<I>(v), sizeof(typename L::Part))), ...);
  }
  (std::make_index_sequence<L::parts>());
}

inline double total(Doubles v) {
  const Pair sum = (v.a + v.b) + (v.c + v.d);
  return sum[0] + sum[1];
}

// Whether every lane is above the limit (false for a lane that is not a number).
template <class P>
[[gnu::always_inline]] inline bool allAbove(Lanes<P> v, double limit) {
  const auto above = each1<MaskOf<Lanes<P>>>(
      v, [=](auto p) __attribute__((always_inline)) { return p > limit; });
  if constexpr (Lanes<P>::parts == 4) {
    const PairBits both = (above.a & above.b) & (above.c & above.d);
    return (both & __builtin_shufflevector(both, both, 1, 0))[0] != 0;
  } else {
    const QuadBits both = above.a & above.b;
    const QuadBits half = both & __builtin_shufflevector(both, both, 2, 3, 0, 1);
    return (half & __builtin_shufflevector(half, half, 1, 0, 3, 2))[0] != 0;
  }
}

// All ones in the lanes that are not a number, zeros elsewhere.
template <class P>
[[gnu::always_inline]] inline MaskOf<Lanes<P>> notANumber(Lanes<P> v) {
  return each1<MaskOf<Lanes<P>>>(
      v, [](auto p) __attribute__((always_inline)) { return p != p; });
}

// Per lane: the lesser of x and y (y where x is not a number).
template <class P>
[[gnu::always_inline]] inline Lanes<P> minimum(Lanes<P> x, Lanes<P> y) {
  return each2<Lanes<P>>(
      x, y, [](auto p, auto q) __attribute__((always_inline)) { return p < q ? p : q; });
}

// Per lane: x where the mask is all ones, y where it is zeros.
template <class P>
[[gnu::always_inline]] inline Lanes<P> choose(MaskOf<Lanes<P>> mask, Lanes<P> x, Lanes<P> y) {
  using Part = typename MaskOf<Lanes<P>>::Part;
  Lanes<P> r;
  [&]<std::size_t... I>(std::index_sequence<I...>) __attribute__((always_inline)) {
    ((part<I>(r) = (P)(((Part)part<I>(x) & part<I>(mask)) | ((Part)part<I>(y) & ~part<I>(mask)))), ...);
  }
  (std::make_index_sequence<Lanes<P>::parts>());
  return r;
}

template <class P>
[[gnu::always_inline]] inline Lanes<P> magnitude(Lanes<P> v) {
  using Part = typename MaskOf<Lanes<P>>::Part;
  const Part sign = (Part)(-0.0 - P{});
  return each1<Lanes<P>>(
      v, [=](auto p) __attribute__((always_inline)) { return (P)((Part)p & ~sign); });
}

// max(x, 0) per lane, exact but for subnormal x (then lower).
template <class P>
[[gnu::always_inline]] inline Lanes<P> positivePart(Lanes<P> x) {
  return 0.5 * x + 0.5 * magnitude(x);
}

// The powers of a Minkowski sum as the metric raises a column's distance d: for lanes of
// differences, of their magnitudes, rounded as the metric rounds them.
struct LinearPower {
  double raise(double d) const { return d; }
  template <class P>
  [[gnu::always_inline]] Lanes<P> raise(Lanes<P> d) const {
    return magnitude(d);
  }
};
struct SquarePower {
  double raise(double d) const { return d * d; }
  template <class P>
  [[gnu::always_inline]] Lanes<P> raise(Lanes<P> d) const {
    return d * d;
  }
};
struct GeneralPower {
  double p;
  double raise(double d) const { return std::pow(d, p); }
  template <class P>
  Lanes<P> raise(Lanes<P> d) const {
    double v[count];
    store(d, v);
    for (double& x : v) x = std::pow(std::fabs(x), p);
    return load<Lanes<P>>(v);
  }
};

// A lower bound of GeneralPower's raise for lanes of distances (or not a number), by
// multiplications only: q^p is at least the lesser of q^low and q^high for the whole
// numbers low <= p <= high. The products' rounding (a few units in the last place, or,
// below the normal range, a few of the least subnormal) and pow's own error are covered
// by a relative margin of 2^-40 and an absolute one of 2^-1060, far above both; a product
// is held below the greatest double, which pow may give where the products overflow.
struct GeneralPowerBelow {
  int low, high;
  // Whether the power has such a bound here (whole numbers up to 16).
  static bool covers(double p) { return p >= 1 && p <= 16; }
  explicit GeneralPowerBelow(double p) : low(static_cast<int>(std::floor(p))), high(static_cast<int>(std::ceil(p))) {}
  template <class P>
  [[gnu::always_inline]] Lanes<P> raise(Lanes<P> d) const {
    const Lanes<P> q = magnitude(d);
    Lanes<P> lower = q;
    for (int i = 1; i < low; ++i) lower = lower * q;
    const Lanes<P> upper = high == low ? lower : lower * q;
    const Lanes<P> least = minimum(all<Lanes<P>>(std::numeric_limits<double>::max()), minimum(lower, upper));
    return least * (1 - 0x1p-40) - all<Lanes<P>>(0x1p-1060);
  }
};

// Whether sums may run on the 32-byte lanes: the processor has AVX2, and they are allowed
// (by default; comparisons of the two widths turn them off).
inline bool& wideAllowed() {
  static bool allowed = true;
  return allowed;
}
inline bool useWide() {
  __builtin_cpu_init();
  return wideAllowed() && __builtin_cpu_supports("avx2");
}

// Calls visit with the power object of p, checked as the metric checks it.
template <class Visit>
auto withPower(double p, Visit&& visit) {
  if (p == 2.0) return visit(SquarePower{});
  if (p == 1.0) return visit(LinearPower{});
  return visit(GeneralPower{p});
}

}  // namespace vekLanes
