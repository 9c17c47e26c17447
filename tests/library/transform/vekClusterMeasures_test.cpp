/*
 * Checks the distance between class profiles and the radius formulas built on it. MVDM is half the
 * sum of the absolute differences between the class shares, and a radius scales a raw sum of such
 * distances over pairs of clusters. The contributions let a caller update that raw sum after a
 * merge instead of adding up all pairs again.
 */
#include "transform/vekClusterMeasures.h"

#include <gtest/gtest.h>

namespace {

// Two labels, codes 0 and 1.
const vekClusterMeasures twoLabels({0, 1});

// Three clusters with neighbour MVDMs 0.2 and 0.4 and mvdm(V1, V3) = 0.5.
const std::vector<vekClassProfile> threeClusters = {{{10, 0, 0}, 10}, {{8, 2, 0}, 10}, {{5, 1, 4}, 10}};
const vekClusterMeasures threeLabels({0, 1, 2});

}  // namespace

TEST(vekClusterMeasures, MvdmComparesTheClassShares) {
  const vekClassProfile a{{3, 1}, 4}, b{{1, 3}, 4}, c{{6, 2}, 8};
  EXPECT_DOUBLE_EQ(twoLabels.mvdm(a, b), 0.5);
  // The weight is the number of examples in both clusters: 0.5 * (4 + 4) = 4.
  EXPECT_DOUBLE_EQ(twoLabels.weightedMvdm(a, b), 4);
  EXPECT_DOUBLE_EQ(twoLabels.mvdm(a, c), 0);
  EXPECT_DOUBLE_EQ(twoLabels.mvdm({{4, 0}, 4}, {{0, 2}, 2}), 1);
}

TEST(vekClusterMeasures, MvdmSumsOnlyOverTheLabelsSeen) {
  const vekClusterMeasures firstOnly({0});
  // The half stays even with one label: |0.75 - 0.25| / 2 = 0.25.
  EXPECT_DOUBLE_EQ(firstOnly.mvdm({{3, 1}, 4}, {{1, 3}, 4}), 0.25);
}

TEST(vekClusterMeasures, RadiusOfEachFormula) {
  ASSERT_NEAR(threeLabels.mvdm(threeClusters[0], threeClusters[1]), 0.2, 1e-12);
  ASSERT_NEAR(threeLabels.mvdm(threeClusters[1], threeClusters[2]), 0.4, 1e-12);
  ASSERT_NEAR(threeLabels.mvdm(threeClusters[0], threeClusters[2]), 0.5, 1e-12);
  // Formulas 0 and 1 divide twice the raw sum by k(k - 1) = 6, and formula 3 averages the two
  // neighbour distances, 0.6 / 2. The unlisted 7 returns the plain sum 0.2 + 0.4 + 0.5.
  const std::pair<int, double> expected[] = {{0, 2 * 1.1 / 6}, {1, 2 * 22.0 / 6}, {2, 2.3 / 6}, {3, 0.3}, {7, 1.1}};
  for (const auto& [formula, radius] : expected)
    EXPECT_NEAR(threeLabels.radius(threeClusters, formula), radius, 1e-12) << formula;
  EXPECT_NEAR(threeLabels.rawSum(threeClusters, 2), 2.3, 1e-12);
}

TEST(vekClusterMeasures, OneClusterHasNoRadius) {
  for (int formula = 0; formula < vekRadiusFormulaCount; ++formula)
    EXPECT_EQ(threeLabels.radius({threeClusters[0]}, formula), 0);
}

TEST(vekClusterMeasures, ContributionsUpdateTheRawSumOfAMerge) {
  // Merging the first two clusters into one of 18, 2, 0.
  const std::vector<vekClassProfile> merged = {{{18, 2, 0}, 20}, threeClusters[2]};
  for (int formula : {0, 1, 3}) {
    const double before = threeLabels.rawSum(threeClusters, formula);
    // Both contributions hold the pair (0, 1), so it is added back once. For formula 0 this gives
    // 1.1 - 0.7 - 0.6 + 0.2 + 0.4 = 0.4.
    const double updated = before - threeLabels.contribution(threeClusters, 0, formula) -
                           threeLabels.contribution(threeClusters, 1, formula) +
                           threeLabels.pairTerm(threeClusters, 0, 1, formula) +
                           threeLabels.contribution(merged, 0, formula);
    EXPECT_NEAR(updated, threeLabels.rawSum(merged, formula), 1e-12) << formula;
  }
}

TEST(vekClusterMeasures, FormulaTexts) {
  EXPECT_STREQ(vekRadiusFormulaTexts[0], "sum(i=1.k-1; j=i+1.k;){mvdm(Vi, Vj)}");
  EXPECT_STREQ(vekRadiusFormulaTexts[3], "sum(i=1.k-1;) {mvdm(Vi,Vi+1)}");
}
