#pragma once
#include <array>
#include <bit>
#include <cstdint>

// A sum of doubles kept exactly and rounded once when read. The classification radius is a
// sum over pairs of clusters that the MVDM discretizers update term by term as clusters merge
// or split; kept exactly, the updated sum is the very same number as a sum counted afresh,
// whatever the order of the terms.
//
// The sum is a fixed-point integer in units of 2^-1074 (the smallest double), wide enough
// for every finite double times a 64-bit integer, held as signed 32-bit digits in 64-bit
// words: a term only adds to three to five words, and carries wait until the words could
// overflow or the value is read. Infinite and NaN terms are added in plain arithmetic beside
// it and dominate the result.
class vekExactSum {
 public:
  void add(double x) { addProduct(x, 1); }
  void subtract(double x) { addProduct(x, -1); }
  // Adds x * times exactly.
  void addProduct(double x, std::int64_t times) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0x7FF) {
      addSpecial(x, times);
      return;
    }
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased ? fraction | (std::uint64_t{1} << 52) : fraction;
    const std::uint64_t count = times < 0 ? 0 - static_cast<std::uint64_t>(times) : static_cast<std::uint64_t>(times);
    const std::int64_t sign = ((bits >> 63) != 0) != (times < 0) ? -1 : 1;
    const int bit = biased ? biased - 1 : 0;
    const unsigned __int128 magnitude = static_cast<unsigned __int128>(mantissa) * count;
    std::int64_t* digit = &digits_[static_cast<std::size_t>(bit / digitBits)];
    const int shift = bit % digitBits;
    place(digit, static_cast<std::uint64_t>(magnitude), shift, sign);
    if (const auto high = static_cast<std::uint64_t>(magnitude >> 64)) place(digit + 2, high, shift, sign);
    if (++sinceCarry_ >= carryEvery) carryAll();
  }
  void add(const vekExactSum& other) { combine(other, 1); }
  void subtract(const vekExactSum& other) { combine(other, -1); }
  // The sum rounded to the nearest double (ties to even).
  double value() const;

 private:
  static constexpr int digitBits = 32;
  static constexpr int digitCount = 72;
  // Each addition moves a word by less than 2^33; this many keep every word far from 2^63.
  static constexpr std::uint32_t carryEvery = 1u << 28;
  using Digits = std::array<std::int64_t, digitCount>;

  // 64 bits shifted left by less than 32, added into three digits.
  static void place(std::int64_t* digit, std::uint64_t part, int shift, std::int64_t sign) {
    const unsigned __int128 v = static_cast<unsigned __int128>(part) << shift;
    digit[0] += sign * static_cast<std::int64_t>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu);
    digit[1] += sign * static_cast<std::int64_t>(static_cast<std::uint64_t>(v >> 32) & 0xFFFFFFFFu);
    digit[2] += sign * static_cast<std::int64_t>(static_cast<std::uint64_t>(v >> 64));
  }
  void addSpecial(double x, std::int64_t times);
  void combine(const vekExactSum& other, std::int64_t sign);
  void carryAll();
  // Every word but the last brought into 0 .. 2^32 - 1.
  static void carry(Digits& digits);

  Digits digits_{};
  std::uint32_t sinceCarry_ = 0;
  double special_ = 0.0;
};
