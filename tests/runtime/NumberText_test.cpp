/*
 * Checks the conversion between doubles or integers and text, in both directions, against fixed
 * tables and against the C library's snprintf and strtod. Large sets of values come from
 * generators with fixed starting states, so a failure repeats on the next run. Results are
 * compared as exact text or exact values, without a tolerance. The last tests repeat a few
 * conversions under a comma-decimal process locale, where the crt functions must still write and
 * read a point.
 */
#include "runtime/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <limits>
#include <locale>
#include <sstream>

#include "support/CommaLocale.h"

namespace {

struct Formatted {
  double value;
  int digits;
  const char* text;
};

TEST(NumberText, FormatGeneralIsPrintfPercentG) {
  // The general format turns to an exponent once the power of ten reaches the digit count: 100000
  // has power 5 and stays plain at 6 digits, 1e6 has power 6 and becomes 1e+06. Zero digits count
  // as one, and the tie 2.5 then goes to the even 2.
  const Formatted cases[] = {
      {2.5, 6, "2.5"},          {3.14159265, 6, "3.14159"}, {100000, 6, "100000"},
      {1e6, 6, "1e+06"},        {123456789, 6, "1.23457e+08"}, {0.0001, 6, "0.0001"},
      {1e-5, 6, "1e-05"},       {-0.5, 6, "-0.5"},          {0, 6, "0"},
      {1.0 / 3, 17, "0.33333333333333331"}, {2.5, 0, "2"},  {1e308, 6, "1e+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(crt::formatGeneral(c.value, c.digits), c.text) << c.value;
  EXPECT_EQ(crt::formatGeneral(2.5), "2.5");
}

// printf of the C library in the "C" locale, the reference for the formats.
std::string printed(const char* format, int precision, double value) {
  // Large enough for the longest text asked for: a sign, 309 digits, the point and 17 decimals
  // make 328 characters.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, precision, value);
  return buffer;
}

// Values over every magnitude, with many that sit on or near a rounding tie.
std::vector<double> awkwardValues() {
  std::vector<double> values;
  // An xorshift state must not be zero, or it would stay zero for good.
  std::uint64_t state = 88172645463325252ull;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 100000; ++i) {
    // The shift keeps the top 53 bits, and dividing by 2^53 gives a number from 0 up to but not
    // including 1, with no rounding on the way.
    const double unit = static_cast<double>(next() >> 11) / 9007199254740992.0;
    // Powers of ten from -30 to 29.
    const int exponent = static_cast<int>(next() % 60) - 30;
    values.push_back((next() & 1 ? -1 : 1) * unit * std::pow(10.0, exponent));
  }
  for (int i = 0; i < 20000; ++i) {
    // For example i = 1 gives 0.1875, midway between 0.187 and 0.188 at three digits; being exact,
    // it must go to the even last digit, 0.188.
    values.push_back(i / 8.0 + 0.0625);                     // exact binary ties
    values.push_back(static_cast<double>(i) * 0.5 + 1e5);   // ties at the sixth digit
    values.push_back((i + 0.5) / 1e6);                      // decimal ties, never exact
    values.push_back(999999.5 - i * 1e-7);                  // carries into the next power
  }
  for (double v : {0.5, 1.5, 2.5, 9.5, 99999.95, 999999.5, 9999995.0, 0.000123456789, 1e-5, 1e21, 1e22,
                   5e-324, 1.7976931348623157e308, 0.0, -0.0, 123456.5, 1234565.0})
    values.push_back(v);
  return values;
}

TEST(NumberText, FormatsMatchTheCLibraryDigitForDigit) {
  const auto values = awkwardValues();
  for (int precision : {1, 3, 6, 9, 12, 17}) {
    for (double v : values) {
      // An ASSERT ends the test at the first difference; an EXPECT could print one failure for
      // each of the many values.
      ASSERT_EQ(crt::formatGeneral(v, precision), printed("%.*g", precision, v)) << precision << " " << v;
    }
  }
  for (int decimals : {0, 1, 2, 5, 9, 12}) {
    for (double v : values) {
      if (std::fabs(v) > 1e30) continue;
      ASSERT_EQ(crt::formatFixed(v, decimals), printed("%.*f", decimals, v)) << decimals << " " << v;
    }
  }
  // And they read back exactly as the C library reads them.
  for (const char* format : {"%.*g", "%.*e", "%.*f"}) {
    for (int precision : {3, 6, 17}) {
      for (double v : values) {
        // The character at index 3 is the conversion letter, after the percent sign, the point and
        // the star.
        if (format[3] == 'f' && std::fabs(v) > 1e30) continue;
        const std::string text = printed(format, precision, v);
        // strtod returns infinity for a text that is too large: the largest double at three digits
        // is printed as 1.8e+308, which is above it.
        const double expected = std::strtod(text.c_str(), nullptr);
        double back = 0;
        // A text rounded up past the largest double is out of range, as for a stream.
        ASSERT_EQ(crt::parseDouble(text, back), !std::isinf(expected)) << text;
        if (!std::isinf(expected)) {
          ASSERT_EQ(back, expected) << text;
        }
      }
    }
  }

  // The text already there must survive, and the two numbers follow it with no separator of their
  // own.
  std::string appended = "x=";
  crt::appendGeneral(appended, 2.5);
  crt::appendFixed(appended, 2.5, 1);
  EXPECT_EQ(appended, "x=2.52.5");
}

TEST(NumberText, FormatFixedHasTheAskedDecimals) {
  EXPECT_EQ(crt::formatFixed(3.14159, 2), "3.14");
  EXPECT_EQ(crt::formatFixed(3.14159, 0), "3");
  EXPECT_EQ(crt::formatFixed(3.14159, 12), "3.141590000000");
  EXPECT_EQ(crt::formatFixed(-2.5, 1), "-2.5");
  EXPECT_EQ(crt::formatFixed(0.125, 16), "0.1250000000000000");
}

TEST(NumberText, FormatFixedOfTheLargestMagnitudesNeedsNoFixedBuffer) {
  const std::string big = crt::formatFixed(1e308, 16);
  // 309 digits before the point, the point itself and 16 decimals.
  EXPECT_EQ(big.size(), 309u + 1 + 16);
  EXPECT_EQ(big.substr(0, 3), "100");
  EXPECT_EQ(big.substr(309), ".0000000000000000");

  const std::string lowest = crt::formatFixed(-std::numeric_limits<double>::max(), 300);
  // The minus sign adds one more character to the sum.
  EXPECT_EQ(lowest.size(), 1u + 309 + 1 + 300);
  // Only the front is compared; the smallest denormal has far more significant digits than these.
  EXPECT_EQ(crt::formatGeneral(std::numeric_limits<double>::denorm_min(), 400).substr(0, 6), "4.9406");
}

TEST(NumberText, FormatExponent) {
  EXPECT_EQ(crt::formatExponent(1234.5, 2), "1.23e+03");
  EXPECT_EQ(crt::formatExponent(0.5), "5.000000e-01");
}

TEST(NumberText, GcvtAppendsAPointToWholeNumbersWithoutExponent) {
  // A point is added only where the text has neither a point nor an exponent: 25 becomes "25.",
  // while 100 at two digits is already "1e+02" and stays so.
  const Formatted cases[] = {
      {1.0, 6, "1."},    {25, 6, "25."},   {2.5, 6, "2.5"},  {-3, 6, "-3."},
      {1e20, 6, "1e+20"}, {100, 2, "1e+02"}, {0.001, 3, "0.001"}, {0, 6, "0."},
  };
  for (const auto& c : cases) EXPECT_EQ(crt::gcvt(c.value, c.digits), c.text) << c.value;
}

TEST(NumberText, FormatRoundTripReadsBackExactly) {
  for (double v : {0.1, 1.0 / 3, 2.5, -1e-300, 6.02214076e23, std::numeric_limits<double>::max()}) {
    double back = 0;
    ASSERT_TRUE(crt::parseDouble(crt::formatRoundTrip(v), back)) << v;
    // Exact equality is meant here: a text with too few digits would read back as a neighbouring
    // double.
    EXPECT_EQ(back, v);
  }
  EXPECT_EQ(crt::formatRoundTrip(2.5), "2.5");
}

TEST(NumberText, ParseDoubleTakesWholeNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"2.5", true, 2.5},  {"-2.5", true, -2.5}, {"+2.5", true, 2.5}, {"1e3", true, 1000},
      {"1E-2", true, 0.01}, {".5", true, 0.5},   {"5.", true, 5},     {"0", true, 0},
      {"", false, 0},      {"+", false, 0},      {"-", false, 0},     {"+-1", false, 0},
      {"--1", false, 0},   {"abc", false, 0},    {"12abc", false, 0}, {" 1", false, 0},
      {"1 ", false, 0},    {"inf", false, 0},    {"nan", false, 0},   {"0x10", false, 0},
      {"1e", false, 0},    {"2,5", false, 0},    {"1e400", false, 0}, {".", false, 0},
  };
  for (const auto& c : cases) {
    // The odd starting value shows that a refused text leaves the caller's variable untouched.
    double value = -99;
    EXPECT_EQ(crt::parseDouble(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) EXPECT_EQ(value, c.value) << c.text;
    else EXPECT_EQ(value, -99) << c.text;
  }
}

TEST(NumberText, ShortDecimalPrefixReadsTheNumberAtTheFrontOrLeavesItToParseDouble) {
  struct Case {
    const char* text;
    std::size_t read;  // 0: not a short decimal
    double value;
  };
  // The count includes sign, point and exponent, so "-0.25e-3;" gives 8 and stops at the
  // semicolon. An unfinished exponent such as "1e" makes the whole prefix count as unread, rather
  // than giving 1. 1e23 is refused too: 10^22 is the largest power of ten that a double holds
  // exactly.
  const Case cases[] = {
      {"1.5,x", 3, 1.5},          {"-0.25e-3;", 8, -0.25e-3},  {"+7", 2, 7},
      {"123456789.125x", 13, 123456789.125},                  {"5.", 2, 5},
      {".5", 2, 0.5},             {"1e5e", 3, 1e5},            {"-0", 2, -0.0},
      {"1e", 0, 0},               {"1e+x", 0, 0},              {"", 0, 0},
      {"?", 0, 0},                {"-", 0, 0},                 {".", 0, 0},
      {"12345678901234567890", 0, 0},                          {"1e23", 0, 0},
      {"9007199254740993", 0, 0},  // past 2^53, not exact as a double
  };
  for (const auto& c : cases) {
    double value = -99;
    EXPECT_EQ(crt::parseShortDecimalPrefix(c.text, value), c.read) << c.text;
    if (c.read == 0) continue;
    EXPECT_EQ(value, c.value) << c.text;
    // -0.0 and 0.0 compare as equal, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
  }
}

TEST(NumberText, ParseDoubleIsCorrectlyRoundedOnRandomTexts) {
  // Texts as writers make them and random digit strings, against the C library's strtod.
  std::uint64_t state = 12345;
  const auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The low bits of this kind of generator repeat after short periods, so the lowest 11 are
    // dropped and 53 remain.
    return state >> 11;
  };
  char text[64];
  for (int i = 0; i < 200000; ++i) {
    const double magnitude = static_cast<double>(next() % 100000007) * std::pow(10.0, static_cast<int>(next() % 40) - 25);
    std::snprintf(text, sizeof text, "%.*g", static_cast<int>(1 + next() % 17), next() % 2 ? magnitude : -magnitude);
    // The second text has up to 29 leading zeros and up to 16 digits on each side of the point,
    // which can be more digits than a double can hold.
    std::string texts[] = {text, std::string(next() % 30, '0') + std::to_string(next()) + "." + std::to_string(next())};
    for (const std::string& t : texts) {
      double parsed = 0;
      ASSERT_TRUE(crt::parseDouble(t, parsed)) << t;
      const double expected = std::strtod(t.c_str(), nullptr);
      // Comparing the bytes also tells -0.0 from 0.0, which an ordinary comparison would let pass.
      ASSERT_EQ(std::memcmp(&parsed, &expected, sizeof parsed), 0) << t;
    }
  }
}

TEST(NumberText, ParseIntTakesWholeDecimalIntegersOnly) {
  int value = 0;
  EXPECT_TRUE(crt::parseInt("12", value));
  EXPECT_EQ(value, 12);
  EXPECT_TRUE(crt::parseInt("-3", value));
  EXPECT_EQ(value, -3);
  EXPECT_TRUE(crt::parseInt("+4", value));
  EXPECT_EQ(value, 4);
  // 99999999999 is made of digits alone but lies beyond a 32-bit int, so overflow counts as a
  // refusal.
  for (const char* bad : {"", "+", "+-4", "1.5", "1a", " 1", "99999999999", "0x1"})
    EXPECT_FALSE(crt::parseInt(bad, value)) << bad;
}

// Formatting and parsing under a comma-decimal process locale.
class CommaLocale : public CommaLocaleTest<> {};

TEST(NumberText, AtofReadsTheNumberAtTheFrontLikeTheCLibrary) {
  struct Case {
    const char* text;
    double value;
  };
  // Unlike parseDouble, this skips leading blanks and ignores what follows the number: "7e" gives
  // 7 and "2,5" stops at the comma with 2. Where no number starts, the result is 0.
  const Case cases[] = {{"0.25", 0.25}, {"  -1.5e2xyz", -150.0}, {"+3.", 3.0}, {".5", 0.5}, {"7e", 7.0},
                        {"abc", 0.0},   {"", 0.0},             {"-", 0.0},   {".", 0.0}, {"2,5", 2.0}};
  for (const Case& c : cases) EXPECT_EQ(crt::atof(c.text), c.value) << c.text;
}

TEST_F(CommaLocale, NumbersStayInTheClassicForm) {
  std::ostringstream plain;
  plain << 2.5;
  // A new stream takes the global locale. Without this guard the checks below could pass under the
  // classic locale and prove nothing.
  ASSERT_EQ(plain.str(), "2,5") << "the comma locale is not in effect";

  EXPECT_EQ(crt::formatGeneral(2.5), "2.5");
  EXPECT_EQ(crt::formatFixed(2.5, 2), "2.50");
  EXPECT_EQ(crt::gcvt(2.5, 6), "2.5");
  double value = 0;
  EXPECT_TRUE(crt::parseDouble("2.5", value));
  EXPECT_EQ(value, 2.5);
  EXPECT_FALSE(crt::parseDouble("2,5", value));
}

TEST_F(CommaLocale, ClassicLocaleScopeLendsTheStreamTheClassicLocale) {
  std::ostringstream out;
  {
    const crt::ClassicLocaleScope classic(out);
    // The 1000 is there for the digit grouping, which the classic locale does not have.
    out << 2.5 << ' ' << 1000 << ' ';
  }
  out << 2.5;
  EXPECT_EQ(out.str(), "2.5 1000 2,5");

  std::ostringstream classicAlready;
  crt::useClassicLocale(classicAlready);
  { const crt::ClassicLocaleScope classic(classicAlready); }
  // The end of a scope puts back what the stream had before, which here was the classic locale
  // itself.
  classicAlready << 2.5;
  EXPECT_EQ(classicAlready.str(), "2.5");
}

}  // namespace
