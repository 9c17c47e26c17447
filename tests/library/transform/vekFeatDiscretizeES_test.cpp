/*
 * Checks the discretizer that places cuts so that the intervals hold about the same number of
 * examples. Training sorts the known values and puts cuts between distinct ones, so equal values
 * stay together and counts can be uneven. Intervals are open below and closed above, and the outer
 * ones have infinite ends in their code texts. The learned minimum and maximum matter only for
 * bounds and inversion, while mapping depends on the cuts.
 */
#include "transform/vekFeatDiscretizeES.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <set>

#include "vekTransformTestData.h"

using namespace vekTest;

namespace {

// Expands value and count pairs, so {{1, 10}, {2, 1}} becomes ten 1s followed by one 2.
std::vector<double> repeated(std::initializer_list<std::pair<double, int>> counts) {
  std::vector<double> values;
  for (const auto& [v, n] : counts) values.insert(values.end(), static_cast<std::size_t>(n), v);
  return values;
}

// The reference belongs to the transform that t owns and dangles once t is reassigned or
// destroyed.
vekFeatDiscretizeES& asES(std::unique_ptr<vekFeatTransform>& t) { return dynamic_cast<vekFeatDiscretizeES&>(*t); }

}  // namespace

TEST(vekFeatDiscretizeES, PlacesCutPointsBetweenValuesSoIntervalsHoldAlike) {
  struct Case {
    std::vector<double> values;
    int n;
    std::vector<double> cuts;
  };
  // Ten equal 1s cannot be split, so the only cut is 1.5 with 10 and 1 examples. In the third case
  // the last cut is the largest value itself. Three 5s give one cut even though four intervals
  // were asked for, so code must not assume n - 1 cuts.
  const Case cases[] = {
      {{1, 2, 3, 4}, 2, {2.5}},
      {repeated({{1, 10}, {2, 1}}), 2, {1.5}},
      {{1, 2}, 3, {1.5, 2}},
      {{4, 3, 2, 1, 6, 5}, 3, {2.5, 4.5}},
      {{5, 5, 5}, 4, {5}},
  };
  for (const Case& c : cases) {
    auto data = valuesColumn(c.values);
    auto bins = FeatDiscretizeESUtils::Creator(c.n).createTrained(0, *data);
    EXPECT_EQ(asES(bins).getCutPoints(), c.cuts) << c.values.size() << " values in " << c.n;
  }
}

TEST(vekFeatDiscretizeES, WorkedExampleGivesTwoOpenEndedCodes) {
  auto data = valuesColumn({1, 2, 3, 4, missing()});
  auto bins = FeatDiscretizeESUtils::Creator(2).createTrained(0, *data);
  // The cut itself belongs to the lower interval.
  EXPECT_EQ(bins->transformValue(2.5), 0);
  EXPECT_EQ(bins->transformValue(2.6), 1);
  // The result here is 1 although the column gets two codes, so it cannot be used as the code
  // count.
  EXPECT_EQ(bins->transformColumn(*data, 0), 1);
  EXPECT_EQ(codeTexts(*data, 0), (std::vector<std::string>{"(-inf,2.5]", "(2.5,inf)"}));
  const auto values = column(*data, 0);
  EXPECT_EQ(std::vector<double>(values.begin(), values.end() - 1), (std::vector<double>{0, 0, 1, 1}));
  EXPECT_TRUE(vekValue::isMissing(values.back()));
}

TEST(vekFeatDiscretizeES, ThreeIntervalsOnTwoValuesLeaveTheLastOneEmpty) {
  auto data = valuesColumn({1, 2});
  auto bins = FeatDiscretizeESUtils::Creator(3).createTrained(0, *data);
  // The cuts are 1.5 and 2, and since 2 belongs to the interval it closes, nothing in the column
  // reaches "(2,inf)".
  EXPECT_EQ(bins->transformValue(2), 1);
  bins->transformColumn(*data, 0);
  EXPECT_EQ(codeTexts(*data, 0), (std::vector<std::string>{"(-inf,1.5]", "(1.5,2]", "(2,inf)"}));
}

TEST(vekFeatDiscretizeES, AColumnWithoutValuesGetsOneCutAtTheLargestDouble) {
  auto data = valuesColumn({missing()});
  auto bins = FeatDiscretizeESUtils::Creator(3).createTrained(0, *data);
  EXPECT_EQ(asES(bins).getCutPoints(), std::vector<double>{DBL_MAX});
  EXPECT_EQ(asES(bins).getMin(), 0);
  EXPECT_EQ(asES(bins).getMax(), DBL_MAX);
  bins->transformColumn(*data, 0);
  EXPECT_EQ(codeTexts(*data, 0).size(), 2u);
  vekSample sample(1);
  sample[0] = 1;
  bins->inverseExample(sample, 0);
  // Interval 1 has DBL_MAX at both ends, and the midpoint must not overflow.
  EXPECT_EQ(sample[0], DBL_MAX);
}

TEST(vekFeatDiscretizeES, BoundsAndInverseUseTheNeighbouringCuts) {
  auto data = valuesColumn({1, 2, 3, 4, 5, 6});
  auto bins = FeatDiscretizeESUtils::Creator(3).createTrained(0, *data);
  auto& es = asES(bins);
  ASSERT_EQ(es.getCutPoints(), (std::vector<double>{2.5, 4.5}));
  // The outer bounds are the trained minimum 1 and maximum 6, not the infinities of the code
  // texts, because inversion needs a finite middle: (1 + 2.5) / 2 = 1.75.
  EXPECT_EQ(es.intervalBounds(0), std::make_pair(1.0, 2.5));
  EXPECT_EQ(es.intervalBounds(1), std::make_pair(2.5, 4.5));
  EXPECT_EQ(es.intervalBounds(2), std::make_pair(4.5, 6.0));
  vekSample sample(1);
  for (const auto& [interval, middle] : {std::pair{0.0, 1.75}, {1.0, 3.5}, {2.0, 5.25}}) {
    sample[0] = interval;
    bins->inverseExample(sample, 0);
    EXPECT_EQ(sample[0], middle);
  }
}

TEST(vekFeatDiscretizeES, UntrainedOrResetLeavesValuesUnchanged) {
  auto bins = FeatDiscretizeESUtils::Creator(2).create();
  // Without cuts the value passes through, so 7.5 is not an interval number here. After training
  // on 1 to 4 the cut is 2.5 and 7.5 maps to 1, until reset() drops the cuts again.
  EXPECT_EQ(bins->transformValue(7.5), 7.5);
  auto data = valuesColumn({1, 2, 3, 4});
  bins->train(*data, 0);
  EXPECT_EQ(bins->transformValue(7.5), 1);
  bins->reset();
  EXPECT_EQ(bins->transformValue(7.5), 7.5);
}

TEST(vekFeatDiscretizeES, StateRecordReopensToTheSameMapping) {
  auto data = valuesColumn({0.1, 0.2, 0.3, 0.4});
  auto bins = FeatDiscretizeESUtils::Creator(2).createTrained(0, *data);
  std::string record;
  auto copy = reopened(*bins, &record);
  // The key, minimum and maximum come first, then the cuts between "<" and ">".
  EXPECT_EQ(record, "0 0.10000000000000001 0.40000000000000002 \n< 0.25\t>");
  EXPECT_EQ(asES(copy).getCutPoints(), asES(bins).getCutPoints());
  EXPECT_EQ(asES(copy).getMax(), 0.4);
}

TEST(vekFeatDiscretizeES, RefusesACutVectorThatIsNotOne) {
  auto bins = FeatDiscretizeESUtils::Creator(2).create();
  // The first line is valid, but the cuts lack the opening "<".
  auto in = textStream("0 1 4 \n2.5 >");
  EXPECT_EQ(errorText([&] { bins->getFactory().readState(in, *bins); }), "Error reading the vector");
}

TEST(vekFeatDiscretizeES, CodesThatWouldCollideGetMoreDigitsAndTheOthersKeepSix) {
  auto data = valuesColumn({1000000, 1000000.25, 1000000.5, 1000000.75, 1000001, 1000001.25});
  auto bins = FeatDiscretizeESUtils::Creator(6).createTrained(0, *data);
  bins->transformColumn(*data, 0);
  const auto codes = codeTexts(*data, 0);
  EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
  EXPECT_EQ(codes.size(), 6u);
  // The first cut is 1000000.125. The five cuts, 0.25 apart, would all read 1e+06 with six digits.
  EXPECT_EQ(codes.front(), "(-inf,1000000.1]");
  auto plain = valuesColumn({1000000, 1000010, 1000020});
  bins = FeatDiscretizeESUtils::Creator(3).createTrained(0, *plain);
  bins->transformColumn(*plain, 0);
  // The cuts 1000005 and 1000015 still differ with six digits, so the short form is kept even
  // though it is rounded.
  EXPECT_EQ(codeTexts(*plain, 0), (std::vector<std::string>{"(-inf,1e+06]", "(1e+06,1.00002e+06]", "(1.00002e+06,inf)"}));
}

// The cut between two values near the largest double is their finite midpoint.
TEST(vekFeatDiscretizeES, CutsBetweenHugeValuesStayFinite) {
  auto data = valuesColumn({1e308, 1.5e308, 1.7e308, 1.2e308});
  auto bins = FeatDiscretizeESUtils::Creator(2).createTrained(0, *data);
  // The cut lies between 1.2e308 and 1.5e308, whose sum is beyond the largest double.
  EXPECT_EQ(asES(bins).getCutPoints(), std::vector<double>{1.35e308});
  EXPECT_EQ(bins->transformValue(1.5e308), 1);
}
