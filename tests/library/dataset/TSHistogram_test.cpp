/*
 * Checks how a data set is turned into one histogram row per feature, and how the boundary lists
 * behind those rows behave. Most cases build a small data set, run compute, then compare the rows
 * of getData and the boundaries of getCuts or getCutsOf with values worked out by hand. A
 * continuous feature has ten bins and a nominal one a bin per code; both end with a bin for
 * missing values. The whole table is scaled by its one fullest bin, so a row's entries also depend
 * on the other features.
 */
#include "dataset/TSHistogram.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <stdexcept>

#include "library/support/vekTestData.h"
#include "vekLibraryHooks.h"

namespace {

const double missing = vekTest::missing();

// The size counts the missing bin too, so a continuous feature needs 11. Bins not listed stay 0; a
// bin number must be below the size, as it is not checked.
std::vector<double> row(std::size_t size, std::initializer_list<std::pair<std::size_t, double>> entries) {
  std::vector<double> r(size, 0.0);
  for (const auto& [bin, value] : entries) r[bin] = value;
  return r;
}

TEST(NamedCuts, StartsWithTheOuterBoundaries) {
  NamedCuts cuts("x");
  EXPECT_EQ(cuts.name, "x");
  EXPECT_EQ(cuts.cuts, (std::vector<double>{-DBL_MAX, DBL_MAX}));
}

TEST(NamedCuts, InsertKeepsOrderAndPutsEqualValuesAfter) {
  NamedCuts cuts;
  // DBL_MAX and the missing value add nothing: six inserts into a list of two leave six entries,
  // not eight.
  for (double x : {5.0, 1.0, 5.0, 3.0, DBL_MAX, missing}) cuts.insertBoundary(x);
  EXPECT_EQ(cuts.cuts, (std::vector<double>{-DBL_MAX, 1, 3, 5, 5, DBL_MAX}));
}

TEST(NamedCuts, BinOf) {
  NamedCuts cuts;
  for (double x : {0.0, 1.0, 2.0}) cuts.insertBoundary(x);  // -MAX 0 1 2 +MAX: bins 0..2, missing 3
  struct Case {
    double x;
    int bin;
  } cases[] = {{-5, 0}, {0, 0}, {0.5, 1}, {1, 1}, {1.5, 2}, {2, 2}, {7, 2}, {missing, 3}};
  // A bin includes its upper boundary, so 0 is in bin 0 and 0.5 in bin 1. What lies above the last
  // inner boundary joins the last bin: 7 shares bin 2 with 1.5 instead of opening a fourth one.
  for (const Case& c : cases) EXPECT_EQ(cuts.binOf(c.x), c.bin) << c.x;
}

TEST(TSHistogram, ZeroFiveTen) {
  auto data = vekTest::makeDataSet({vekTest::continuous("x")}, {{0}, {5}, {10}});
  TSHistogram table;
  EXPECT_TRUE(table.isEmpty());
  table.compute(*data);
  const NamedCuts& cuts = table.getCuts("x");
  // Ten inner boundaries run from the smallest to the largest value in steps of 10/9, between the
  // two outer ones. The value 5 lies 4.5 steps up, between cuts[5] and cuts[6], hence bin 5.
  ASSERT_EQ(cuts.cuts.size(), 12u);
  EXPECT_EQ(cuts.cuts.front(), -DBL_MAX);
  EXPECT_EQ(cuts.cuts[1], 0);
  EXPECT_DOUBLE_EQ(cuts.cuts[2], 10.0 / 9);
  EXPECT_DOUBLE_EQ(cuts.cuts[10], 10);
  EXPECT_EQ(cuts.cuts.back(), DBL_MAX);
  EXPECT_EQ(cuts.binOf(0), 0);
  EXPECT_EQ(cuts.binOf(5), 5);
  EXPECT_EQ(cuts.binOf(10), 9);
  ASSERT_EQ(table.getData().size(), 1u);
  EXPECT_EQ(table.getData()[0], row(11, {{0, 1.0}, {5, 1.0}, {9, 1.0}}));
}

TEST(TSHistogram, RowsPerFeatureWithTheMissingBinLast) {
  auto data = vekTest::makeDataSet(
      {vekTest::continuous("const"), vekTest::nominal("n", {"a", "b", "c"}), vekTest::continuous("y")},
      {{4, 0, 1}, {4, 0, missing}, {4, missing, 2}, {missing, 2, 3}});
  TSHistogram table;
  table.compute(*data);
  // The constant column has no width to divide, so its three 4s share bin 0. They make the fullest
  // bin of the table, and the two "a" of the nominal row therefore become (2/4) / (3/4) = 2/3.
  const auto& rows = table.getData();
  ASSERT_EQ(rows.size(), 3u);
  // Counts over 4 examples, then everything relative to the fullest bin (3 of 4).
  EXPECT_EQ(rows[0], row(11, {{0, 1.0}, {10, 1.0 / 3}}));
  EXPECT_EQ(rows[1], row(4, {{0, 2.0 / 3}, {2, 1.0 / 3}, {3, 1.0 / 3}}));
  EXPECT_EQ(rows[2], row(11, {{0, 1.0 / 3}, {5, 1.0 / 3}, {9, 1.0 / 3}, {10, 1.0 / 3}}));
}

TEST(TSHistogram, OneExampleFillsItsBinsWithOne) {
  auto data = vekTest::makeDataSet({vekTest::continuous("x"), vekTest::nominal("n", {"a", "b"})}, {{3, 1}});
  TSHistogram table;
  table.compute(*data);
  EXPECT_EQ(table.getData()[0], row(11, {{0, 1.0}}));
  EXPECT_EQ(table.getData()[1], row(3, {{1, 1.0}}));
}

TEST(TSHistogram, WithoutExamplesEveryEntryIsZeroAndEveryBoundaryFinite) {
  auto data = vekTest::makeDataSet({vekTest::continuous("x"), vekTest::nominal("n", {"a", "b"})}, {});
  TSHistogram table;
  table.compute(*data);
  EXPECT_EQ(table.getData()[0], std::vector<double>(11, 0.0));
  EXPECT_EQ(table.getData()[1], std::vector<double>(3, 0.0));
  const NamedCuts& cuts = table.getCuts("x");
  ASSERT_EQ(cuts.cuts.size(), 12u);
  // With no smallest or largest value to start from, the inner boundaries must fall back to 0 and
  // not keep a huge starting value.
  for (std::size_t i = 1; i <= 10; ++i) EXPECT_EQ(cuts.cuts[i], 0) << i;
}

TEST(TSHistogram, AColumnWithoutPresentValuesCountsOnlyMissing) {
  auto data = vekTest::makeDataSet({vekTest::continuous("x")}, {{missing}, {missing}});
  TSHistogram table;
  table.compute(*data);
  EXPECT_EQ(table.getData()[0], row(11, {{10, 1.0}}));
  EXPECT_EQ(table.getCuts("x").cuts.size(), 12u);
}

TEST(TSHistogram, ComputingAgainReplacesRowsAndCuts) {
  auto data = vekTest::makeDataSet({vekTest::continuous("x")}, {{0}, {9}});
  TSHistogram table;
  table.compute(*data);
  // Widening the range from 0..9 to 0..18 doubles the step from 1 to 2, so cuts[2] tells new
  // boundaries from old ones.
  data->getItem(1).sample[0] = 18;
  table.recompute(*data);
  table.clear();
  EXPECT_TRUE(table.isEmpty());
  table.compute(*data);
  const NamedCuts& cuts = table.getCuts("x");
  ASSERT_EQ(cuts.cuts.size(), 12u);
  EXPECT_EQ(cuts.cuts[2], 2);
  EXPECT_EQ(table.getData().size(), 1u);
}

TEST(TSHistogram, FeaturesSharingANameKeepTheirOwnCuts) {
  auto data = vekTest::makeDataSet({vekTest::continuous("x"), vekTest::continuous("x")}, {{0, 100}, {9, 190}});
  TSHistogram table;
  table.compute(*data);
  table.compute(*data);
  EXPECT_EQ(table.getCuts("x").cuts[2], 1);  // the first feature's
  // Under the boundaries of the first feature, 0 to 9, both 100 and 190 would land in the last
  // bin.
  EXPECT_EQ(table.getData()[1], row(11, {{0, 1.0}, {9, 1.0}}));
}

TEST(TSHistogram, GetCutsOfAnUnknownNameAddsAnOpenList) {
  TSHistogram table;
  NamedCuts& cuts = table.getCuts("nothing");
  EXPECT_EQ(cuts.cuts, (std::vector<double>{-DBL_MAX, DBL_MAX}));
  // Compares addresses: a second lookup must find the list added by the first, not add another.
  EXPECT_EQ(&table.getCuts("nothing"), &cuts);
  // A list made before the computation is the one the computation fills.
  auto data = vekTest::makeDataSet({vekTest::continuous("nothing")}, {{1}, {10}});
  table.compute(*data);
  EXPECT_EQ(cuts.cuts.size(), 12u);
}

TEST(TSHistogram, ANominalFeatureWithoutCodesHasOnlyTheMissingBin) {
  auto data = std::make_unique<vekDataSet>();
  data->addFeature("n", vekFeatureAttr::Nominal, 1.0);
  vekSample sample(1);
  sample[0] = missing;
  data->addItem(sample, 1.0);
  TSHistogram table;
  table.compute(*data);
  EXPECT_EQ(table.getData()[0], std::vector<double>{1.0});
}

// Records the messages the library shows.
struct RecordingHooks : vekLibraryHooks {
  // Receives messages for as long as the object lives. The destructor installs null rather than
  // the hooks that were there before, so two of these must not be nested.
  RecordingHooks() { install(this); }
  ~RecordingHooks() override { install(nullptr); }
  void showMessage(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

// A table whose computation fails half-way.
struct FailingHistogram : TSHistogram {
  void compute(const vekDataSet& data) override {
    // The rows are filled before the throw, so an empty table afterwards shows that recompute
    // cleared them.
    TSHistogram::compute(data);
    throw std::runtime_error("Data set is broken");
  }
};

TEST(TSHistogram, RecomputeShowsAFailureAndEndsEmpty) {
  RecordingHooks hooks;
  auto data = vekTest::makeDataSet({vekTest::continuous("x")}, {{1}});
  FailingHistogram table;
  table.recompute(*data);
  EXPECT_TRUE(table.isEmpty());
  EXPECT_EQ(hooks.messages, std::vector<std::string>{"Data set is broken"});
}

}  // namespace

TEST(TSHistogram, FeaturesSharingANameAreFoundByPosition) {
  auto data = vekTest::makeDataSet({vekTest::continuous("x"), vekTest::nominal("x", {"a"}), vekTest::continuous("x")},
                                   {{0, 0, 100}, {9, 0, 200}});
  TSHistogram table;
  table.compute(*data);
  // Three features share one name, so a lookup by name could not tell them apart. The smallest
  // value of the asked column, 0 or 100, shows whose list came back.
  EXPECT_EQ(table.getCutsOf(*data, 0).cuts[1], 0);
  EXPECT_EQ(table.getCutsOf(*data, 2).cuts[1], 100);
  EXPECT_EQ(table.getCutsOf(*data, 2).cuts[10], 200);
}

namespace {

// A range wider than the largest double, and infinite values beside finite ones.
TEST(TSHistogram, HugeAndInfiniteValuesKeepTenFiniteBins) {
  // Infinite values do not stretch the range: in the second case it runs from 1 to 2. Minus
  // infinity joins 1 in bin 0 and infinity joins 2 in bin 9, two values in each, which scales to
  // 1.0.
  const double inf = HUGE_VAL;
  struct Case {
    std::vector<double> values;
    std::vector<double> row;
  } cases[] = {
      {{-1e300, 0, 1e300}, row(11, {{0, 1.0}, {5, 1.0}, {9, 1.0}})},
      {{-inf, 1, 2, inf}, row(11, {{0, 1.0}, {9, 1.0}})},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<double>> rows;
    for (double v : c.values) rows.push_back({v});
    auto data = vekTest::makeDataSet({vekTest::continuous("x")}, rows);
    TSHistogram table;
    table.compute(*data);
    EXPECT_EQ(table.getData()[0], c.row);
    const NamedCuts& cuts = table.getCuts("x");
    ASSERT_EQ(cuts.cuts.size(), 12u);
    for (double b : cuts.cuts) EXPECT_TRUE(std::isfinite(b));
  }
}

}  // namespace
