/*
 * Checks that vekIndexSampler draws without repeats from a half-open range, and that it still
 * returns once the random generator can offer nothing new.
 */
#include "learn/vekIndexSampler.h"

#include <gtest/gtest.h>

#include <set>

#include "runtime/CrtRandom.h"

TEST(vekIndexSampler, DrawsDistinctNumbersWithinTheRange) {
  crt::srand(42);
  vekIndexSampler sampler(3, 13, false);
  std::set<int> seen;
  // Ten draws use up 3 to 12 exactly, so one repeat would already fail.
  for (int i = 0; i < 10; ++i) {
    const int n = sampler.next();
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 13);
    EXPECT_TRUE(seen.insert(n).second) << n;
  }
}

TEST(vekIndexSampler, GoesOnOnceEveryReachableNumberIsTaken) {
  crt::srand(1);
  vekIndexSampler sampler(0, 40000, false);
  std::set<int> seen;
  for (int i = 0; i < 32768; ++i) seen.insert(sampler.next());
  EXPECT_EQ(seen.size(), 32768u);
  // The generator has no further number to give: the next draws repeat, and end.
  for (int i = 0; i < 10; ++i) {
    const int n = sampler.next();
    EXPECT_TRUE(seen.count(n)) << n;
  }
}
