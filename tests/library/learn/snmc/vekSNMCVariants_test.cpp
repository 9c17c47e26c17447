#include <gtest/gtest.h>

#include <cmath>

#include "learn/snmc/SNMCVariantFormulas.h"
#include "learn/snmc/vekSNMCLD_Disp.h"
#include "learn/snmc/vekSNMCLD_FW.h"
#include "learn/snmc/vekSNMCLD_MinDelta.h"
#include "learn/snmc/vekSNMCLD_Typ.h"
#include "library/learn/snmc/SNMCTestData.h"

using namespace vekTest;
using snmcTest::model;

namespace {

vekExample exampleAt(std::vector<double> values) {
  vekSample sample(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) sample[i] = values[i];
  return vekExample(sample, 1.0);
}

// One continuous feature and the class: class 0 at 0 and 2, class 1 at 10 and 14, class 2
// three times at 20.
std::unique_ptr<vekDataSet> spreads() {
  return makeDataSet({continuous("x"), nominal("class", {"a", "b", "c"})},
                     {{0, 0}, {2, 0}, {10, 1}, {14, 1}, {20, 2}, {20, 2}, {20, 2}}, 1);
}

}  // namespace

TEST(vekSNMCLD_Typ, WeighsEachPrototypeByItsErrorsAfterRefinement) {
  for (int formula : {0, 1}) {
    auto data = snmcTest::generated(21, 200, 2, 1, 3);
    auto plain = model(2);
    crt::srand(5);
    plain->learn(*data);
    auto typ = model<vekSNMCLD_Typ>(2);
    typ->setFormula(formula);
    crt::srand(5);
    typ->learn(*data);
    ASSERT_EQ(typ->getPrototypeCount(), plain->getPrototypeCount());
    EXPECT_EQ(typ->getVariant(), 1);
    // The weights come from the hits of the unweighted prototypes, which the plain model
    // counted.
    bool someWeighted = false;
    for (std::size_t i = 0; i < typ->getStore().size(); ++i) {
      const SNMCPrototypeCounter& c = plain->getPrototypeCounters()[i];
      EXPECT_DOUBLE_EQ(typ->getStore().at(i).weight, SNMCFormulas::typicalityWeight(formula, c.right, c.wrong, 3));
      someWeighted = someWeighted || typ->getStore().at(i).weight != 1.0;
    }
    EXPECT_TRUE(someWeighted);
    // The counters and the class table are taken with the weights in place.
    const SNMCClassInfo* totals = typ->getClassTable().lookup(missing());
    EXPECT_EQ(totals->right + totals->wrong, 200);
  }
}

TEST(vekSNMCLD_Disp, DividesDistancesByTheClusterSpread) {
  auto data = spreads();
  auto ld = model<vekSNMCLD_Disp>(0);
  ld->learn(*data);
  ASSERT_EQ(ld->getPrototypeCount(), 3);
  // Class 0: squared distances 1 + 1 = 2 over 2 members, c = 1. Class 1: 4 + 4 = 8, c = 2.
  EXPECT_DOUBLE_EQ(ld->getStore().at(0).spread, 2.0);
  EXPECT_DOUBLE_EQ(ld->getStore().at(0).weight, 1.0);
  EXPECT_DOUBLE_EQ(ld->getStore().at(1).spread, 8.0);
  EXPECT_DOUBLE_EQ(ld->getStore().at(1).weight, 0.5);
  // Every member on the centre.
  EXPECT_DOUBLE_EQ(ld->getStore().at(2).weight, 1e7);
  // 15 is 3 from class 1's centre 12: weighted 1.5. 6 is 5 from class 0's centre 1 but
  // only 3 (after weighting) from class 1's.
  EXPECT_DOUBLE_EQ(ld->prototypeDistance(ld->getStore().at(1), exampleAt({15, missing()})), 1.5);
  EXPECT_EQ(ld->classify(exampleAt({6, missing()}).sample), 1);
  EXPECT_EQ(ld->getVariant(), 3);
}

TEST(vekSNMCLD_MinDelta, MeasuresHowMuchTheSpreadWouldGrow) {
  auto data = makeDataSet({continuous("x"), nominal("class", {"a", "b"})}, {{0, 0}, {2, 0}, {4, 0}, {10, 1}}, 1);
  auto ld = model<vekSNMCLD_MinDelta>(0);
  ld->learn(*data);
  const SNMCPrototype& p = ld->getStore().at(0);
  EXPECT_EQ(p.size, 3);
  EXPECT_DOUBLE_EQ(p.spread, 8.0);  // 4 + 0 + 4 around 2
  EXPECT_DOUBLE_EQ(p.weight, 1.0);
  // (3 * 2^2 - 8) / (3 * 4); the bound is ignored.
  EXPECT_DOUBLE_EQ(ld->prototypeDistance(p, exampleAt({4, missing()})), 1.0 / 3);
  EXPECT_DOUBLE_EQ(ld->boundedDistance(p, exampleAt({4, missing()}), 0.0), 1.0 / 3);
  EXPECT_EQ(ld->getVariant(), 4);
}

TEST(vekSNMCLD_FW, WeighsFeaturesByTheClusterRadius) {
  auto data = makeDataSet({continuous("x"), continuous("y"), nominal("class", {"a", "b"})},
                          {{0, 0, 0}, {2, 4, 0}, {10, 10, 1}, {10, 10, 1}}, 2);
  for (int modification : {0, 1}) {
    auto ld = model<vekSNMCLD_FW>(0);
    ld->setModification(modification);
    ld->setRadiusExtension(modification == 0 ? 1.0 : 0.5);
    ld->learn(*data);
    const SNMCPrototype& p = ld->getStore().at(0);
    ASSERT_EQ(p.features.size(), 3u);
    // Centre (1, 2); member distances 1, 1 in x and 2, 2 in y.
    const double rx = modification == 0 ? 1.0 : 1.5, ry = modification == 0 ? 2.0 : 2.5;
    EXPECT_DOUBLE_EQ(ld->getFeatureWeight(p, 0).weight, 1 / rx);
    EXPECT_DOUBLE_EQ(ld->getFeatureWeight(p, 1).weight, 1 / ry);
    EXPECT_EQ(ld->getFeatureWeight(p, 2).weight, 1.0);  // the class is no column
    EXPECT_TRUE(ld->getFeatureWeight(p, 0).acceptedCodes.empty());
    // Class 1 sits on its centre: radius 1e-7, or the extension 0.5.
    EXPECT_DOUBLE_EQ(ld->getFeatureWeight(ld->getStore().at(1), 0).weight, modification == 0 ? 1e7 : 2.0);
    // ((3 / rx)^2 + (2 / ry)^2)^(1/2) from (4, 4); the bound is ignored.
    const double expected = std::hypot(3 / rx, 2 / ry);
    EXPECT_DOUBLE_EQ(ld->prototypeDistance(p, exampleAt({4, 4, missing()})), expected);
    EXPECT_DOUBLE_EQ(ld->boundedDistance(p, exampleAt({4, 4, missing()}), 0.0), expected);
    EXPECT_EQ(ld->getVariant(), 2);
  }
}

TEST(vekSNMCLD_FW, HypercubesCountWhatLiesInsideAsNear) {
  // One continuous feature: class 0 at 0 and 2 (centre 1, radius 1: the box is [0, 2]).
  auto data = makeDataSet({continuous("x"), nominal("class", {"a", "b"})}, {{0, 0}, {2, 0}, {10, 1}, {12, 1}}, 1);
  auto ld = model<vekSNMCLD_FW>(0);
  ld->setHypercubes(true);
  ld->learn(*data);
  const SNMCPrototype& p = ld->getStore().at(0);
  EXPECT_EQ(ld->prototypeDistance(p, exampleAt({1.5, missing()})), 0.0);
  EXPECT_EQ(ld->prototypeDistance(p, exampleAt({0, missing()})), 0.0);
  EXPECT_DOUBLE_EQ(ld->prototypeDistance(p, exampleAt({4.5, missing()})), 2.5);
}

TEST(vekSNMCLD_FW, HypercubeCodeDistancesAreCutToWholeNumbers) {
  // MVDM over f: a is always class 0, b three times in four, c always class 1.
  auto data =
      makeDataSet({nominal("f", {"a", "b", "c"}), nominal("class", {"k0", "k1"})},
                  {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}}, 1);
  auto ld = model<vekSNMCLD_FW>(0, 2.0, true);
  ld->setHypercubes(true);
  ld->learn(*data);
  const SNMCPrototype& p = ld->getStore().at(0);
  ASSERT_EQ(p.getCentre()[0], 0);
  const vekDistance& mvdm = *ld->getMetric()->getColumns().at(0).distance;
  // The accepted codes are those within the radius of the centre's code.
  EXPECT_EQ(ld->getFeatureWeight(p, 0).acceptedCodes, std::vector<double>{0});
  // a to b is a fraction, so it counts as 0; a to c counts as its whole part.
  const double ab = mvdm.distance(0, 1), ac = mvdm.distance(0, 2);
  ASSERT_GT(ab, 0.0);
  ASSERT_LT(ab, 1.0);
  EXPECT_EQ(ld->prototypeDistance(p, exampleAt({1, missing()})), 0.0);
  EXPECT_EQ(ld->prototypeDistance(p, exampleAt({2, missing()})), std::trunc(ac));
  EXPECT_EQ(ld->prototypeDistance(p, exampleAt({0, missing()})), 0.0);

  // Without hypercubes the distance is the real one times the feature weight.
  auto plain = model<vekSNMCLD_FW>(0, 2.0, true);
  plain->learn(*data);
  const SNMCPrototype& q = plain->getStore().at(0);
  EXPECT_TRUE(plain->getFeatureWeight(q, 0).acceptedCodes.empty());
  EXPECT_DOUBLE_EQ(plain->prototypeDistance(q, exampleAt({1, missing()})), ab * plain->getFeatureWeight(q, 0).weight);
}

TEST(vekSNMCVariants, LearnTheSameWithAndWithoutTheTrialCache) {
  auto data = snmcTest::generated(31, 200, 3, 1, 3, 0.02);
  const auto both = [&](auto make) {
    std::string described[2];
    for (int cached = 0; cached < 2; ++cached) {
      auto ld = make();
      ld->setTrialCacheEnabled(cached == 1);
      crt::srand(9);
      ld->learn(*data);
      described[cached] = snmcTest::describe(*ld);
    }
    EXPECT_EQ(described[0], described[1]);
  };
  both([] { return model<vekSNMCLD_Typ>(3); });
  both([] { return model<vekSNMCLD_Disp>(3); });
  both([] { return model<vekSNMCLD_MinDelta>(3); });
  both([] {
    auto ld = model<vekSNMCLD_FW>(3);
    ld->setHypercubes(true);
    return ld;
  });
}
