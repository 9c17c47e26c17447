/*
 * Checks the random corruption of a nominal column by injectNoise and the two calls that append a
 * column of random values. Each test seeds the shared generator first, so its draws repeat from
 * run to run. Numbers of corrupted examples are compared exactly, because injectNoise works with a
 * fixed share, while the missing values and codes of appended columns are drawn one by one and get
 * a tolerance.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "dataset/vekDataSet.h"
#include "library/support/vekTestData.h"
#include "runtime/CrtRandom.h"

using namespace vekTest;

namespace {

// n examples of one nominal feature with the given codes, every value code 0.
std::unique_ptr<vekDataSet> nominalColumn(int n, std::vector<std::string> codes, double value = 0) {
  // Starting every example at one known value lets a test recognise a corrupted one by comparing
  // it with that value.
  std::vector<std::vector<double>> rows(static_cast<std::size_t>(n), std::vector<double>{value});
  return makeDataSet({nominal("f", std::move(codes))}, rows);
}

int countIf(const std::vector<double>& values, bool (*pred)(double)) {
  int n = 0;
  for (double v : values) n += pred(v) ? 1 : 0;
  return n;
}

bool isMissing(double v) { return vekValue::isMissing(v); }
bool isChanged(double v) { return v != 0.0; }  // NaN included

}  // namespace

TEST(vekDataSetNoise, InjectNoiseCorruptsAnExactShare) {
  crt::srand(11);
  auto data = nominalColumn(95, {"a", "b", "c"});
  EXPECT_DOUBLE_EQ(data->injectNoise(data->getFeatures().getFeature(0), 0.1, 0.5), 9.5);
  const auto values = column(*data, 0);
  // The share of 95 examples is 9.5, which is returned as it is, but whole examples are corrupted:
  // 9. Missing values count as changed, so 4 of the 9 are missing and 5 hold another code.
  EXPECT_EQ(countIf(values, isChanged), 9);
  EXPECT_EQ(countIf(values, isMissing), 4);
  for (double v : values) EXPECT_TRUE(isMissing(v) || (v >= 0 && v < 3));
}

TEST(vekDataSetNoise, ACorruptedPresentCodeAlwaysChanges) {
  crt::srand(3);
  for (double code : {0.0, 1.0}) {
    auto data = nominalColumn(50, {"a", "b"}, code);
    // With two codes the replacement must be the other one. A draw that could also return the old
    // code would leave about half of the 25 unchanged.
    data->injectNoise(data->getFeatures().getFeature(0), 0.5, 0.0);
    int changed = 0;
    for (double v : column(*data, 0)) {
      ASSERT_FALSE(isMissing(v));
      changed += v != code ? 1 : 0;
    }
    EXPECT_EQ(changed, 25);
  }
}

TEST(vekDataSetNoise, AMissingValueBecomesSomeCode) {
  crt::srand(5);
  auto data = nominalColumn(20, {"a", "b", "c"}, missing());
  data->injectNoise(data->getFeatures().getFeature(0), 1.0, 0.0);
  for (double v : column(*data, 0)) EXPECT_TRUE(v >= 0 && v < 3);
}

TEST(vekDataSetNoise, OneCodeOrNoCodesMakesEveryCorruptedValueMissing) {
  crt::srand(7);
  for (auto codes : {std::vector<std::string>{"a"}, std::vector<std::string>{}}) {
    auto data = nominalColumn(10, codes);
    data->injectNoise(data->getFeatures().getFeature(0), 0.5, 0.0);
    // There is no other code to change to, so all 5 corrupted values go missing although the
    // missing share asked for is 0.
    EXPECT_EQ(countIf(column(*data, 0), isMissing), 5);
  }
}

TEST(vekDataSetNoise, AShareAboveOneCorruptsEveryExampleAndStops) {
  crt::srand(9);
  auto data = nominalColumn(10, {"a", "b"});
  EXPECT_DOUBLE_EQ(data->injectNoise(data->getFeatures().getFeature(0), 1.5, 0.0), 15.0);
  // The result 15 is not capped at the 10 examples, but each example is corrupted once: a second
  // time would turn code 1 back into 0.
  for (double v : column(*data, 0)) EXPECT_EQ(v, 1.0);
}

TEST(vekDataSetNoise, EveryExampleIsEquallyLikelyToBeCorrupted) {
  crt::srand(1);
  std::vector<int> hits(20, 0);
  // The seed is set once, outside the loop; seeding in each run would pick the same examples 4000
  // times. Each example expects 4000 * 0.25 = 1000 hits with a standard deviation of about 27, so
  // 150 is a wide margin.
  for (int run = 0; run < 4000; ++run) {
    auto data = nominalColumn(20, {"a", "b"});
    data->injectNoise(data->getFeatures().getFeature(0), 0.25, 0.0);
    const auto values = column(*data, 0);
    for (std::size_t i = 0; i < values.size(); ++i) hits[i] += values[i] != 0.0 ? 1 : 0;
  }
  for (int h : hits) EXPECT_NEAR(h, 1000, 150);
}

TEST(vekDataSetNoise, ContinuousColumnIsUniformOverTheRangeOrAllMissing) {
  struct Case {
    double low, high, p;
    bool allMissing;
  } cases[] = {
      {2, 5, 0.0, false}, {2, 5, 1.0, true}, {missing(), 5, 0.0, true}, {3, 3, 0.0, true}, {5, 2, 0.0, true},
      {-DBL_MAX, DBL_MAX, 0.0, false},  // wider than the largest double
  };
  crt::srand(13);
  for (const auto& c : cases) {
    auto data = makeDataSet({continuous("x")}, std::vector<std::vector<double>>(200, {1.0}));
    // A column has no usable range when a bound is missing or when low is not below high, and then
    // it is missing throughout, even with p at 0.
    vekFeatureAttr* added = data->addNoisyContinuousColumn("noise", 0.5, c.low, c.high, c.p);
    ASSERT_EQ(added->getIndex(), 1);
    EXPECT_EQ(added->getName(), "noise");
    EXPECT_TRUE(added->isContinuous());
    EXPECT_DOUBLE_EQ(added->getWeight(), 0.5);
    EXPECT_EQ(data->getFeatures().getOrder().indexOf(1), 1);
    const auto values = column(*data, 1);
    if (c.allMissing) {
      EXPECT_EQ(countIf(values, isMissing), 200);
    } else {
      for (double v : values) {
        EXPECT_GE(v, c.low);
        // The upper bound itself is excluded, the lower one is not.
        EXPECT_LT(v, c.high);
      }
    }
  }
}

TEST(vekDataSetNoise, ContinuousColumnMissesAboutAShareP) {
  crt::srand(17);
  auto data = makeDataSet({continuous("x")}, std::vector<std::vector<double>>(2000, {1.0}));
  data->addNoisyContinuousColumn("noise", 1.0, 0, 10, 0.3);
  const auto values = column(*data, 1);
  EXPECT_NEAR(countIf(values, isMissing), 600, 80);
  for (double v : values) EXPECT_TRUE(isMissing(v) || (v >= 0 && v < 10));
}

TEST(vekDataSetNoise, NominalColumnDrawsCodesOrStaysMissing) {
  crt::srand(19);
  auto data = makeDataSet({continuous("x")}, std::vector<std::vector<double>>(300, {1.0}));
  vekFeatureAttr* added =
      data->addNoisyNominalColumn("codes", 1.0, std::make_unique<vekCodeList>(vekCodeList{"p", "q", "r"}), 0.2);
  EXPECT_TRUE(added->isNominal());
  EXPECT_EQ(added->getCodeCount(), 3);
  std::vector<int> perCode(3, 0);
  int missingCount = 0;
  for (double v : column(*data, 1)) {
    if (isMissing(v)) {
      ++missingCount;
      continue;
    }
    // Must stop the test here, since the value is used as an index just below.
    ASSERT_TRUE(v == 0 || v == 1 || v == 2);
    ++perCode[static_cast<std::size_t>(v)];
  }
  // Of 300 values a share of 0.2 gives 60 missing; the other 240 spread over three codes, 80 each.
  EXPECT_NEAR(missingCount, 60, 25);
  for (int count : perCode) EXPECT_NEAR(count, 80, 30);

  // No list and an empty list are treated alike: there is no code to draw, so the column stays
  // missing even with p at 0.
  data->addNoisyNominalColumn("none", 1.0, nullptr, 0.0);
  data->addNoisyNominalColumn("empty", 1.0, std::make_unique<vekCodeList>(), 0.0);
  EXPECT_EQ(countIf(column(*data, 2), isMissing), 300);
  EXPECT_EQ(countIf(column(*data, 3), isMissing), 300);
}
