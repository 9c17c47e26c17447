/*
 * Counts examples by the values of two nominal features and checks the cells, the totals and the
 * two distances computed from them. In these tests the first feature, the class, gives the rows
 * and the second the columns. A row's counts stand in the order total, missing, code 0, code 1 and
 * so on, which the expected lists follow. Examples with a missing value are counted in cells of
 * their own, while a value that is no code of its feature drops the whole example.
 */
#include "dataset/ContingencyTable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "library/support/vekTestData.h"

namespace {

const double missing = vekTest::missing();

// Class c (codes p, q) first, then feature v (codes x, y, z).
struct ContingencyTableTest : ::testing::Test {
  ContingencyTableTest() {
    data = vekTest::makeDataSet({vekTest::nominal("c", {"p", "q"}), vekTest::nominal("v", {"x", "y", "z"})}, {});
  }
  // Each inner list is one example as {class code, feature code}, where either may be missing.
  ContingencyTable countRows(const std::vector<std::vector<double>>& rows) {
    ContingencyTable table(*data->getFeatures().getFeature(0), *data->getFeatures().getFeature(1));
    for (const auto& r : rows) {
      vekSample sample(2);
      sample[0] = r[0];
      sample[1] = r[1];
      table.add(vekExample(sample, 1.0));
    }
    return table;
  }
  std::unique_ptr<vekDataSet> data;
};

using Counts = std::vector<ContingencyTable::Count>;
Counts counts(std::span<const ContingencyTable::Count> row) { return Counts(row.begin(), row.end()); }

TEST_F(ContingencyTableTest, CountsByBothValues) {
  auto table = countRows({{0, 0}, {0, 0}, {1, 2}, {missing, 1}, {1, missing}});
  // Total, missing and the three codes x, y, z make five.
  EXPECT_EQ(table.rowLength(), 5u);
  EXPECT_EQ(counts(table.row(0)), (Counts{2, 0, 2, 0, 0}));
  // The two q examples: one with v missing, one with z.
  EXPECT_EQ(counts(table.row(1)), (Counts{2, 1, 0, 0, 1}));
  EXPECT_EQ(counts(table.missingRow()), (Counts{1, 0, 0, 1, 0}));
  const auto totals = table.totalsColumn();
  EXPECT_EQ(totals.total(), 5);
  EXPECT_EQ(totals.missing(), 1);
  EXPECT_EQ(totals.at(0), 2);
  EXPECT_EQ(totals.at(1), 2);
  const auto z = table.columnView(2);
  EXPECT_EQ(z.total(), 1);
  EXPECT_EQ(z.at(1), 1);
  EXPECT_EQ(table.columnView(missing).at(1), 1);
  EXPECT_EQ(table.rowFor(missing), 1u);
  // Positions are shifted by two: missing stands at 1 and code k at k + 2, so code 1 is at 3.
  EXPECT_EQ(table.rowFor(1), 3u);
}

TEST_F(ContingencyTableTest, BothMissing) {
  auto table = countRows({{missing, missing}});
  // The example counts once in the total and once under missing, not twice in the total.
  EXPECT_EQ(counts(table.missingRow()), (Counts{1, 1, 0, 0, 0}));
  EXPECT_EQ(table.totalsColumn().total(), 1);
  EXPECT_EQ(table.columnView(missing).total(), 1);
}

TEST_F(ContingencyTableTest, FeaturesWithoutCodes) {
  vekDataSet bare;
  bare.addFeature("a", vekFeatureAttr::Nominal, 1.0);
  bare.addFeature("b", vekFeatureAttr::Nominal, 1.0);
  ContingencyTable table(*bare.getFeatures().getFeature(0), *bare.getFeatures().getFeature(1));
  vekSample sample(2);
  sample[0] = missing;
  sample[1] = missing;
  table.add(vekExample(sample, 1.0));
  EXPECT_EQ(table.rowLength(), 2u);
  EXPECT_EQ(counts(table.missingRow()), (Counts{1, 1}));
  EXPECT_EQ(table.firstCodeCount(), 0);
}

// A value between -1 and 0 truncates to code 0, which a feature without codes lacks.
TEST_F(ContingencyTableTest, AFeatureWithoutCodesHasNoCellForAnyPresentValue) {
  vekDataSet bare;
  bare.addFeature("a", vekFeatureAttr::Continuous, 1.0);
  bare.addFeature("b", vekFeatureAttr::Continuous, 1.0);
  ContingencyTable table(*bare.getFeatures().getFeature(0), *bare.getFeatures().getFeature(1));
  // Each pair has at least one present value, and a missing partner does not save the example: all
  // four are dropped.
  for (const auto& [a, b] : {std::pair{-0.5, missing}, {missing, -0.5}, {-0.5, -0.5}, {0.0, missing}}) {
    vekSample sample(2);
    sample[0] = a;
    sample[1] = b;
    table.add(vekExample(sample, 1.0));
  }
  EXPECT_EQ(table.totalsColumn().total(), 0);
  EXPECT_THROW(table.rowFor(-0.5), std::out_of_range);
  EXPECT_THROW(table.columnView(-0.5), std::out_of_range);
}

TEST_F(ContingencyTableTest, ValuesThatAreNoCodesHaveNoCell) {
  // Class 2, feature value 5 and class -1 are no codes, so only the last example is counted.
  auto table = countRows({{2, 0}, {0, 5}, {-1, 0}, {0, 0}});
  EXPECT_EQ(table.totalsColumn().total(), 1);
  EXPECT_THROW(table.rowFor(2), std::out_of_range);
  EXPECT_THROW(table.columnView(3), std::out_of_range);
  EXPECT_THROW(table.row(2), std::out_of_range);
}

TEST_F(ContingencyTableTest, ConditionalDistance) {
  // Rows p: x 3, y 1; q: x 1, y 1; the missing row is empty and skipped.
  auto table = countRows({{0, 0}, {0, 0}, {0, 0}, {0, 1}, {1, 0}, {1, 1}});
  // Shares are taken within each class and their differences averaged over the classes: p gives |3
  // - 1| / 4 = 0.5, q gives |1 - 1| / 2 = 0, the mean is 0.25. The third argument is the power
  // each difference is raised to.
  EXPECT_DOUBLE_EQ(table.conditionalDistance(0, 1, 1), (2.0 / 4 + 0.0 / 2) / 2);
  EXPECT_DOUBLE_EQ(table.conditionalDistance(0, 1, 2), (0.25 + 0) / 2);
  EXPECT_EQ(table.conditionalDistance(0, 2, 1), (3.0 / 4 + 1.0 / 2) / 2);
  EXPECT_EQ(countRows({}).conditionalDistance(0, 1, 1), 0);
}

TEST_F(ContingencyTableTest, MvdmDistance) {
  // x holds classes (3, 1), y (1, 3).
  auto table = countRows({{0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 1}});
  // Here shares are taken within each feature value: x has 0.75 and 0.25, y has 0.25 and 0.75.
  // Both differences are 0.5, so the mean is 0.5, or 0.25 with squares.
  EXPECT_DOUBLE_EQ(table.mvdmDistance(0, 1, 1), 0.5);
  EXPECT_DOUBLE_EQ(table.mvdmDistance(0, 1, 2), 0.25);
  // No examples with z means dividing zero by zero. NaN equals nothing, itself included, hence
  // isnan.
  EXPECT_TRUE(std::isnan(table.mvdmDistance(0, 2, 1)));  // z never occurs
}

TEST_F(ContingencyTableTest, EqualColumnsAreNoDistance) {
  auto table = countRows({{0, 0}, {0, 1}, {1, 0}, {1, 1}, {missing, 0}, {missing, 1}});
  EXPECT_EQ(table.conditionalDistance(0, 1, 1), 0);
  EXPECT_EQ(table.mvdmDistance(0, 1, 2), 0);
}

TEST_F(ContingencyTableTest, LargeCountsDoNotOverflow) {
  std::vector<std::vector<double>> rows(100000);
  // Class and feature value always agree, so x and y share no class and each difference is 1,
  // whatever the power.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = {static_cast<double>(i % 2), static_cast<double>(i % 2)};
  auto table = countRows(rows);
  // 50,000 examples each: the products reach 2.5e9.
  EXPECT_DOUBLE_EQ(table.mvdmDistance(0, 1, 1), 1.0);
  // A product of 2.5e9 exceeds 2,147,483,647, the largest signed 32-bit number, so the arithmetic
  // must be wider than that.
  EXPECT_DOUBLE_EQ(table.mvdmDistance(0, 1, 2), 1.0);
  EXPECT_DOUBLE_EQ(table.conditionalDistance(0, 1, 1), 1.0);
}

}  // namespace
