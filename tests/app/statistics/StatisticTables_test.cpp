/*
 * Compares the text that the statistic tables put in their cells with numbers worked out by hand
 * from the six examples of the fixture. The tests build a table straight over a dataset, with no
 * window or document, and read titles, row counts and cells as strings, so the number format
 * counts as well as the value. Most of them then repeat the check on a dataset without a usable
 * class, where a table loses its class rows or becomes empty. The colour distances checked for
 * MVDM also decide the nominal centre in the averages table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StatisticsFixture.h"
#include "app/statistics/AvgStatisticTable.h"
#include "app/statistics/FeatureTables.h"
#include "app/statistics/MissingValueTable.h"

namespace {

std::vector<std::string> rowOf(StatisticTable& table, int row) {
  std::vector<std::string> cells;
  for (int c = 0; c < table.columnCount(); ++c) cells.push_back(table.cell(row, c));
  return cells;
}

std::vector<std::string> titles(const StatisticTable& table) {
  std::vector<std::string> out;
  for (const auto& column : table.columns()) out.push_back(column.title);
  return out;
}

using Row = std::vector<std::string>;

}  // namespace

TEST(AvgStatisticTableTest, CentresAndDeviationsPerClassAndOverAll) {
  auto data = handDataSet();
  AvgStatisticTable table(*data);
  EXPECT_EQ(titles(table), (Row{"Class", "x", "colour", "kind"}));
  EXPECT_EQ(table.columns()[0].width, 40);
  EXPECT_EQ(table.columns()[1].width, 60);
  ASSERT_EQ(table.rowCount(), 6);
  // x: a over 1, 3; b over 4, 6, 2; all over the five present values. Red is the colour
  // nearest, under MVDM, to the colours of class a.
  EXPECT_EQ(rowOf(table, 0), (Row{"a", "2", "red", ""}));
  // Green lies 0.5 from red: sqrt(0.5^2 / 3).
  EXPECT_EQ(rowOf(table, 1), (Row{"(Dev)", "1", "0.288675", ""}));
  EXPECT_EQ(table.cell(2, 0), "b");
  EXPECT_EQ(table.cell(2, 1), "4");
  // The squares are divided by the count, not by one less: 4, 6 and 2 around 4 give sqrt((0 + 4 +
  // 4) / 3) = 1.63299.
  EXPECT_EQ(table.cell(3, 1), "1.63299");
  EXPECT_EQ(table.cell(4, 0), "Total");
  EXPECT_EQ(table.cell(4, 1), "3.2");
  EXPECT_EQ(table.cell(5, 0), "(Dev)");
  // Over 1, 3, 4, 6 and 2 the mean square is 66 / 5 = 13.2, and sqrt(13.2 - 3.2^2) = 1.72047; the
  // missing x is left out of the count.
  EXPECT_EQ(table.cell(5, 1), "1.72047");

  auto plain = handDataSet(false);
  // With no class index there are no class rows, and the Total pair moves up to rows 0 and 1.
  AvgStatisticTable noClass(*plain);
  ASSERT_EQ(noClass.rowCount(), 2);
  EXPECT_EQ(noClass.cell(0, 0), "Total");
  EXPECT_EQ(noClass.cell(0, 1), "3.2");
  EXPECT_EQ(noClass.cell(1, 0), "(Dev)");
}

// An infinite value (read from a file) leaves no number for the spread.
TEST(AvgStatisticTableTest, ASpreadThatIsNoNumberShowsAsMissing) {
  auto data = vekTest::makeDataSet({vekTest::continuous("x")}, {{1}, {HUGE_VAL}});
  // There is no class here, so row 1 is the overall deviation: the mean is infinite, and infinity
  // less infinity is not a number.
  AvgStatisticTable table(*data);
  EXPECT_EQ(rowOf(table, 1), (Row{"(Dev)", "?"}));
}

TEST(MissingValueTableTest, CountsPerClassAndInTotal) {
  auto data = handDataSet();
  MissingValueTable table(*data);
  EXPECT_EQ(titles(table), (Row{"Class", "x", "colour", "kind", "Total"}));
  ASSERT_EQ(table.rowCount(), 3);
  EXPECT_EQ(rowOf(table, 0), (Row{"a", "1 (33.3333%)", "0 (0%)", "0 (0%)", "1 (33.3333%)"}));
  EXPECT_EQ(rowOf(table, 1), (Row{"b", "0 (0%)", "1 (33.3333%)", "0 (0%)", "1 (33.3333%)"}));
  // The Total column sets the missing values against the examples, not against all cells: 2 of 6
  // is 33.3333%, where 2 of 18 would be 11.1111%.
  EXPECT_EQ(rowOf(table, 2), (Row{"Total", "1 (16.6667%)", "1 (16.6667%)", "0 (0%)", "2 (33.3333%)"}));
  EXPECT_EQ(table.totalCount(), "2");
  EXPECT_EQ(table.totalPercent(), "33.3333%");

  auto plain = handDataSet(false);
  MissingValueTable noClass(*plain);
  ASSERT_EQ(noClass.rowCount(), 1);
  EXPECT_EQ(rowOf(noClass, 0)[4], "2 (33.3333%)");
  vekDataSet empty;
  // With no examples there is nothing to divide by, and the share must still read 0%.
  EXPECT_EQ(MissingValueTable(empty).totalPercent(), "0%");
}

TEST(FeatureDistribTableTest, EachDisplayTypeOfTheColourPerClass) {
  auto data = handDataSet();
  const vekFeatureAttr* colour = data->getFeatures().getFeature(1);
  // Type 0 gives counts, 1 shares of all examples, 2 shares of the class and 3 shares of the
  // value's own row. For red in class a that is 2, then 2/6, 2/3 and 2/2. The All row and All
  // column stay the same in types 1 to 3.
  struct Case {
    int type;
    Row all, missing, red, green;
  } cases[] = {
      {0, {"All", "6", "3", "3"}, {"?", "1", "0", "1"}, {"red", "2", "2", "0"}, {"green", "2", "1", "1"}},
      {1, {"All", "6", "50.", "50."}, {"?", "16.667", "0.", "16.667"}, {"red", "33.333", "33.333", "0."},
       {"green", "33.333", "16.667", "16.667"}},
      {2, {"All", "6", "50.", "50."}, {"?", "16.667", "0.", "33.333"}, {"red", "33.333", "66.667", "0."},
       {"green", "33.333", "33.333", "33.333"}},
      {3, {"All", "6", "50.", "50."}, {"?", "16.667", "0.", "100."}, {"red", "33.333", "100.", "0."},
       {"green", "33.333", "50.", "50."}},
  };
  for (const Case& c : cases) {
    FeatureDistribTable table(*data, colour, c.type);
    EXPECT_EQ(titles(table), (Row{"Feat\\Class", "All", "a", "b"}));
    ASSERT_EQ(table.rowCount(), 5) << c.type;
    EXPECT_EQ(rowOf(table, 0), c.all) << c.type;
    EXPECT_EQ(rowOf(table, 1), c.missing) << c.type;
    EXPECT_EQ(rowOf(table, 2), c.red) << c.type;
    EXPECT_EQ(rowOf(table, 3), c.green) << c.type;
    EXPECT_EQ(rowOf(table, 4)[0], "blue");
  }
  // Without a class there is no table.
  auto plain = handDataSet(false);
  EXPECT_EQ(FeatureDistribTable(*plain, plain->getFeatures().getFeature(1), 0).rowCount(), 0);
  EXPECT_EQ(FeatureDistribTable(*data, nullptr, 0).rowCount(), 0);
}

TEST(FeatureDistribTableTest, AContinuousClassGivesNoTables) {
  auto data = handDataSet();
  // Feature 0 is the continuous x, which has no list of values to make class columns from, so even
  // the titles are gone.
  data->setClassIndex(0);
  const vekFeatureAttr* colour = data->getFeatures().getFeature(1);
  FeatureDistribTable distribution(*data, colour, 0);
  EXPECT_EQ(distribution.rowCount(), 0);
  EXPECT_EQ(distribution.columnCount(), 0);
  MVDMTable distances(*data, colour, 1.0, false);
  EXPECT_EQ(distances.rowCount(), 0);
  EXPECT_EQ(distances.columnCount(), 0);
}

TEST(MVDMTableTest, DistancesBetweenTheValuesWithTheirPower) {
  auto data = handDataSet();
  const vekFeatureAttr* colour = data->getFeatures().getFeature(1);
  // Class shares: ? (0, 1), red (1, 0), green (1/2, 1/2), blue (0, 1).
  for (const auto& [q, redGreen] : {std::pair{1.0, "0.5"}, std::pair{2.0, "0.25"}}) {
    // The distance is the mean over the classes of the share differences raised to q, with no root
    // taken: red to green gives (0.5 + 0.5) / 2 = 0.5 for q = 1 and (0.25 + 0.25) / 2 = 0.25 for q
    // = 2.
    MVDMTable table(*data, colour, q, false);
    EXPECT_EQ(titles(table), (Row{"Value", "?", "red", "green", "blue"}));
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.cell(1, 0), "red");
    EXPECT_EQ(table.cell(1, 3), redGreen) << q;
    EXPECT_EQ(table.cell(1, 4), "1.");
    EXPECT_EQ(table.cell(0, 4), "0.");
    // Column 0 holds the value names, so value v stands in column v + 1; the diagonal is zero and
    // the matrix symmetric.
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(table.cell(v, v + 1), "0.");
      for (int w = 0; w < 4; ++w) EXPECT_EQ(table.cell(v, w + 1), table.cell(w, v + 1));
    }
  }
  MVDMTable conditional(*data, colour, 1.0, true);
  // The mean over the classes of |count(red) - count(v)| / class size: a (2, 0, 1), b (0, 1, 1).
  EXPECT_EQ(conditional.cell(1, 1), "0.5");
  EXPECT_EQ(conditional.cell(1, 2), "0.");
  // Red to green is (1/3 + 1/3) / 2; red to ? above is (2/3 + 1/3) / 2 = 0.5.
  EXPECT_EQ(conditional.cell(1, 3), "0.333333");
}
