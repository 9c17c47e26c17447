#include "transform/vekExactSum.h"

#include <bit>
#include <cmath>

namespace {

constexpr int fractionBits = 52;
constexpr std::uint64_t fractionMask = (std::uint64_t{1} << fractionBits) - 1;
// Bit 0 of the fixed-point integer stands for 2^-1074.
constexpr int unitExponent = -1074;

}  // namespace

void vekExactSum::addProduct(double x, std::int64_t times) {
  if (x == 0.0 || times == 0) return;
  if (!std::isfinite(x)) {
    special_ += x * static_cast<double>(times);
    return;
  }
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const auto biased = static_cast<int>((bits >> fractionBits) & 0x7FF);
  const std::uint64_t mantissa = biased ? (bits & fractionMask) | (std::uint64_t{1} << fractionBits) : bits & fractionMask;
  const std::uint64_t count = times < 0 ? 0 - static_cast<std::uint64_t>(times) : static_cast<std::uint64_t>(times);
  const bool negative = ((bits >> 63) != 0) != (times < 0);
  addAt(biased ? biased - 1 : 0, static_cast<unsigned __int128>(mantissa) * count, negative);
}

void vekExactSum::addAt(int bit, unsigned __int128 magnitude, bool negative) {
  const int limb = bit / 64, shift = bit % 64;
  const auto low = static_cast<std::uint64_t>(magnitude);
  const auto high = static_cast<std::uint64_t>(magnitude >> 64);
  const std::uint64_t words[3] = {low << shift, shift ? (high << shift) | (low >> (64 - shift)) : high,
                                  shift ? high >> (64 - shift) : 0};
  bool carry = false;
  for (int i = limb; i < limbCount; ++i) {
    const std::uint64_t word = i - limb < 3 ? words[i - limb] : 0;
    if (i - limb >= 3 && !carry) break;
    std::uint64_t result;
    bool first, second;
    if (negative) {
      first = __builtin_sub_overflow(limbs_[i], word, &result);
      second = __builtin_sub_overflow(result, std::uint64_t{carry}, &result);
    } else {
      first = __builtin_add_overflow(limbs_[i], word, &result);
      second = __builtin_add_overflow(result, std::uint64_t{carry}, &result);
    }
    limbs_[i] = result;
    carry = first || second;
  }
}

void vekExactSum::add(const vekExactSum& other) {
  bool carry = false;
  for (int i = 0; i < limbCount; ++i) {
    std::uint64_t result;
    const bool first = __builtin_add_overflow(limbs_[i], other.limbs_[i], &result);
    const bool second = __builtin_add_overflow(result, std::uint64_t{carry}, &result);
    limbs_[i] = result;
    carry = first || second;
  }
  special_ += other.special_;
}

void vekExactSum::negate(Limbs& limbs) {
  bool carry = true;
  for (auto& limb : limbs) {
    limb = ~limb;
    if (carry) carry = ++limb == 0;
  }
}

double vekExactSum::value() const {
  if (special_ != 0.0 || std::isnan(special_)) return special_;
  Limbs m = limbs_;
  const bool negative = (m[limbCount - 1] >> 63) != 0;
  if (negative) negate(m);
  int top = limbCount - 1;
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
