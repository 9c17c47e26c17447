/*
 * Checks that the weighted mean of clustered values stays finite where the sum of mean times count
 * passes the largest double, about 1.8e308. One test merges two prepared clusters, the other
 * builds a cluster from count tables.
 */
#include "transform/vekValueCluster.h"

#include <gtest/gtest.h>

#include "transform/vekLabelledValues.h"

namespace {

// addValue comes first, so that the mean and count assigned after it stand.
vekValueCluster clusterOf(double mean, int count) {
  vekValueCluster cluster;
  cluster.addValue(mean);
  cluster.mean = mean;
  cluster.count = count;
  return cluster;
}

}  // namespace

// Means near the largest double, whose weighted sum overflows, merge into their weighted mean.
TEST(vekValueCluster, MergedMeansStayFiniteNearTheLargestDouble) {
  struct Case {
    double mean, otherMean;
    int count, otherCount;
    double merged;
  } cases[] = {{2, 5, 2, 1, 3}, {1.2e308, 1.6e308, 2, 1, 4.0 / 3 * 1e308}, {1.7e308, 1.7e308, 3, 4, 1.7e308}};
  for (const Case& c : cases) {
    vekValueCluster cluster = clusterOf(c.mean, c.count);
    cluster.mergeMean(clusterOf(c.otherMean, c.otherCount));
    EXPECT_DOUBLE_EQ(cluster.mean, c.merged);
    EXPECT_EQ(cluster.count, c.count + c.otherCount);
  }
}

TEST(vekLabelledValues, ARunOfHugeValuesHasAFiniteMean) {
  const vekValueCountTable values{{1.2e308, 2}, {1.6e308, 1}};
  const vekClassCountTable classes{{1.2e308, {2}}, {1.6e308, {1}}};
  const vekLabelledValues run(values, classes, 1);
  // Takes in both table entries, 2 + 1 = 3 values: their sum 4e308 overflows, their mean 1.33e308
  // does not.
  const vekValueCluster cluster = run.cluster(0, 2);
  EXPECT_EQ(cluster.count, 3);
  EXPECT_DOUBLE_EQ(cluster.mean, 4.0 / 3 * 1e308);
}
