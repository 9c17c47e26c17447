/*
 * Checks the normalizer that maps the trained range onto 0 to 1 as (x - min) / width, holding
 * values outside the range at the nearer end. Inversion computes min + y * width, so a value that
 * was held at an end comes back as that end. The tests cover columns without spread, missing
 * values, the state record, and ranges whose width exceeds the largest double.
 */
#include "transform/vekFeatNormalize.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "vekTransformTestData.h"

using namespace vekTest;

namespace {

// The dataset is destroyed on return, and the transform is used without it.
std::unique_ptr<vekFeatTransform> trainedRange(const std::vector<double>& values) {
  auto data = valuesColumn(values);
  return FeatNormalizeUtils::Creator().createTrained(0, *data);
}

}  // namespace

TEST(vekFeatNormalize, MapsTheRangeOntoZeroToOne) {
  struct Case {
    std::vector<double> column;
    double value, expected;
  };
  // For 2 to 6 the width is 4, so 3 gives 0.25, while 1 and 9 are held at 0 and 1. A column
  // without values has minimum 0 and width 1e-6, so 0.5 computes to 500000 and is held at 1.
  const Case cases[] = {
      {{2, 4, 6}, 3, 0.25}, {{2, 4, 6}, 1, 0},       {{2, 4, 6}, 9, 1},         {{-6, -4, -2}, -3, 0.75},
      {{5, 5}, 5, 0},       {{missing()}, 0, 0},     {{missing()}, 0.5, 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(trainedRange(c.column)->transformValue(c.value), c.expected) << c.value;
}

TEST(vekFeatNormalize, AColumnWithoutValuesGetsTheRangeZeroWithATinyWidth) {
  auto normalizer = trainedRange({missing()});
  const auto& range = dynamic_cast<vekFeatNormalize&>(*normalizer).getRange();
  EXPECT_EQ(range.min, 0);
  EXPECT_EQ(range.max, 0);
  // The tiny width stands in for zero so that the division stays defined.
  EXPECT_EQ(range.width, 1e-6);
}

TEST(vekFeatNormalize, TransformsTheColumnInPlaceAndInverts) {
  auto data = valuesColumn({2, 4, 6, missing()});
  auto normalizer = FeatNormalizeUtils::Creator().createTrained(0, *data);
  normalizer->transformColumn(*data, 0);
  const auto values = column(*data, 0);
  EXPECT_EQ(std::vector<double>(values.begin(), values.end() - 1), (std::vector<double>{0, 0.5, 1}));
  EXPECT_TRUE(vekValue::isMissing(values.back()));
  EXPECT_TRUE(data->getFeatures().getFeature(0)->isContinuous());
  vekSample sample(1);
  sample[0] = 0.5;
  normalizer->inverseExample(sample, 0);
  // 2 + 0.5 * 4 = 4. A missing value stays missing in both directions.
  EXPECT_EQ(sample[0], 4);
  sample[0] = missing();
  normalizer->inverseExample(sample, 0);
  EXPECT_TRUE(vekValue::isMissing(sample[0]));
}

TEST(vekFeatNormalize, StateRecordReopensToTheSameMapping) {
  auto normalizer = trainedRange({0.1, 0.7});
  std::string record;
  auto copy = reopened(*normalizer, &record);
  // The fields are the key, minimum, maximum, a "?" and the width, in full precision so that the
  // copy maps to equal doubles.
  EXPECT_EQ(record, "0 0.10000000000000001 0.69999999999999996 ?  0.59999999999999998\n");
  for (double v : {0.1, 0.3, 0.69}) EXPECT_EQ(copy->transformValue(v), normalizer->transformValue(v));
}

// A range wider than the largest double, and infinite values, which lie beyond either end.
TEST(vekFeatNormalize, HugeAndInfiniteValuesMapIntoZeroToOne) {
  const double inf = HUGE_VAL;
  struct Case {
    std::vector<double> column;
    double value, expected;
  };
  // The width of the first column overflows if computed directly, yet 0 must land at 0.5.
  // Infinities do not widen the range: with 1 and 2 as its ends, 1.5 maps to 0.5 and the
  // infinities to 0 and 1.
  const Case cases[] = {
      {{-DBL_MAX, DBL_MAX}, 0, 0.5},   {{-DBL_MAX, DBL_MAX}, DBL_MAX / 2, 0.75}, {{-1e300, 1e300}, 5e299, 0.75},
      {{-inf, 1, 2, inf}, 1.5, 0.5},   {{-inf, 1, 2, inf}, -inf, 0},             {{-inf, 1, 2, inf}, inf, 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(trainedRange(c.column)->transformValue(c.value), c.expected) << c.value;
  vekSample sample(1);
  sample[0] = 0.25;
  trainedRange({-DBL_MAX, DBL_MAX})->inverseExample(sample, 0);
  // A quarter of the way from -DBL_MAX to DBL_MAX is -DBL_MAX / 2, which must be reached without
  // forming the full width.
  EXPECT_DOUBLE_EQ(sample[0], -DBL_MAX / 2);
}
