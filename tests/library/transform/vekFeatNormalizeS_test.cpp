/*
 * Checks the normalizer that subtracts the mean and divides by the population standard deviation.
 * Training measures the finite known values, and mapping, inversion and the state record then need
 * only those two numbers. The feature stays continuous, unlike with the discretizers. The edge
 * cases are columns with no spread or no values, close values far from zero, and sums that would
 * overflow.
 */
#include "transform/vekFeatNormalizeS.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "vekTransformTestData.h"

using namespace vekTest;

namespace {

// The dataset ends with this function, so the tests use the normalizer after its training data is
// gone.
vekFeatNormalizeS trainedZ(const std::vector<double>& values) {
  auto data = valuesColumn(values);
  vekFeatNormalizeS normalizer;
  normalizer.train(*data, 0);
  return normalizer;
}

}  // namespace

TEST(vekFeatNormalizeS, SubtractsTheMeanAndDividesByThePopulationDeviation) {
  const auto normalizer = trainedZ({1, 2, 3, missing()});
  EXPECT_EQ(normalizer.getMean(), 2);
  // The squared deviations 1, 0 and 1 are divided by the 3 known values, not by 2, and the missing
  // one is not counted. So 3 maps to 1 / 0.8165 = 1.2247.
  EXPECT_DOUBLE_EQ(normalizer.getDeviation(), std::sqrt(2.0 / 3));
  EXPECT_NEAR(normalizer.transformValue(3), 1.2247, 1e-4);
  EXPECT_TRUE(vekValue::isMissing(normalizer.transformValue(missing())));
}

TEST(vekFeatNormalizeS, LargeValuesCloseTogetherKeepTheirDeviation) {
  const auto normalizer = trainedZ({1e8 + 0.1, 1e8 + 0.2, 1e8 + 0.3});
  // The squares are near 1e16, where doubles are 2 apart, so subtracting the squared mean from the
  // mean square would lose a variance of about 0.0067.
  EXPECT_NEAR(normalizer.getDeviation(), std::sqrt(2.0 / 3) * 0.1, 1e-8);
  EXPECT_NEAR(normalizer.transformValue(1e8 + 0.3), 1.2247, 1e-4);
}

TEST(vekFeatNormalizeS, NoSpreadGivesZeroAndNoValuesPassUnchanged) {
  // With deviation 0 every value maps to 0, even 9, which was not in the column. A column without
  // values gets mean 0 and deviation 1, which makes the mapping the identity.
  EXPECT_EQ(trainedZ({4, 4}).transformValue(9), 0);
  const auto empty = trainedZ({missing()});
  EXPECT_EQ(empty.getMean(), 0);
  EXPECT_EQ(empty.getDeviation(), 1);
  EXPECT_EQ(empty.transformValue(7.5), 7.5);
}

TEST(vekFeatNormalizeS, InvertsAndKeepsTheFeatureContinuous) {
  auto data = valuesColumn({1, 2, 3});
  auto normalizer = FeatNormalizeSUtils::Creator().createTrained(0, *data);
  normalizer->transformColumn(*data, 0);
  EXPECT_TRUE(data->getFeatures().getFeature(0)->isContinuous());
  vekSample sample(1);
  sample[0] = column(*data, 0)[2];
  normalizer->inverseExample(sample, 0);
  EXPECT_DOUBLE_EQ(sample[0], 3);
}

TEST(vekFeatNormalizeS, StateRecordIsMeanAndDeviation) {
  auto data = valuesColumn({1, 2, 3});
  auto normalizer = FeatNormalizeSUtils::Creator().createTrained(0, *data);
  std::string record;
  auto copy = reopened(*normalizer, &record);
  EXPECT_EQ(record, "0 2 0.81649658092772603\n");
  EXPECT_EQ(copy->transformValue(3), normalizer->transformValue(3));
  auto in = textStream("1 2");
  // The text has a key and a mean but no deviation.
  EXPECT_EQ(errorText([&] { copy->getFactory().readState(in, *copy); }), "Error reading the transformation state");
}

// Sums of values and of squares near the largest double overflow; infinite values are not
// measured and keep their side.
TEST(vekFeatNormalizeS, HugeAndInfiniteValuesKeepAFiniteScale) {
  const double inf = HUGE_VAL;
  struct Case {
    std::vector<double> column;
    double mean, deviation, value, expected;
  };
  // The three equal columns of DBL_MAX need a mean that does not overflow while summing. In the
  // last case only 1 and 3 are measured, so the mean is 2 and the deviation 1.
  const Case cases[] = {
      {{1e300, 3e300}, 2e300, 1e300, 3e300, 1},
      {{-DBL_MAX, DBL_MAX}, 0, DBL_MAX, -DBL_MAX, -1},
      {{DBL_MAX, DBL_MAX, DBL_MAX}, DBL_MAX, 0, DBL_MAX, 0},
      {{-inf, 1, 3, inf}, 2, 1, 1, -1},
  };
  for (const Case& c : cases) {
    const auto normalizer = trainedZ(c.column);
    EXPECT_DOUBLE_EQ(normalizer.getMean(), c.mean);
    EXPECT_DOUBLE_EQ(normalizer.getDeviation(), c.deviation);
    EXPECT_DOUBLE_EQ(normalizer.transformValue(c.value), c.expected);
  }
  EXPECT_EQ(trainedZ({-inf, 1, 3, inf}).transformValue(inf), inf);
}
