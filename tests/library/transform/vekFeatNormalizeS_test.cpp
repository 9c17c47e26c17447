/*
 * Checks the normalizer that shifts a column by its mean and scales it by its deviation, including
 * its inverse and state record. Training skips missing values, and transforming leaves them
 * missing.
 */
#include "transform/vekFeatNormalizeS.h"

#include <gtest/gtest.h>

#include <cmath>

#include "vekTransformTestData.h"

using namespace vekTest;

namespace {

// The data set is destroyed on return, so the normalizer has to answer from its stored mean and
// deviation.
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
  EXPECT_DOUBLE_EQ(normalizer.getDeviation(), std::sqrt(2.0 / 3));
  EXPECT_NEAR(normalizer.transformValue(3), 1.2247, 1e-4);
  EXPECT_TRUE(vekValue::isMissing(normalizer.transformValue(missing())));
}

// Squares of these values are near 1e16, where neighbouring doubles lie 2 apart. A variance of
// about 0.0067 taken as a difference of such squares would be lost.
TEST(vekFeatNormalizeS, LargeValuesCloseTogetherKeepTheirDeviation) {
  const auto normalizer = trainedZ({1e8 + 0.1, 1e8 + 0.2, 1e8 + 0.3});
  EXPECT_NEAR(normalizer.getDeviation(), std::sqrt(2.0 / 3) * 0.1, 1e-8);
  EXPECT_NEAR(normalizer.transformValue(1e8 + 0.3), 1.2247, 1e-4);
}

TEST(vekFeatNormalizeS, NoSpreadGivesZeroAndNoValuesPassUnchanged) {
  // A deviation of zero is not divided by: 9 gives 0 here, although it differs from the mean 4.
  EXPECT_EQ(trainedZ({4, 4}).transformValue(9), 0);
  const auto empty = trainedZ({missing()});
  EXPECT_EQ(empty.getMean(), 0);
  // Mean 0 and deviation 1 turn the formula into the identity.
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
  // Key 1 and mean 2 are readable, but the deviation is absent, so the record is refused.
  auto in = textStream("1 2");
  EXPECT_EQ(errorText([&] { copy->getFactory().readState(in, *copy); }), "Error reading the transformation state");
}
