/*
 * Tests how vekDataSet fills missing values with a column's centre, taken over all examples or
 * within each class, using one distance or a trained metric. The replace calls change the dataset
 * in place and return the number of missing values they handled, which is checked along with the
 * resulting column.
 */
#include <gtest/gtest.h>

#include "dataset/vekDataSet.h"
#include "dataset/vekStatistic.h"
#include "library/support/vekTestData.h"
#include "library/support/vekTestMetric.h"

using namespace vekTest;

TEST(vekDataSetMissing, ReplacesByTheCentreOfAllExamples) {
  auto data = makeDataSet({continuous("x")}, {{1}, {missing()}, {3}});
  vekContinuousDistance1 odc1(false);
  EXPECT_EQ(data->replaceMissingInAll(0, odc1), 1);
  EXPECT_EQ(column(*data, 0), (std::vector<double>{1, 2, 3}));
}

TEST(vekDataSetMissing, AColumnWithoutPresentValuesStaysMissingYetCounts) {
  auto data = makeDataSet({continuous("x")}, {{missing()}, {missing()}});
  vekContinuousDistance1 odc1(false);
  // The result counts the missing values met, not those filled: with no centre to be had, both
  // stay missing.
  EXPECT_EQ(data->replaceMissingInAll(0, odc1), 2);
  for (double v : column(*data, 0)) EXPECT_TRUE(vekValue::isMissing(v));
}

TEST(vekDataSetMissing, NothingMissingReturnsZeroAndChangesNothing) {
  auto data = makeDataSet({continuous("x"), nominal("c", {"p"})}, {{1, 0}, {4, 0}}, 1);
  vekContinuousDistance1 odc1(false);
  EXPECT_EQ(data->replaceMissingInAll(0, odc1), 0);
  EXPECT_EQ(data->replaceMissingPerClass(0, odc1), 0);
  EXPECT_EQ(column(*data, 0), (std::vector<double>{1, 4}));
}

TEST(vekDataSetMissing, PerClassUsesEachClassCentre) {
  auto data = makeDataSet({continuous("x"), nominal("c", {"x", "y"})},
                          {{1, 0}, {missing(), 0}, {10, 1}, {missing(), 1}, {missing(), missing()}}, 1);
  vekContinuousDistance1 odc1(false);
  // The example without a label is a class of its own, with no present value.
  EXPECT_EQ(data->replaceMissingPerClass(0, odc1), 3);
  const auto values = column(*data, 0);
  // Class x has only 1 present and class y only 10, so each gap gets its own class's mean; over
  // both it would be 5.5.
  EXPECT_EQ(values[1], 1.0);
  EXPECT_EQ(values[3], 10.0);
  EXPECT_TRUE(vekValue::isMissing(values[4]));
}

TEST(vekDataSetMissing, PerClassWithoutAClassIsOverAllExamples) {
  auto data = makeDataSet({continuous("x")}, {{2}, {missing()}, {4}});
  vekContinuousDistance1 odc1(false);
  EXPECT_EQ(data->replaceMissingPerClass(0, odc1), 1);
  EXPECT_EQ(column(*data, 0)[1], 3.0);
}

TEST(vekDataSetMissing, TheMetricsColumnsOnlyAreReplaced) {
  auto data = makeDataSet({continuous("x"), nominal("n", {"a", "b"}), continuous("hidden"), nominal("c", {"p", "q"})},
                          {{1, 0, 5, 0}, {missing(), missing(), missing(), missing()}, {3, 0, 7, 1}, {5, 1, 9, 1}},
                          3);
  data->getFeatures().hideFeature(2);
  auto metric = trainedMetric(*data);
  // The count of 2 covers columns 0 and 1 alone, as the hidden column and the class are skipped.
  // Column 0 gets (1 + 3 + 5) / 3 = 3.
  EXPECT_EQ(data->replaceMissing(*metric, false), 2);
  const auto& row = data->getItem(1).sample;
  EXPECT_EQ(row[0], 3.0);
  EXPECT_EQ(row[1], 0.0);
  EXPECT_TRUE(vekValue::isMissing(row[2]));
  EXPECT_TRUE(vekValue::isMissing(row[3]));
}

TEST(vekDataSetMissing, ReplacingDropsTheStatistics) {
  auto data = makeDataSet({continuous("x")}, {{1}, {missing()}, {5}});
  // Kept as a copy for the later comparison. The filled-in 3 equals the mean, so the squared
  // spread stays 8 while the count rises from 2 to 3, and a stale deviation would show.
  const std::vector<double> before = data->getStatistic(StatDeviation, 0);
  vekContinuousDistance1 odc1(false);
  data->replaceMissingInAll(0, odc1);
  EXPECT_NE(data->getStatistic(StatDeviation, 0), before);
}
