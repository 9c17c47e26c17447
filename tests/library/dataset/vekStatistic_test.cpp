/*
 * Checks per-column statistics of small in-memory data sets against values worked out by hand.
 * Most tests build a two-column table with column(), where feature 0 carries the numbers and
 * feature 1 is nominal, then ask the data set for a statistic by kind and feature index. Results
 * come back as vectors: one number for the moments, extremes and median, one share per bin for
 * histograms. Statistic objects stay cached in the data set, so a test that edits a value in place
 * has to drop or recompute them to see the change.
 */
#include "dataset/vekStatistic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "dataset/vekDataSet.h"
#include "library/support/vekTestData.h"

namespace {

const double missing = vekTest::missing();

// One continuous column x with the given values, and a nominal column n with codes a, b, c.
std::unique_ptr<vekDataSet> column(const std::vector<double>& values) {
  std::vector<std::vector<double>> rows;
  for (double v : values) rows.push_back({v, 0});
  return vekTest::makeDataSet({vekTest::continuous("x"), vekTest::nominal("n", {"a", "b", "c"})}, rows);
}

// Takes the first element, so it suits the kinds that give one number per feature; histograms are
// read through getStatistic directly.
double stat(vekDataSet& data, int kind, vekFeatureIndex feature = 0) { return data.getStatistic(kind, feature).front(); }

TEST(vekStatistic, MomentsOfOneToFour) {
  auto data = column({1, 2, 3, 4});
  EXPECT_EQ(stat(*data, StatMin), 1);
  EXPECT_EQ(stat(*data, StatMax), 4);
  EXPECT_DOUBLE_EQ(stat(*data, StatMean), 2.5);
  // The squared deviations 2.25, 0.25, 0.25 and 2.25 add up to 5, and the divisor is n - 1 = 3.
  EXPECT_DOUBLE_EQ(stat(*data, StatDeviation), std::sqrt(5.0 / 3));
  EXPECT_DOUBLE_EQ(stat(*data, StatMedian), 2.5);
  EXPECT_NEAR(stat(*data, StatAsymmetry), 0, 1e-15);
  // Fourth central moment 10.25 over 3, by deviation^4 = 25/9, minus 3.
  EXPECT_DOUBLE_EQ(stat(*data, StatExcess), (10.25 / 3) / (25.0 / 9) - 3);
}

TEST(vekStatistic, MedianOfOddCountsAndSkewness) {
  auto data = column({1, 2, 9, missing});
  EXPECT_EQ(stat(*data, StatMedian), 2);
  EXPECT_DOUBLE_EQ(stat(*data, StatMean), 4);
  // The missing row does not count, so n is 3: around the mean 4 the deviations are -3, -2 and 5,
  // whose squares add up to 38, over n - 1 = 2.
  const double deviation = std::sqrt(38.0 / 2);
  EXPECT_DOUBLE_EQ(stat(*data, StatDeviation), deviation);
  EXPECT_DOUBLE_EQ(stat(*data, StatAsymmetry), (-27 - 8 + 125) / 2.0 / std::pow(deviation, 3));
}

// With one present value n - 1 is zero, yet the results are plain numbers. The excess of -3 is a
// zero fourth-moment term minus 3.
TEST(vekStatistic, OneValue) {
  auto data = column({7, missing});
  EXPECT_EQ(stat(*data, StatMedian), 7);
  EXPECT_EQ(stat(*data, StatDeviation), 0);
  EXPECT_EQ(stat(*data, StatAsymmetry), 0);
  EXPECT_EQ(stat(*data, StatExcess), -3);
}

// Dividing by a zero deviation would give 0/0, so the shape of several equal values is reported as
// missing.
TEST(vekStatistic, ConstantValuesHaveNoShape) {
  auto data = column({5, 5, 5});
  EXPECT_EQ(stat(*data, StatDeviation), 0);
  EXPECT_TRUE(vekValue::isMissing(stat(*data, StatAsymmetry)));
  EXPECT_TRUE(vekValue::isMissing(stat(*data, StatExcess)));
}

TEST(vekStatistic, DivisorIsNMinusOneUpToThirtyValues) {
  for (int n : {30, 31}) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(i % 2);  // mean near 1/2
    auto data = column(values);
    // The integer division n / 2 counts the ones, 15 for both sizes, so the mean is 15/30 or
    // 15/31.
    const double mean = static_cast<double>(n / 2) / n;
    double squares = 0;
    for (double v : values) squares += (v - mean) * (v - mean);
    EXPECT_DOUBLE_EQ(stat(*data, StatDeviation), std::sqrt(squares / (n == 30 ? 29 : 31))) << n;
  }
}

TEST(vekStatistic, AllValuesMissing) {
  auto data = column({missing, missing});
  for (int kind : {StatMin, StatMax, StatMean, StatMedian}) EXPECT_TRUE(vekValue::isMissing(stat(*data, kind))) << kind;
  // The deviation of no values is 0, unlike the other moments and extremes, which are missing.
  EXPECT_EQ(stat(*data, StatDeviation), 0);
  EXPECT_EQ(data->getStatistic(StatHistogram, 0), std::vector<double>(10, 0.0));
}

TEST(vekStatistic, ContinuousHistogram) {
  auto data = column({0, 5, 10});
  std::vector<double> expected(10, 0.0);
  // Ten bins of width 1 span 0 to 10. The maximum would fall at index 10, one past the end, and is
  // counted in bin 9 instead.
  expected[0] = expected[5] = expected[9] = 1.0 / 3;
  EXPECT_EQ(data->getStatistic(StatHistogram, 0), expected);
}

TEST(vekStatistic, NominalHistogramCountsEveryExample) {
  auto data = vekTest::makeDataSet({vekTest::nominal("n", {"a", "b", "c"})}, {{0}, {0}, {missing}, {2}});
  // The missing example counts in the divisor 4 but in no bin, so the shares add up to 3/4.
  EXPECT_EQ(data->getStatistic(StatHistogram, 0), (std::vector<double>{2.0 / 4, 0, 1.0 / 4}));
}

TEST(vekStatistic, HistogramOverNoExamplesIsAllZeros) {
  auto data = column({});
  EXPECT_EQ(data->getStatistic(StatHistogram, 0), std::vector<double>(10, 0.0));
  EXPECT_EQ(data->getStatistic(StatHistogram, 1), std::vector<double>(3, 0.0));
}

TEST(vekStatistic, NotApplicableFeatures) {
  auto data = column({1, 2});
  for (int kind : {StatMin, StatMax, StatMean, StatDeviation, StatMedian, StatAsymmetry, StatExcess}) {
    // A try block is used because the message is checked as well as the type.
    try {
      data->getStatistic(kind, 1);
      ADD_FAILURE() << kind;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Requested statistic cannot be calculated for this feature");
    }
  }
  EXPECT_THROW(data->getStatistic(StatMean, 5), std::runtime_error);
  // An unknown kind is an invalid_argument, which is not a runtime_error, so callers can tell it
  // from an unsuitable feature.
  EXPECT_THROW(data->getStatisticObject(8), std::invalid_argument);
}

TEST(vekStatistic, ObjectsAreCachedUntilTheCacheIsDropped) {
  auto data = column({1, 3});
  vekStatistic& mean = data->getStatisticObject(StatMean);
  EXPECT_EQ(&data->getStatisticObject(StatMean), &mean);
  data->getItem(0).sample[0] = 5;  // in place: not noticed
  EXPECT_EQ(stat(*data, StatMean), 2);
  data->dropStatistics();
  EXPECT_EQ(stat(*data, StatMean), 4);
}

TEST(vekStatistic, ComputeAllStartsAfresh) {
  auto data = column({1, 3});
  vekStatistic& max = data->getStatisticObject(StatMax);
  data->getItem(0).sample[0] = 9;
  // The maximum falls due for recomputation on the same object: 9 replaces the 3 found before the
  // edit.
  max.computeAll(*data);
  EXPECT_EQ(max.result(0)->front(), 9);
  // Where getStatistic throws for the nominal column, computeAll passes over it and leaves its
  // result null.
  EXPECT_EQ(max.result(1), nullptr);
  max.reset();
  EXPECT_EQ(max.result(0), nullptr);
}

}  // namespace

// Values near the largest double overflow plain sums of values and of squares.
TEST(vekStatistic, HugeValuesKeepFiniteMomentsAndTheirHistogram) {
  struct Case {
    std::vector<double> values;
    double mean, deviation;
    std::vector<double> bins;
  };
  // In the first case the deviations from the mean are -1.125, -0.125, 0.875 and 0.375 times
  // 1e300, with squares adding up to 2.1875. Its bins are 2e299 wide, so 5e299 lies 7.5 widths
  // above the minimum and lands in bin 7.
  const double q = 0.25, t = 1.0 / 3;
  const Case cases[] = {
      {{-1e300, 0, 1e300, 5e299}, 1.25e299, std::sqrt(2.1875 / 3) * 1e300, {q, 0, 0, 0, 0, q, 0, q, 0, q}},
      {{-DBL_MAX, 0, DBL_MAX}, 0, DBL_MAX, {t, 0, 0, 0, 0, t, 0, 0, 0, t}},
      {{DBL_MAX, DBL_MAX}, DBL_MAX, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {{1e308, 1.2e308}, 1.1e308, std::sqrt(0.02) * 1e308, {0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0.5}},
  };
  for (const Case& c : cases) {
    auto data = column(c.values);
    EXPECT_DOUBLE_EQ(stat(*data, StatMean), c.mean);
    // The tolerance is relative, so for the two equal values it shrinks to 0 and the deviation
    // must be exactly 0.
    EXPECT_NEAR(stat(*data, StatDeviation), c.deviation, c.deviation * 1e-12);
    // Rules out infinity but not a missing result, which equal values give.
    EXPECT_FALSE(std::isinf(stat(*data, StatAsymmetry)));
    EXPECT_TRUE(std::isfinite(stat(*data, StatMedian)));
    const auto& bins = data->getStatistic(StatHistogram, 0);
    ASSERT_EQ(bins.size(), c.bins.size());
    for (std::size_t k = 0; k < bins.size(); ++k) EXPECT_DOUBLE_EQ(bins[k], c.bins[k]) << k;
  }
  // An infinite value makes the mean infinite, not the largest double.
  auto infinite = column({1, HUGE_VAL});
  EXPECT_EQ(stat(*infinite, StatMean), HUGE_VAL);
}
