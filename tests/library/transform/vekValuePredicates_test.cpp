/*
 * Applies predicates that pick examples by missing or listed values. They run through selectItems,
 * which returns the number accepted and can move those examples to another dataset, or are asked
 * for a verdict on each example.
 */
#include "transform/vekValuePredicates.h"

#include <gtest/gtest.h>

#include "library/support/vekTestData.h"

using namespace vekTest;

TEST(HasMissingValue2, AcceptsExactlyTheExamplesMissingTheFeature) {
  auto data = makeDataSet({continuous("x"), continuous("y")}, {{1, missing()}, {missing(), 2}, {3, 4}});
  HasMissingValue2 missingY(1);
  vekDataSet moved;
  data->copyStructure(&moved);
  // Only the first row lacks y, so it moves and two of the three rows stay.
  EXPECT_EQ(data->selectItems(missingY, &moved, true), 1);
  EXPECT_EQ(column(moved, 0), std::vector<double>{1});
  EXPECT_EQ(data->getItemCount(), 2u);
}

TEST(HasMissingValue1, LooksAtEveryFeatureHiddenAndClassIncluded) {
  auto data = makeDataSet({continuous("x"), continuous("hidden"), nominal("c", {"a"})},
                          {{1, 2, 0}, {1, missing(), 0}, {1, 2, missing()}, {missing(), 2, 0}}, 2);
  data->getFeatures().hideFeature(1);
  HasMissingValue1 anyMissing;
  EXPECT_EQ(verdicts(anyMissing, *data), (std::vector<bool>{false, true, true, true}));
}

TEST(FeatureBelongsTo, AcceptsTheHeldValuesMissingIncluded) {
  auto data = makeDataSet({continuous("x"), nominal("c", {"a", "b", "c"})},
                          {{1, 0}, {2, 1}, {3, 2}, {4, missing()}}, 1);
  struct Case {
    std::vector<double> held;
    int expected;
  } cases[] = {{{0}, 1}, {{0, 2}, 2}, {{missing()}, 1}, {{}, 0}, {{1, missing()}, 2}};
  // Holding 1 and missing accepts the second and fourth rows. An empty list accepts nothing, not
  // even the missing value.
  for (const auto& c : cases) {
    FeatureBelongsTo predicate(1, c.held);
    EXPECT_EQ(data->selectItems(predicate, nullptr, false), c.expected);
  }
}
