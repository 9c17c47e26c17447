/*
 * Checks the outlier predicates on small columns whose centre and limit can be worked out by hand.
 * An example is an outlier when its distance from the centre exceeds a limit, which is the factor
 * times the root mean square distance. One variant judges a value against the whole column and
 * another against the examples of the same class. Each test builds a dataset, constructs the
 * predicate from it, and compares the verdicts in example order.
 */
#include "transform/IsOutLayerByDist.h"

#include <gtest/gtest.h>

#include <cmath>

#include "library/support/vekTestData.h"

using namespace vekTest;

TEST(IsOutLayerByDistU, OnlyTheFarValueIsAnOutlier) {
  // The known values have mean 4 and squared distances 9, 4, 1 and 36, so the limit is sqrt(50 /
  // 4), about 3.54. Only 10, at distance 6, exceeds it. The missing value is not an outlier.
  auto data = makeDataSet({continuous("x")}, {{1}, {2}, {3}, {10}, {missing()}});
  IsOutLayerByDistU predicate(*data->getFeatures().getFeature(0), *data, 1.0);
  EXPECT_EQ(verdicts(predicate, *data), (std::vector<bool>{false, false, false, true, false}));
}

TEST(IsOutLayerByDist, CentreAndLimitOfTheWorkedExample) {
  auto data = makeDataSet({continuous("x")}, {{1}, {2}, {3}, {10}});
  auto distance = makeOutlierDistance(*data->getFeatures().getFeature(0), *data);
  IsOutLayerByDist predicate(*distance, 0, data->itemsBegin(), data->itemsEnd(), 1.0);
  EXPECT_DOUBLE_EQ(predicate.getCentre(), 4.0);
  EXPECT_DOUBLE_EQ(predicate.getLimit(), std::sqrt(50.0 / 4));
  // A larger factor takes the limit past 6.
  IsOutLayerByDist lenient(*distance, 0, data->itemsBegin(), data->itemsEnd(), 2.0);
  // With factor 2 the limit is about 7.07, so even 10, at distance 6, stays inside.
  EXPECT_EQ(verdicts(lenient, *data), (std::vector<bool>{false, false, false, false}));
}

TEST(IsOutLayerByDistU, NominalFeaturesAreJudgedByMVDM) {
  // y's class profile is far from x's, which is the centre.
  auto data = makeDataSet({nominal("n", {"x", "y"}), nominal("c", {"p", "q"})},
                          {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}}, 1);
  // If d is the distance from x to y, the one y among five examples gives a limit of d / sqrt(5),
  // about 0.45 d, so y lies beyond it at factor 1.
  IsOutLayerByDistU predicate(*data->getFeatures().getFeature(0), *data, 1.0);
  EXPECT_EQ(verdicts(predicate, *data), (std::vector<bool>{false, false, false, false, true}));
}

TEST(IsOutLayerByDistC, ATypicalValueFarWithinItsClassIsAnOutlier) {
  // 10 is typical overall but far from class p's other values.
  auto data = makeDataSet({continuous("x"), nominal("c", {"p", "q"})},
                          {{1, 0}, {1, 0}, {1, 0}, {10, 0}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {50, missing()}}, 1);
  // Class p holds 1, 1, 1, 10: the mean is 3.25 and the limit about 3.9, so 10 at distance 6.75 is
  // out. Class q has no spread, so distance and limit are both 0 and the comparison has to be
  // strict. The example without a class is not an outlier, although 50 is the largest value.
  IsOutLayerByDistC predicate(*data->getFeatures().getFeature(0), *data, 1.0);
  EXPECT_EQ(verdicts(predicate, *data),
            (std::vector<bool>{false, false, false, true, false, false, false, false, false}));
  IsOutLayerByDistU overall(*data->getFeatures().getFeature(0), *data, 1.0);
  // Over all nine values the mean is about 11.4, so the same 10 is only about 1.4 away.
  EXPECT_FALSE(overall.test(data->getItem(3)));
}

TEST(IsOutLayerByDistC, AContinuousClassIsKeyedByItsValues) {
  auto data = makeDataSet({continuous("x"), continuous("c")}, {{1, 0.5}, {2, 0.5}, {3, 0.5}, {10, 0.5}, {7, 2.5}}, 1);
  // Class 0.5 holds the worked example 1, 2, 3, 10. The 7 is alone in class 2.5, at distance 0
  // from its own centre.
  IsOutLayerByDistC predicate(*data->getFeatures().getFeature(0), *data, 1.0);
  EXPECT_EQ(verdicts(predicate, *data), (std::vector<bool>{false, false, false, true, false}));
}

// The worked example scaled by 1e300: squared distances overflow, the limit does not.
TEST(IsOutLayerByDist, HugeValuesKeepAFiniteLimit) {
  auto data = makeDataSet({continuous("x")}, {{1e300}, {2e300}, {3e300}, {1e301}});
  auto distance = makeOutlierDistance(*data->getFeatures().getFeature(0), *data);
  IsOutLayerByDist predicate(*distance, 0, data->itemsBegin(), data->itemsEnd(), 1.0);
  EXPECT_DOUBLE_EQ(predicate.getCentre(), 4e300);
  // The tolerance is absolute: 1e288 is a relative error of about 3e-13 at this scale.
  EXPECT_NEAR(predicate.getLimit(), std::sqrt(50.0 / 4) * 1e300, 1e288);
  EXPECT_EQ(verdicts(predicate, *data), (std::vector<bool>{false, false, false, true}));
}
