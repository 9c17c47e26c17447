#include "transform/vekExactSum.h"

#include <cmath>

namespace {

// Bit 0 of the fixed-point integer stands for 2^-1074.
constexpr int unitExponent = -1074;

}  // namespace

void vekExactSum::addSpecial(double x, std::int64_t times) { special_ += x * static_cast<double>(times); }

void vekExactSum::combine(const vekExactSum& other, std::int64_t sign) {
  for (int i = 0; i < digitCount; ++i) digits_[i] += sign * other.digits_[i];
  special_ += static_cast<double>(sign) * other.special_;
  sinceCarry_ += other.sinceCarry_ + 1;
  if (sinceCarry_ >= carryEvery) carryAll();
}

void vekExactSum::carryAll() {
  carry(digits_);
  sinceCarry_ = 0;
}

void vekExactSum::carry(Digits& digits) {
  for (int i = 0; i + 1 < digitCount; ++i) {
    const std::int64_t up = digits[i] >> digitBits;
    digits[i] -= up * (std::int64_t{1} << digitBits);
    digits[i + 1] += up;
  }
}

double vekExactSum::value() const {
  if (special_ != 0.0 || std::isnan(special_)) return special_;
  Digits d = digits_;
  carry(d);
  const bool negative = d[digitCount - 1] < 0;
  if (negative) {
    for (auto& digit : d) digit = -digit;
    carry(d);
  }
  // In 64-bit words from here on.
  constexpr int wordCount = digitCount / 2;
  std::array<std::uint64_t, wordCount> m;
  for (int i = 0; i < wordCount; ++i)
    m[i] = static_cast<std::uint64_t>(d[2 * i]) | static_cast<std::uint64_t>(d[2 * i + 1]) << digitBits;
  int top = wordCount - 1;
  while (top >= 0 && m[top] == 0) --top;
  if (top < 0) return 0.0;
  double result;
  if (top == 0) {
    // Below 2^-1010 the conversion alone rounds, and the scaling is exact.
    result = std::ldexp(static_cast<double>(m[0]), unitExponent);
  } else {
    // The 64 leading bits, with every bit below them folded into the last one so that the
    // conversion to 53 bits rounds as the whole number would.
    const int lead = 63 - std::countl_zero(m[top]);
    std::uint64_t head = m[top], rest = m[top - 1];
    if (lead < 63) {
      head = (head << (63 - lead)) | (rest >> (lead + 1));
      rest &= (std::uint64_t{1} << (lead + 1)) - 1;
    }
    bool sticky = rest != 0;
    for (int i = 0; i < top - 1 && !sticky; ++i) sticky = m[i] != 0;
    result = std::ldexp(static_cast<double>(head | std::uint64_t{sticky}), 64 * top + lead - 63 + unitExponent);
  }
  return negative ? -result : result;
}
