/*
 * Checks the discretizer that cuts the range from the smallest to the largest value into n
 * intervals of equal length. A value x maps to the whole part of n * (x - min) / width, where
 * width is that of the whole range, held within 0 to n - 1. The tests follow training, mapping,
 * rewriting the column with interval codes, inversion, and the state record. The edge cases are
 * columns without spread, rounding at the ends, and huge or infinite values.
 */
#include "transform/vekFeatDiscretizeEL.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "vekTransformTestData.h"

using namespace vekTest;

namespace {

// Trains on feature 0, which is also the key that the state record begins with.
std::unique_ptr<vekFeatTransform> trainedEL(vekDataSet& data, int n) {
  return FeatDiscretizeELUtils::Creator(n).createTrained(0, data);
}

}  // namespace

TEST(vekFeatDiscretizeEL, CutsTheRangeIntoEqualIntervalsWithTheirCodes) {
  auto data = valuesColumn({0, 2.5, 5, 7.5, 10, missing()});
  auto bins = trainedEL(*data, 2);
  // The result is the number of intervals. The maximum 10 computes to 2 and is held in interval 1,
  // although its code reads "[5,10)".
  EXPECT_EQ(bins->transformColumn(*data, 0), 2);
  EXPECT_EQ(codeTexts(*data, 0), (std::vector<std::string>{"[0,5)", "[5,10)"}));
  EXPECT_TRUE(data->getFeatures().getFeature(0)->isNominal());
  const auto values = column(*data, 0);
  EXPECT_EQ(std::vector<double>(values.begin(), values.end() - 1), (std::vector<double>{0, 0, 1, 1, 1}));
  EXPECT_TRUE(vekValue::isMissing(values.back()));
}

TEST(vekFeatDiscretizeEL, MapsValuesOutsideTheRangeToTheOuterIntervals) {
  auto data = valuesColumn({-5, -1});
  auto bins = trainedEL(*data, 4);
  EXPECT_EQ(bins->transformValue(-100), 0);
  EXPECT_EQ(bins->transformValue(-1), 3);
  EXPECT_EQ(bins->transformValue(100), 3);
  // Each interval has length 1, so -3.5 lies 1.5 lengths above -5 and falls into interval 1.
  EXPECT_EQ(bins->transformValue(-3.5), 1);
  bins->transformColumn(*data, 0);
  EXPECT_EQ(codeTexts(*data, 0), (std::vector<std::string>{"[-5,-4)", "[-4,-3)", "[-3,-2)", "[-2,-1)"}));
}

TEST(vekFeatDiscretizeEL, AColumnWithoutSpreadGetsATinyWidth) {
  struct Case {
    std::vector<double> values;
    double low, high;
  };
  // A column of missing values is treated as if it held 0.5. The width of 1e-6 keeps the division
  // defined.
  for (const Case& c : {Case{{missing(), missing()}, 0.5, 0.5}, Case{{7, 7}, 7, 7}}) {
    auto data = valuesColumn(c.values);
    auto bins = trainedEL(*data, 3);
    const auto& range = dynamic_cast<vekFeatDiscretizeEL&>(*bins).getRange();
    EXPECT_EQ(range.min, c.low);
    EXPECT_EQ(range.max, c.high);
    EXPECT_EQ(range.width, 1e-6);
    EXPECT_EQ(bins->transformValue(c.low), 0);
    // 3 * 0.1 / 1e-6 is about 300000, which is held at the last interval.
    EXPECT_EQ(bins->transformValue(c.low + 0.1), 2);
  }
}

TEST(vekFeatDiscretizeEL, AValueJustBelowTheMaximumStaysInTheLastInterval) {
  auto data = valuesColumn({0, 2.9});
  auto bins = trainedEL(*data, 3);
  // 3 * x / 2.9 rounds up to 3 for the largest double below 2.9.
  EXPECT_EQ(bins->transformValue(std::nextafter(2.9, 0.0)), 2);
}

TEST(vekFeatDiscretizeEL, GivesEveryIntervalItsOwnCodeWhereSixDigitsCannotTellThemApart) {
  auto data = valuesColumn({1000000, 1000001, 1000002, 1000003});
  auto bins = trainedEL(*data, 4);
  EXPECT_EQ(bins->transformColumn(*data, 0), 4);
  // With six digits these bounds would all print as 1e+06. More digits are used only until the
  // codes differ, so the real cuts 1000000.75 and 1000002.25 appear rounded as 1000001 and
  // 1000002.2.
  EXPECT_EQ(codeTexts(*data, 0), (std::vector<std::string>{"[1000000,1000001)", "[1000001,1000001.5)",
                                                           "[1000001.5,1000002.2)", "[1000002.2,1000003)"}));
  // The mapping uses the unrounded bounds: 1000001 gives 4 * 1 / 3 = 1.33, so interval 1.
  EXPECT_EQ(column(*data, 0), (std::vector<double>{0, 1, 2, 3}));
}

TEST(vekFeatDiscretizeEL, InverseAndBoundsUseTheIntervalMiddleAndEnds) {
  auto data = valuesColumn({0, 10});
  auto bins = trainedEL(*data, 2);
  vekSample sample(1);
  sample[0] = 1;
  bins->inverseExample(sample, 0);
  // Code 1 stands for 5 to 10, and inversion yields the middle because the original value is not
  // kept.
  EXPECT_DOUBLE_EQ(sample[0], 7.5);
  sample[0] = missing();
  bins->inverseExample(sample, 0);
  EXPECT_TRUE(vekValue::isMissing(sample[0]));
  const auto [low, high] = dynamic_cast<vekFeatDiscretize&>(*bins).intervalBounds(1);
  EXPECT_EQ(low, 5);
  EXPECT_EQ(high, 10);
}

TEST(vekFeatDiscretizeEL, StateRecordReopensToTheSameMapping) {
  auto data = valuesColumn({0.1, 1.0 / 3, 0.7});
  auto bins = FeatDiscretizeELUtils::Creator(3).createTrained(0, *data);
  std::string record;
  auto copy = reopened(*bins, &record);
  // The record holds the key, minimum, maximum, a "?" and the width. Seventeen significant digits
  // are enough to read back exactly the same double.
  EXPECT_EQ(record, "0 0.10000000000000001 0.69999999999999996 ?  0.59999999999999998\n");
  EXPECT_EQ(copy->getKey(), 0);
  // The cuts lie near 0.3 and 0.5, so the neighbours of 0.3 would expose a change in the last
  // digit.
  for (double v : {0.1, 0.29999999999999999, 0.3, 0.30000000000000004, 0.5, 0.7})
    EXPECT_EQ(copy->transformValue(v), bins->transformValue(v)) << v;
}

TEST(vekFeatDiscretizeEL, ReadsASixDigitStateRecord) {
  auto bins = FeatDiscretizeELUtils::Creator(2).create();
  auto in = textStream("3 0 10 ? 10\n");
  // The record does not hold the interval count, which comes from the creator: with 2 the cut lies
  // at 5.
  bins->getFactory().readState(in, *bins);
  EXPECT_EQ(bins->getKey(), 3);
  EXPECT_EQ(bins->transformValue(4.9), 0);
  EXPECT_EQ(bins->transformValue(5), 1);
}

TEST(vekFeatDiscretizeEL, RefusesABrokenStateRecord) {
  auto bins = FeatDiscretizeELUtils::Creator(2).create();
  // The first text fails at the key. The second has a key but ends before the state is complete,
  // so the message tells how far reading got.
  const std::pair<const char*, const char*> cases[] = {{"x", "Error reading the key"},
                                                       {"3 0 10", "Error reading the transformation state"}};
  for (const auto& [text, message] : cases) {
    auto in = textStream(text);
    EXPECT_EQ(errorText([&] { bins->getFactory().readState(in, *bins); }), message) << text;
  }
}

// A range wider than the largest double, and infinite values, which fall into the outer
// intervals: finite bounds and codes.
TEST(vekFeatDiscretizeEL, HugeAndInfiniteValuesKeepFiniteIntervals) {
  const double inf = HUGE_VAL;
  struct Case {
    std::vector<double> values;
    std::vector<double> codes;
    std::vector<std::string> texts;
  } cases[] = {
      {{-DBL_MAX, 0, DBL_MAX}, {0, 1, 1}, {"[-1.79769e+308,0)", "[0,1.79769e+308)"}},
      {{-inf, 1, 2, 3, inf}, {0, 0, 1, 1, 1}, {"[1,2)", "[2,3)"}},
  };
  // In the first case DBL_MAX - (-DBL_MAX) overflows, yet 0 must still be the cut. In the second
  // only 1, 2 and 3 set the range, and the infinities go to the first and last interval.
  for (const Case& c : cases) {
    auto data = valuesColumn(c.values);
    auto bins = trainedEL(*data, 2);
    EXPECT_EQ(bins->transformColumn(*data, 0), 2);
    EXPECT_EQ(codeTexts(*data, 0), c.texts);
    EXPECT_EQ(column(*data, 0), c.codes);
  }
  auto data = valuesColumn({-DBL_MAX, DBL_MAX});
  vekSample sample(1);
  sample[0] = 1;
  trainedEL(*data, 2)->inverseExample(sample, 0);
  // Interval 1 runs from 0 to DBL_MAX.
  EXPECT_DOUBLE_EQ(sample[0], DBL_MAX / 2);
}
