#pragma once
#include <array>
#include <cstdint>

// A sum of doubles kept exactly and rounded once when read. The classification radius is a
// sum over pairs of clusters that the MVDM discretizers update term by term as clusters merge
// or split; kept exactly, the updated sum is the very same number as a sum counted afresh,
// whatever the order of the terms.
//
// The sum is a fixed-point integer in units of 2^-1074 (the smallest double) wide enough for
// every finite double times a 64-bit integer, plus room for 2^64 such terms. Infinite and NaN
// terms are added in plain arithmetic beside it and dominate the result.
class vekExactSum {
 public:
  void add(double x) { addProduct(x, 1); }
  void subtract(double x) { addProduct(x, -1); }
  // Adds x * times exactly.
  void addProduct(double x, std::int64_t times);
  void add(const vekExactSum& other);
  // The sum rounded to the nearest double (ties to even).
  double value() const;

 private:
  static constexpr int limbCount = 36;
  using Limbs = std::array<std::uint64_t, limbCount>;

  void addAt(int bit, unsigned __int128 magnitude, bool negative);
  static void negate(Limbs& limbs);

  Limbs limbs_{};
  double special_ = 0.0;
};
