#include "learn/snmc/SNMCVariantFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace SNMCFormulas;

TEST(SNMCFormulas, TypicalityWeights) {
  const struct {
    int formula, right, wrong, labels;
    double weight;
  } cases[] = {
      {0, 3, 1, 2, 4.0 / 3.0},                     // (3 + 1) / 3
      {0, 0, 2, 2, 2.0},                           // never right: weighs its wrong count
      {0, 0, 0, 2, 1.0},                           // reached by no example
      {0, 5, 0, 3, 1.0},       {1, 3, 1, 2, 1.5},  // (3 + 1 + 2) / (3 + 1)
      {1, 0, 0, 4, 4.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(typicalityWeight(c.formula, c.right, c.wrong, c.labels), c.weight)
        << c.formula << " " << c.right << " " << c.wrong;
}

TEST(SNMCFormulas, DispersionWeights) {
  EXPECT_DOUBLE_EQ(dispersionWeight(8.0, 2, 2.0), 0.5);  // c = sqrt(8 / 2) = 2
  EXPECT_DOUBLE_EQ(dispersionWeight(6.0, 3, 1.0), 0.5);  // c = 6 / 3
  // Members all on the centre, an empty cluster, a spread that is not a number.
  EXPECT_DOUBLE_EQ(dispersionWeight(0.0, 4, 2.0), 1e7);
  EXPECT_DOUBLE_EQ(dispersionWeight(5.0, 0, 2.0), 1e7);
  EXPECT_DOUBLE_EQ(dispersionWeight(std::nan(""), 3, 2.0), 1e7);
}

TEST(SNMCFormulas, MinimalDelta) {
  EXPECT_DOUBLE_EQ(minimalDelta(3, 6.0, 2.0), 0.5);  // (3 * 4 - 6) / 12
  EXPECT_DOUBLE_EQ(minimalDelta(1, 0.0, 3.0), 4.5);
  // An empty cluster's prototype is infinitely far, so it never captures an example.
  EXPECT_EQ(minimalDelta(0, 0.0, 0.0), std::numeric_limits<double>::infinity());
  // n (n + 1) beyond 32 bits: 50,000 * 50,001.
  EXPECT_DOUBLE_EQ(minimalDelta(50000, 0.0, 1.0), 50000.0 / (50000.0 * 50001.0));
  EXPECT_GT(minimalDelta(50000, 0.0, 1.0), 0.0);
}

TEST(SNMCFormulas, FeatureRadius) {
  // Root mean square of 3 and 4 is sqrt(12.5).
  EXPECT_DOUBLE_EQ(featureRadius(0, 1.0, {3.0, 4.0}), std::sqrt(12.5));
  EXPECT_DOUBLE_EQ(featureRadius(0, 2.0, {3.0, 4.0}), 2.0 * std::sqrt(12.5));
  EXPECT_DOUBLE_EQ(featureRadius(0, 1.0, {}), 1e-7);
  EXPECT_DOUBLE_EQ(featureRadius(0, 3.0, {0.0, 0.0}), 3e-7);
  // The largest distance plus the extension.
  EXPECT_DOUBLE_EQ(featureRadius(1, 0.5, {1.0, 2.5, 0.0}), 3.0);
  EXPECT_DOUBLE_EQ(featureRadius(1, 0.0, {}), 1e-7);
}

TEST(SNMCFormulas, OutsideBox) {
  EXPECT_DOUBLE_EQ(outsideBox(3.0, 0.5), 1.0);  // half width 2
  EXPECT_EQ(outsideBox(1.5, 0.5), 0.0);         // inside the box
  EXPECT_EQ(outsideBox(2.0, 0.5), 0.0);
}
