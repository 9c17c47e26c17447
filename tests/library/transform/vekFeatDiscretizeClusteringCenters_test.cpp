/*
 * Checks a discretizer that starts with one cluster per distinct value and merges neighbours until
 * the gap reaches a multiple of the average gap. The cut points include the smallest and largest
 * value at the ends, so k intervals have k + 1 cuts. Criterion 0 takes the partition where merging
 * stops, while 1 and 2 choose among partitions by how evenly the examples are spread. Further
 * tests cover cloning and values near the largest double.
 */
#include "transform/vekFeatDiscretizeClusteringCenters.h"

#include <gtest/gtest.h>

#include "vekTransformTestData.h"

using namespace vekTest;

namespace {

using CentersCreator = FeatDiscretizeClusteringCentersUtils::Creator;

// Trains on a single column and returns its cuts. The reference cast throws std::bad_cast if the
// creator returns another kind of transform.
std::vector<double> cutsOf(const std::vector<double>& values, double multiplier, int criterion = 0) {
  auto data = valuesColumn(values);
  auto discretizer = CentersCreator(multiplier, criterion).createTrained(0, *data);
  return dynamic_cast<vekFeatDiscretizeClustering&>(*discretizer).getCutPoints();
}

}  // namespace

TEST(vekFeatDiscretizeClusteringCenters, MergesUntilTheGapReachesTheMultipleOfTheAverageGap) {
  auto data = valuesColumn({1, 2, 3, 10, 11, 12});
  auto discretizer = CentersCreator(3, 0).createTrained(0, *data);
  auto& centres = dynamic_cast<vekFeatDiscretizeClusteringCenters&>(*discretizer);
  // The average gap is (12 - 1) / 5 = 2.2, so multiplier 3 asks for a gap of 6.6. The clusters {1,
  // 2, 3} and {10, 11, 12} have means 2 and 11, which are far enough apart, and the inner cut is
  // 6.5.
  EXPECT_DOUBLE_EQ(centres.getAverageGap(), 2.2);
  EXPECT_EQ(centres.getCutPoints(), (std::vector<double>{1, 6.5, 12}));
  ASSERT_EQ(centres.getClusters().size(), 2u);
  EXPECT_EQ(centres.getClusters().front().count, 3);
  EXPECT_DOUBLE_EQ(centres.getClusters().back().mean, 11);
}

TEST(vekFeatDiscretizeClusteringCenters, StopsAtOnceWithMultiplierZero) {
  // A required gap of 0 is met before the first merge, so all six values stay apart and the five
  // inner cuts are the midpoints between neighbours.
  EXPECT_EQ(cutsOf({1, 2, 3, 10, 11, 12}, 0), (std::vector<double>{1, 1.5, 2.5, 6.5, 10.5, 11.5, 12}));
}

TEST(vekFeatDiscretizeClusteringCenters, FewDistinctValuesGiveAsManyIntervals) {
  // The repeated 8 counts as one distinct value. A single distinct value gives one interval with
  // equal ends, and a column without values gives no cuts at all.
  EXPECT_EQ(cutsOf({3, 8, 8}, 3), (std::vector<double>{3, 5.5, 8}));
  EXPECT_EQ(cutsOf({4, 4}, 3), (std::vector<double>{4, 4}));
  EXPECT_TRUE(cutsOf({missing()}, 3).empty());
}

TEST(vekFeatDiscretizeClusteringCenters, TheLeftmostPairWinsOnEqualCost) {
  // The gap of 100 cannot be reached, yet merging stops at two clusters. The pairs (1, 2) and (2,
  // 3) cost the same, and merging the left one leaves {1, 2} and {3}. The cut 2.5 is the midpoint
  // of the facing values 2 and 3, not of the means 1.5 and 3, which would give 2.25.
  EXPECT_EQ(cutsOf({1, 2, 3}, 100), (std::vector<double>{1, 2.5, 3}));
}

TEST(vekFeatDiscretizeClusteringCenters, ACriterionNeverReachedKeepsTheInitialPartition) {
  for (int criterion : {1, 2})
    EXPECT_EQ(cutsOf({1, 2, 3, 10, 11, 12}, 1000, criterion), (std::vector<double>{1, 1.5, 2.5, 6.5, 10.5, 11.5, 12}));
}

TEST(vekFeatDiscretizeClusteringCenters, ACriterionKeepsTheMostEvenPartitionOnceTheGapIsReached) {
  // Sizes after the gap is reached: {3, 3} is the most even for 6 examples under both criteria.
  for (int criterion : {1, 2})
    EXPECT_EQ(cutsOf({1, 2, 3, 10, 11, 12}, 0.5, criterion), (std::vector<double>{1, 6.5, 12})) << criterion;
}

TEST(vekFeatDiscretizeClusteringCenters, CloneMapsAlikeWithTheDefaultSettings) {
  auto data = valuesColumn({1, 2, 3, 10, 11, 12});
  auto discretizer = CentersCreator(1.5, 1).createTrained(0, *data);
  auto copy = discretizer->clone();
  // The probes include values outside the trained range and the midpoint 6.5 between 3 and 10 with
  // a value just above it.
  for (double v : {0.0, 2.0, 6.5, 6.6, 20.0}) EXPECT_EQ(copy->transformValue(v), discretizer->transformValue(v));
  const auto& settings = dynamic_cast<vekFeatDiscretizeClusteringCenters&>(*copy);
  // The copy carries the trained mapping but not the settings 1.5 and 1 it was trained with, so
  // these getters do not describe how its cuts arose.
  EXPECT_EQ(settings.getMultiplier(), 3.0);
  EXPECT_EQ(settings.getCriterion(), 0);
  EXPECT_EQ(dynamic_cast<const CentersCreator&>(discretizer->getCreator()).getMultiplier(), 3.0);
}

// The cut between two clusters near the largest double is their finite midpoint.
TEST(vekFeatDiscretizeClusteringCenters, CutsBetweenHugeValuesStayFinite) {
  const auto cuts = cutsOf({1e308, 1.5e308, 1.7e308, 1.2e308, -1.6e308, -1.7e308}, 3.0);
  // The inner cuts are the midpoints of -1.6e308 and 1e308 and of 1.2e308 and 1.5e308. Adding the
  // second pair before halving would overflow.
  EXPECT_EQ(cuts, (std::vector<double>{-1.7e308, -3e307, 1.35e308, 1.7e308}));
  auto data = valuesColumn({1.7e308});
  auto discretizer = CentersCreator(3.0).createTrained(0, *data);
  vekSample sample(1);
  sample[0] = 0;
  // With one distinct value both ends of the interval are 1.7e308, and their plain sum would
  // overflow too.
  discretizer->inverseExample(sample, 0);
  EXPECT_EQ(sample[0], 1.7e308);
}
