#pragma once
#include <ios>
#include <locale>
#include <optional>
#include <string>
#include <string_view>

// Numbers as text in the classic "C" locale, whatever the process locale is.
namespace crt {

// printf "%.<precision>g".
std::string formatGeneral(double value, int precision = 6);
// printf "%.<decimals>f"; any magnitude, no fixed buffer.
std::string formatFixed(double value, int decimals);
// The same two appended to a text, for writers of many numbers.
void appendGeneral(std::string& out, double value, int precision = 6);
void appendFixed(std::string& out, double value, int decimals);
// printf "%.<precision>e".
std::string formatExponent(double value, int precision = 6);
// The original _gcvt(value, digits): "%.<digits>g" with a "." appended when the text has
// neither a "." nor an exponent.
std::string gcvt(double value, int digits);
// Shortest text that reads back to the same double.
std::string formatRoundTrip(double value);

// Parses a whole text as a double the way a classic-locale stream does (optional sign,
// digits, point, exponent; no "inf", "nan" or hex). Surrounding blanks are not allowed.
bool parseDouble(std::string_view text, double& value);
// The common short decimal at the front of a text ("-12.375", "4e-3": at most 19 digits
// whose integer and power of ten are both exact doubles, so that one multiplication or
// division rounds it correctly): the number of characters read, 0 when it is no such number
// (parseDouble then decides). A whole text read this way parses to the same value.
std::size_t parseShortDecimalPrefix(std::string_view text, double& value);
// Parses a whole text as a decimal int (optional sign).
bool parseInt(std::string_view text, int& value);
// The C run-time's atof: leading blanks skipped, the longest number at the front of the
// text read, anything after it ignored; 0 when the text does not start with a number.
double atof(std::string_view text);

// Imbues a stream with the classic locale.
void useClassicLocale(std::ios_base& stream);

// Keeps a caller's stream in the classic locale while a record is read or written, and
// gives it back its own locale afterwards.
class ClassicLocaleScope {
 public:
  explicit ClassicLocaleScope(std::ios& stream);
  ~ClassicLocaleScope();
  ClassicLocaleScope(const ClassicLocaleScope&) = delete;
  ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;

 private:
  std::ios& stream_;
  std::optional<std::locale> previous_;
};

}  // namespace crt
