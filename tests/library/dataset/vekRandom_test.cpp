/*
 * Checks the random helpers against known draws of the crt generator. That generator is shared
 * state: seed 1 yields 41, 18467, 6334 in turn, so each exact expectation depends on the seed and
 * on how many draws came before it.
 */
#include "dataset/vekRandom.h"

#include <gtest/gtest.h>

#include "runtime/CrtRandom.h"

namespace {

TEST(vekRandom, RandomRealScalesTheDrawBy32768) {
  crt::srand(1);
  EXPECT_DOUBLE_EQ(randomReal(1.0), 41 / 32768.0);
  EXPECT_DOUBLE_EQ(randomReal(2.0), 18467 / 32768.0 * 2);
  // x is taken in single precision.
  EXPECT_DOUBLE_EQ(randomReal(0.1), 6334 / 32768.0 * static_cast<double>(0.1f));
}

TEST(vekRandom, RandomRealWithOneNeverReachesOne) {
  crt::srand(3);
  // The largest draw is 32767, and 32767/32768 is still below one.
  for (int i = 0; i < 100000; ++i) ASSERT_LT(randomReal(1.0), 1.0);
}

TEST(vekRandom, RandomBelowStaysUnderN) {
  crt::srand(1);
  EXPECT_EQ(randomBelow(10), 0);   // 41/32768*10
  EXPECT_EQ(randomBelow(10), 5);   // 18467/32768*10
  // 1.93 becomes 1, so the result is truncated, not rounded.
  EXPECT_EQ(randomBelow(10), 1);   // 6334/32768*10
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(randomBelow(1), 0);
  for (int i = 0; i < 10000; ++i) {
    const int v = randomBelow(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
  }
}

TEST(vekRandom, UniformRandomDrawsFromLowUpToTheWidth) {
  crt::srand(1);
  // The width is 12 - 10 = 2, so the first draw adds 41/32768 * 2 to 10.
  const UniformRandom uniform(10, 12, false);
  EXPECT_DOUBLE_EQ(uniform.next(), 10 + 41 / 32768.0 * 2);
  for (int i = 0; i < 10000; ++i) {
    const double v = uniform.next();
    ASSERT_GE(v, 10);
    ASSERT_LE(v, 10 + 2 * 32767 / 32768.0);
  }
}

TEST(vekRandom, UniformRandomReseedsOnlyWhenAsked) {
  crt::srand(1);
  const UniformRandom keep(0, 1, false);
  // Still the first draw of seed 1: constructing with false neither reseeds nor uses up a draw.
  EXPECT_EQ(crt::rand(), 41);
}

}  // namespace
