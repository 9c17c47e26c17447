/*
 * Checks the critical value tables and their lookups. Student quantiles are computed here
 * independently: a continued fraction gives the incomplete beta function, that gives the tail
 * probability, and bisection inverts it. The lookups are then tested at and around the limits,
 * including arguments outside the tables.
 */
#include "evaluate/ptCriticalValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Continued fraction of the regularised incomplete beta function (modified Lentz).
double betaContinuedFraction(double a, double b, double x) {
  const double tiny = 1e-300;
  // Both recurrences divide by these values, so one that is nearly zero is replaced by a tiny
  // number.
  const auto guard = [tiny](double v) { return std::fabs(v) < tiny ? tiny : v; };
  double c = 1.0;
  double d = 1.0 / guard(1.0 - (a + b) * x / (a + 1.0));
  double h = d;
  for (int m = 1; m <= 1000; ++m) {
    const double m2 = 2.0 * m;
    double aa = m * (b - m) * x / ((a - 1.0 + m2) * (a + m2));
    d = 1.0 / guard(1.0 + aa * d);
    c = guard(1.0 + aa / c);
    h *= d * c;
    aa = -(a + m) * (a + b + m) * x / ((a + m2) * (a + 1.0 + m2));
    d = 1.0 / guard(1.0 + aa * d);
    c = guard(1.0 + aa / c);
    const double step = d * c;
    h *= step;
    // The tolerance is finer than the spacing of doubles around 1, so the loop ends once a step no
    // longer changes the product.
    if (std::fabs(step - 1.0) < 1e-16) break;
  }
  return h;
}

double regularisedBeta(double a, double b, double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  // Working with logarithms keeps the gamma functions from overflowing. The ends 0 and 1 are
  // handled first because a logarithm would be infinite there.
  const double front =
      std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x));
  // The fraction converges quickly only below this point. Above it the mirrored form is used, and
  // front stays valid because swapping a with b and x with 1 - x leaves it unchanged.
  if (x < (a + 1.0) / (a + b + 2.0)) return front * betaContinuedFraction(a, b, x) / a;
  return 1.0 - front * betaContinuedFraction(b, a, 1.0 - x) / b;
}

// P(T > t) for t >= 0; the normal tail for infinitely many degrees of freedom.
double upperTail(double degrees, double t) {
  // With the largest double as degrees, adding t * t would be lost in rounding and the tail would
  // be 0.5 for any t.
  if (degrees == std::numeric_limits<double>::max()) return 0.5 * std::erfc(t / std::sqrt(2.0));
  return 0.5 * regularisedBeta(degrees / 2.0, 0.5, degrees / (degrees + t * t));
}

// The tail shrinks as t grows, so a tail above alpha moves the lower end up. The quantile must lie
// between 0 and 1000, which requires alpha below 0.5.
double studentQuantile(double degrees, double alpha) {
  double low = 0.0, high = 1000.0;
  for (int i = 0; i < 200; ++i) {
    const double middle = (low + high) / 2.0;
    (upperTail(degrees, middle) > alpha ? low : high) = middle;
  }
  return (low + high) / 2.0;
}

TEST(tCriticalValuesTest, EveryEntryIsTheStudentQuantileToThreeDecimals) {
  for (const tCriticalRow& row : tCriticalValues) {
    for (std::size_t j = 0; j < tAlphas.size(); ++j) {
      SCOPED_TRACE("df " + std::to_string(row.degreesOfFreedom) + " alpha " + std::to_string(tAlphas[j]));
      EXPECT_NEAR(row.values[j], studentQuantile(row.degreesOfFreedom, tAlphas[j]), 0.0005);
    }
  }
}

TEST(tCriticalValuesTest, RowsCoverTheTabledDegreesOfFreedom) {
  for (int f = 1; f <= 30; ++f) EXPECT_EQ(tCriticalValues[static_cast<std::size_t>(f - 1)].degreesOfFreedom, f);
  EXPECT_EQ(tCriticalValues[30].degreesOfFreedom, 40);
  EXPECT_EQ(tCriticalValues[31].degreesOfFreedom, 60);
  EXPECT_EQ(tCriticalValues[32].degreesOfFreedom, 120);
  EXPECT_EQ(tCriticalValues[33].degreesOfFreedom, std::numeric_limits<double>::max());
}

// Reaching a limit exactly counts: 1.415 gives 0.1 and 1.414 gives 1. Degrees below 1 use the
// first row, and those between two rows use the next larger one, so 31 is looked up as 40 and 121
// as infinite.
TEST(lookupTAlphaTest, GivesTheSmallestAlphaReached) {
  struct Case {
    int f;
    double t;
    double alpha;
  };
  const Case cases[] = {
      {7, 1.5, 0.1},        {7, 1.0, 1.0},     {1000, 2.0, 0.025}, {7, 1.415, 0.1},    {7, 1.414, 1.0},
      {7, 5.408, 0.0005},   {7, 100.0, 0.0005}, {2, 1.8, 1.0},      {0, 3.1, 0.1},       {-4, 6.4, 0.05},
      {31, 1.69, 0.05},     {35, 1.69, 0.05},   {41, 1.68, 0.05},   {121, 1.96, 0.025},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.f) + " " + std::to_string(c.t));
    EXPECT_EQ(lookupTAlpha(c.f, c.t), c.alpha);
  }
}

// Here a smaller statistic is stronger, the reverse of the t lookup. Tied ranks can make it
// fractional, as in 398.5.
TEST(lookupWilcoxonAlphaTest, GivesTheSmallestAlphaStillReached) {
  EXPECT_EQ(lookupWilcoxonAlpha(10, 4), 0.01);
  EXPECT_EQ(lookupWilcoxonAlpha(5, 0), 0.05);
  EXPECT_EQ(lookupWilcoxonAlpha(8, 0), 0.005);
  EXPECT_EQ(lookupWilcoxonAlpha(50, 466), 0.05);
  EXPECT_EQ(lookupWilcoxonAlpha(50, 398.5), 0.025);
  EXPECT_EQ(lookupWilcoxonAlpha(7, 2.5), 0.05);
}

// Unlike the t lookup, this one throws instead of clamping the size or returning 1.
TEST(lookupWilcoxonAlphaTest, RefusesWhatTheTableDoesNotHold) {
  struct Case {
    int n;
    double t;
    const char* message;
  };
  const Case cases[] = {{10, 11, "alpha > 0.05"},
                        {5, 1.5, "alpha > 0.05"},
                        {4, 0, "N is not in the rangle [5,50]"},
                        {51, 0, "N is not in the rangle [5,50]"}};
  for (const Case& c : cases) {
    try {
      lookupWilcoxonAlpha(c.n, c.t);
      ADD_FAILURE() << c.n << " " << c.t;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
