#include "runtime/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ios>
#include <locale>
#include <sstream>
#include <vector>

namespace crt {
namespace {

// The exact conversion: room for "%.Nf" of the largest double (309 digits before the
// point); the usual short texts are made on the stack.
void appendToChars(std::string& out, double value, std::chars_format format, int precision) {
  const std::size_t needed = static_cast<std::size_t>(precision) + 330;
  char small[512];
  std::vector<char> large;
  char* first = small;
  if (needed > sizeof small) {
    large.resize(needed);
    first = large.data();
  }
  auto result = std::to_chars(first, first + needed, value, format, precision);
  out.append(first, result.ptr);
}

// Fast conversions for the common short formats. A double times a power of ten up to 1e22
// is exact but for one rounding, so the scaled value is within a few units of its last bit
// of the true one; only when that leaves the rounding of the last digit in doubt is the
// exact conversion used.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestPower = 22;

double scaledByPowerOfTen(double magnitude, int k) {
  return k >= 0 ? magnitude * kPowersOfTen[k] : magnitude / kPowersOfTen[-k];
}

// Rounds a scaled magnitude (non-negative, below 2^53) to the nearest integer; false when
// the tie cannot be decided from the scaled double.
bool roundScaled(double scaled, std::uint64_t& rounded) {
  // Truncation is the floor of a non-negative value, and exact below 2^53.
  const auto whole = static_cast<std::uint64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) <= scaled * 1e-15 + 1e-300) return false;
  rounded = whole + (fraction > 0.5 ? 1 : 0);
  return true;
}

// Writes the precision (at most 9) significant digits of n, trailing zeros dropped, in the
// "%g" layout for the decimal exponent; returns the end of the text. The text may be
// written up to 12 characters past its end.
char* writeGeneralLayout(char* p, std::uint32_t n, int precision, int exponent) {
  // Two digits per step from a table of the pairs 00..99.
  static constexpr char pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // Room past the digits, so that runs of them are copied in fixed-size moves.
  char digits[24] = {};
  int i = precision;
  for (; i >= 2; i -= 2, n /= 100) std::memcpy(digits + i - 2, pairs + 2 * (n % 100), 2);
  if (i == 1) digits[0] = static_cast<char>('0' + n);
  int count = precision;
  while (count > 1 && digits[count - 1] == '0') --count;
  const auto copy = [&p](const char* from, int length) {
    std::memcpy(p, from, 12);
    p += length;
  };
  if (exponent < -4 || exponent >= precision) {
    *p++ = digits[0];
    if (count > 1) {
      *p++ = '.';
      copy(digits + 1, count - 1);
    }
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    if (e >= 100) *p++ = static_cast<char>('0' + e / 100);
    *p++ = static_cast<char>('0' + e / 10 % 10);
    *p++ = static_cast<char>('0' + e % 10);
  } else if (exponent >= 0) {
    const int whole = exponent + 1;
    copy(digits, whole);
    if (count > whole) {
      *p++ = '.';
      copy(digits + whole, count - whole);
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    // At most three zeros: from 1e-5 on the layout has an exponent.
    std::memcpy(p, "000", 3);
    p += -exponent - 1;
    copy(digits, count);
  }
  return p;
}

// "%.<precision>g" for precision 1..9; false when the exact conversion must decide.
bool appendGeneralFast(std::string& out, double value, int precision) {
  if (!std::isfinite(value) || value == 0 || precision > 9) return false;
  const double magnitude = std::fabs(value);
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biasedExponent = static_cast<int>(bits >> 52);
  // Subnormal numbers lie far outside the powers of ten at hand.
  if (biasedExponent == 0) return false;
  // magnitude = m 2^binaryExponent with m in [0.5, 1), so log10 of it lies in
  // [(binaryExponent - 1) lg 2, binaryExponent lg 2); 78913 / 2^18 is lg 2 to six digits,
  // and the loop below mends an estimate that is one off.
  const int binaryExponent = biasedExponent - 1022;
  int exponent = ((binaryExponent - 1) * 78913) >> 18;
  const double low = kPowersOfTen[precision - 1], high = kPowersOfTen[precision];
  double scaled = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = precision - 1 - exponent;
    if (k > kLargestPower || k < -kLargestPower) return false;
    scaled = scaledByPowerOfTen(magnitude, k);
    if (scaled >= high) ++exponent;
    else if (scaled < low) --exponent;
    else break;
  }
  if (scaled < low || scaled >= high) return false;
  std::uint64_t n;
  if (!roundScaled(scaled, n)) return false;
  if (n == static_cast<std::uint64_t>(high)) {
    n /= 10;
    ++exponent;
  }
  char text[48];
  char* p = text;
  if (std::signbit(value)) *p++ = '-';
  p = writeGeneralLayout(p, static_cast<std::uint32_t>(n), precision, exponent);
  out.append(text, static_cast<std::size_t>(p - text));
  return true;
}

// "%.<decimals>f" for up to 9 decimals of magnitudes below 1e12.
bool appendFixedFast(std::string& out, double value, int decimals) {
  if (!std::isfinite(value) || decimals > 9) return false;
  const double scaled = std::fabs(value) * kPowersOfTen[decimals];
  if (scaled >= 1e15) return false;
  std::uint64_t n;
  if (!roundScaled(scaled, n)) return false;
  if (std::signbit(value)) out += '-';
  const auto unit = static_cast<std::uint64_t>(kPowersOfTen[decimals]);
  const std::uint64_t whole = n / unit;
  char digits[24];
  int count = 0;
  std::uint64_t rest = whole;
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest);
  while (count) out += digits[--count];
  if (decimals > 0) {
    out += '.';
    std::uint64_t fraction = n % unit;
    for (int i = decimals - 1; i >= 0; --i, fraction /= 10) digits[i] = static_cast<char>('0' + fraction % 10);
    out.append(digits, static_cast<std::size_t>(decimals));
  }
  return true;
}

// A sign may open a number once: "+-1" is no number for a stream either.
bool dropPlusSign(std::string_view& text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
  }
  return !text.empty();
}

// A stream of the classic locale parses what from_chars cannot decide alone.
bool parseWithStream(std::string_view text, double& value) {
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double parsed = 0;
  if (!(in >> parsed)) return false;
  char extra;
  if (in.get(extra)) return false;
  value = parsed;
  return true;
}

constexpr std::uint64_t kIntegerPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The eight decimal digits of a little-endian word of digit values (0..9 per byte, the
// first digit in the lowest byte), combined in three multiplications.
std::uint32_t eightDigits(std::uint64_t word) {
  word = word * 10 + (word >> 8);
  word = (((word & 0x000000FF000000FF) * 0x000F424000000064) +
          (((word >> 16) & 0x000000FF000000FF) * 0x0000271000000001)) >>
         32;
  return static_cast<std::uint32_t>(word);
}

// Reads the decimal digits at p into the mantissa (which wraps past 19 digits; the caller
// then refuses the number) and returns their end.
inline const char* readDigits(const char* p, const char* end, std::uint64_t& mantissa) {
  if constexpr (std::endian::native == std::endian::little) {
    // Eight characters at a time while that many are at hand: the run of digits among them
    // is found and converted at once, without a branch per character.
    constexpr std::uint64_t nibbles = 0xF0F0F0F0F0F0F0F0, zeros = 0x3030303030303030;
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      // A byte is a digit when its high nibble is 3, also after adding 6.
      const std::uint64_t others = ((word & nibbles) ^ zeros) | (((word + 0x0606060606060606) & nibbles) ^ zeros);
      const int count = others ? std::countr_zero(others) / 8 : 8;
      if (count == 0) return p;
      // The digits moved to the top of the word, zero digits before them.
      mantissa = mantissa * kIntegerPowersOfTen[count] + eightDigits((word - zeros) << (8 * (8 - count)));
      p += count;
      if (count < 8) return p;
    }
  }
  for (; p != end && *p >= '0' && *p <= '9'; ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  return p;
}

}  // namespace

std::size_t parseShortDecimalPrefix(std::string_view text, double& value) {
  const char* const begin = text.data();
  const char* p = begin;
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  const char* const wholeDigits = p;
  p = readDigits(p, end, mantissa);
  std::ptrdiff_t digits = p - wholeDigits, decimals = 0;
  if (p != end && *p == '.') {
    const char* const fractionDigits = ++p;
    p = readDigits(p, end, mantissa);
    decimals = p - fractionDigits;
  }
  // Leading zeros count too: such rare texts are left to the general parser.
  digits += decimals;
  if (digits == 0 || digits > 19) return 0;
  int scale = -static_cast<int>(decimals);
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '-' || *p == '+')) negativeExponent = *p++ == '-';
    if (p == end || !(*p >= '0' && *p <= '9')) return 0;
    int exponent = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
      exponent = exponent * 10 + (*p - '0');
      if (exponent > 400) return 0;
    }
    scale += negativeExponent ? -exponent : exponent;
  }
  if (mantissa > (std::uint64_t{1} << 53)) return 0;
  if (mantissa == 0) {
    value = negative ? -0.0 : 0.0;
    return static_cast<std::size_t>(p - begin);
  }
  if (scale < -kLargestPower || scale > kLargestPower) return 0;
  const double m = static_cast<double>(mantissa);
  const double magnitude = scale < 0 ? m / kPowersOfTen[-scale] : m * kPowersOfTen[scale];
  value = negative ? -magnitude : magnitude;
  return static_cast<std::size_t>(p - begin);
}

void appendGeneral(std::string& out, double value, int precision) {
  if (precision < 0) precision = 6;
  if (precision == 0) precision = 1;
  if (!appendGeneralFast(out, value, precision)) appendToChars(out, value, std::chars_format::general, precision);
}

void appendFixed(std::string& out, double value, int decimals) {
  if (decimals < 0) decimals = 6;
  if (!appendFixedFast(out, value, decimals)) appendToChars(out, value, std::chars_format::fixed, decimals);
}

std::string formatGeneral(double value, int precision) {
  std::string text;
  appendGeneral(text, value, precision);
  return text;
}

std::string formatFixed(double value, int decimals) {
  std::string text;
  appendFixed(text, value, decimals);
  return text;
}

std::string formatExponent(double value, int precision) {
  std::string text;
  appendToChars(text, value, std::chars_format::scientific, precision < 0 ? 6 : precision);
  return text;
}

std::string gcvt(double value, int digits) {
  std::string text = formatGeneral(value, digits);
  if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += '.';
  return text;
}

std::string formatRoundTrip(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool parseDouble(std::string_view text, double& value) {
  double shortValue;
  if (!text.empty() && parseShortDecimalPrefix(text, shortValue) == text.size()) {
    value = shortValue;
    return true;
  }
  std::string_view digits = text;
  if (!dropPlusSign(digits)) return false;
  const char first = digits.front() == '-' && digits.size() > 1 ? digits[1] : digits.front();
  if (!(first >= '0' && first <= '9') && first != '.') return false;
  double parsed = 0;
  auto result = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (result.ec == std::errc() && result.ptr == digits.data() + digits.size()) {
    value = parsed;
    return true;
  }
  return parseWithStream(text, value);
}

bool parseInt(std::string_view text, int& value) {
  if (!dropPlusSign(text)) return false;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

double atof(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string_view::npos) return 0.0;
  text.remove_prefix(start);
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) return 0.0;
  return value;
}

void useClassicLocale(std::ios_base& stream) { stream.imbue(std::locale::classic()); }

ClassicLocaleScope::ClassicLocaleScope(std::ios& stream) : stream_(stream) {
  if (stream.getloc() != std::locale::classic()) previous_ = stream.imbue(std::locale::classic());
}

ClassicLocaleScope::~ClassicLocaleScope() {
  if (previous_) stream_.imbue(*previous_);
}

}  // namespace crt
