/*
 * Checks an accumulator that holds a sum of doubles exactly and rounds when value is called.
 * Terms, whole multiples and other sums can be added or taken away in any order without leaving a
 * rounding error behind. The tests go to the ends of the double range, where plain addition loses
 * small terms or overflows.
 */
#include "transform/vekExactSum.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

TEST(vekExactSum, RoundsTheExactSumOnce) {
  vekExactSum sum;
  double plain = 0;
  for (int i = 0; i < 10; ++i) {
    sum.add(0.1);
    plain += 0.1;
  }
  // The double 0.1 lies slightly above a tenth; ten of them add up to just over 1, which rounds to
  // 1.0.
  EXPECT_EQ(sum.value(), 1.0);
  EXPECT_NE(plain, 1.0);
  vekExactSum product;
  product.addProduct(0.1, 10);
  EXPECT_EQ(product.value(), 1.0);
}

TEST(vekExactSum, TakingATermAwayLeavesNoTrace) {
  vekExactSum sum;
  sum.add(1e300);
  sum.add(1e-300);
  sum.add(0.3);
  sum.subtract(1e300);
  sum.subtract(0.3);
  EXPECT_EQ(sum.value(), 1e-300);
  sum.subtract(1e-300);
  EXPECT_EQ(sum.value(), 0.0);
  sum.subtract(2.5);
  EXPECT_EQ(sum.value(), -2.5);
  sum.addProduct(-0.5, -7);
  EXPECT_EQ(sum.value(), 1.0);
}

TEST(vekExactSum, TiesGoToEvenAndLowerBitsBreakThem) {
  // This is half the step from 1.0 to the next double, so adding it makes an exact tie.
  const double half = std::ldexp(1.0, -53);
  vekExactSum tie;
  tie.add(1.0);
  tie.add(half);
  EXPECT_EQ(tie.value(), 1.0);
  tie.add(std::ldexp(1.0, -120));
  EXPECT_EQ(tie.value(), 1.0 + 2 * half);
  vekExactSum negative;
  negative.subtract(1.0);
  negative.subtract(half);
  negative.subtract(std::ldexp(1.0, -120));
  EXPECT_EQ(negative.value(), -(1.0 + 2 * half));
}

TEST(vekExactSum, WholeRangeOfDoubles) {
  vekExactSum tiny;
  tiny.add(std::ldexp(1.0, -1074));
  tiny.add(std::ldexp(1.0, -1074));
  EXPECT_EQ(tiny.value(), std::ldexp(1.0, -1073));
  vekExactSum huge;
  huge.add(DBL_MAX);
  huge.subtract(DBL_MAX / 2);
  EXPECT_EQ(huge.value(), DBL_MAX / 2);
  huge.addProduct(DBL_MAX, 1);
  // DBL_MAX / 2 + DBL_MAX is beyond the largest double.
  EXPECT_EQ(huge.value(), HUGE_VAL);
}

TEST(vekExactSum, InfiniteTermsDominate) {
  vekExactSum sum;
  sum.add(1.0);
  sum.add(HUGE_VAL);
  EXPECT_EQ(sum.value(), HUGE_VAL);
  sum.add(-HUGE_VAL);
  EXPECT_TRUE(std::isnan(sum.value()));
}

TEST(vekExactSum, SumsAddUp) {
  vekExactSum a, b;
  a.add(0.1);
  a.add(0.2);
  b.add(0.3);
  b.subtract(0.6);
  a.add(b);
  vekExactSum all;
  for (double x : {0.1, 0.2, 0.3, -0.6}) all.add(x);
  EXPECT_EQ(a.value(), all.value());
}

TEST(vekExactSum, LargeProductsAndDifferencesOfSums) {
  const double x = 0.1 + 1e-9;
  vekExactSum product, repeated;
  product.addProduct(x, 6250000);
  for (int i = 0; i < 6250000; ++i) repeated.add(x);
  EXPECT_EQ(product.value(), repeated.value());
  vekExactSum huge;
  // The product far exceeds a double but must be held until its negative cancels it.
  huge.addProduct(DBL_MAX / 4, INT64_MAX);
  huge.addProduct(DBL_MAX / 4, -INT64_MAX);
  // INT64_MIN has no positive counterpart in 64 bits; the result is 2^-1000 * 2^63 = 2^-937.
  huge.addProduct(-std::ldexp(1.0, -1000), INT64_MIN);
  EXPECT_EQ(huge.value(), std::ldexp(1.0, -937));
  vekExactSum difference = product;
  difference.subtract(repeated);
  EXPECT_EQ(difference.value(), 0.0);
}
