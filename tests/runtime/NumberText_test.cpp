#include "runtime/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>
#include <sstream>

namespace {

struct Formatted {
  double value;
  int digits;
  const char* text;
};

TEST(NumberText, FormatGeneralIsPrintfPercentG) {
  const Formatted cases[] = {
      {2.5, 6, "2.5"},          {3.14159265, 6, "3.14159"}, {100000, 6, "100000"},
      {1e6, 6, "1e+06"},        {123456789, 6, "1.23457e+08"}, {0.0001, 6, "0.0001"},
      {1e-5, 6, "1e-05"},       {-0.5, 6, "-0.5"},          {0, 6, "0"},
      {1.0 / 3, 17, "0.33333333333333331"}, {2.5, 0, "2"},  {1e308, 6, "1e+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(crt::formatGeneral(c.value, c.digits), c.text) << c.value;
  EXPECT_EQ(crt::formatGeneral(2.5), "2.5");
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
  EXPECT_EQ(big.size(), 309u + 1 + 16);
  EXPECT_EQ(big.substr(0, 3), "100");
  EXPECT_EQ(big.substr(309), ".0000000000000000");

  const std::string lowest = crt::formatFixed(-std::numeric_limits<double>::max(), 300);
  EXPECT_EQ(lowest.size(), 1u + 309 + 1 + 300);
  EXPECT_EQ(crt::formatGeneral(std::numeric_limits<double>::denorm_min(), 400).substr(0, 6), "4.9406");
}

TEST(NumberText, FormatExponent) {
  EXPECT_EQ(crt::formatExponent(1234.5, 2), "1.23e+03");
  EXPECT_EQ(crt::formatExponent(0.5), "5.000000e-01");
}

TEST(NumberText, GcvtAppendsAPointToWholeNumbersWithoutExponent) {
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
    double value = -99;
    EXPECT_EQ(crt::parseDouble(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) EXPECT_EQ(value, c.value) << c.text;
    else EXPECT_EQ(value, -99) << c.text;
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
  for (const char* bad : {"", "+", "+-4", "1.5", "1a", " 1", "99999999999", "0x1"})
    EXPECT_FALSE(crt::parseInt(bad, value)) << bad;
}

// Runs a test under a comma-decimal process locale, and puts the classic one back after.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      previous_ = std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    }
    active_ = true;
  }
  void TearDown() override {
    if (active_) std::locale::global(previous_);
    std::setlocale(LC_ALL, "C");
  }

 private:
  std::locale previous_;
  bool active_ = false;
};

TEST_F(CommaLocale, NumbersStayInTheClassicForm) {
  std::ostringstream plain;
  plain << 2.5;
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
    out << 2.5 << ' ' << 1000 << ' ';
  }
  out << 2.5;
  EXPECT_EQ(out.str(), "2.5 1000 2,5");

  std::ostringstream classicAlready;
  crt::useClassicLocale(classicAlready);
  { const crt::ClassicLocaleScope classic(classicAlready); }
  classicAlready << 2.5;
  EXPECT_EQ(classicAlready.str(), "2.5");
}

}  // namespace
