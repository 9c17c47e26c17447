#include "runtime/NumberText.h"

#include <charconv>
#include <cmath>
#include <ios>
#include <locale>
#include <sstream>
#include <vector>

namespace crt {
namespace {

std::string toChars(double value, std::chars_format format, int precision) {
  // Room for "%.Nf" of the largest double (309 digits before the point); the usual short
  // texts are made on the stack.
  const std::size_t needed = static_cast<std::size_t>(precision) + 330;
  char small[512];
  std::vector<char> large;
  char* first = small;
  if (needed > sizeof small) {
    large.resize(needed);
    first = large.data();
  }
  auto result = std::to_chars(first, first + needed, value, format, precision);
  return std::string(first, result.ptr);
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

}  // namespace

std::string formatGeneral(double value, int precision) {
  if (precision < 0) precision = 6;
  return toChars(value, std::chars_format::general, precision == 0 ? 1 : precision);
}

std::string formatFixed(double value, int decimals) {
  return toChars(value, std::chars_format::fixed, decimals < 0 ? 6 : decimals);
}

std::string formatExponent(double value, int precision) {
  return toChars(value, std::chars_format::scientific, precision < 0 ? 6 : precision);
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

void useClassicLocale(std::ios_base& stream) { stream.imbue(std::locale::classic()); }

ClassicLocaleScope::ClassicLocaleScope(std::ios& stream) : stream_(stream) {
  if (stream.getloc() != std::locale::classic()) previous_ = stream.imbue(std::locale::classic());
}

ClassicLocaleScope::~ClassicLocaleScope() {
  if (previous_) stream_.imbue(*previous_);
}

}  // namespace crt
