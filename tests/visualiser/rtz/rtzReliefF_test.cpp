/*
 * Compares the feature weights of ReliefF with a direct, slow computation on a reproducible data
 * set. bruteForceReliefF yields raw weights, mapped turns them into the weighting or the 0/1
 * selection, and expectNear compares the result with what calcWeights filled in. Smaller sets with
 * weights that can be worked out by hand cover unknown labels, cancelling, the distance accessors
 * and an attribute without known values.
 */
#include "visualiser/rtz/rtzReliefF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "visualiser/support/FailureText.h"
#include "visualiser/support/KnowledgeBase.h"
#include "visualiser/support/TrainingSets.h"

using visualiserTest::calibratedSet;
using visualiserTest::failureOf;

namespace {
constexpr unsigned C = rtzVectorTS::continuousType;
constexpr unsigned N = rtzVectorTS::nominalType;

// Three classes of 50 items, four continuous measurements in [0, 1] that drift with the
// class, one nominal feature that mostly follows it, and about one value in twenty unknown.
rtzVectorTS irisLike() {
  // A fixed seed and wrapping unsigned arithmetic give the same items on every run. Adding or
  // reordering calls of uniform changes all values drawn after them.
  unsigned state = 12345;
  auto uniform = [&] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) & 0xFFFF) / 65536.0;
  };
  std::vector<rtzItem> items;
  std::vector<rtzLabel> labels;
  for (rtzLabel c = 0; c < 3; ++c)
    for (int n = 0; n < 50; ++n) {
      rtzItem item;
      // For class 2 the odd features start at 0.1 + 0.25 * 2 * 2 / 2 = 0.6 and could reach 1.1,
      // hence the clamp.
      for (int f = 0; f < 4; ++f) item.push_back(std::clamp(0.1 + 0.25 * c * (f % 2 + 1) / 2 + 0.5 * uniform(), 0.0, 1.0));
      // The random draw hits the item's own class a third of the time, so the feature equals the
      // class in about 0.7 + 0.3 / 3 = 0.8 of the items before unknowns are set.
      item.push_back(uniform() < 0.7 ? c : std::floor(uniform() * 3));
      for (double& v : item)
        if (uniform() < 0.05) v = rtzUnknownDouble;
      items.push_back(item);
      labels.push_back(c);
    }
  return calibratedSet({C, C, C, C, N}, items, labels);
}

// ReliefF from its definition, with every distance and probability computed afresh.
std::vector<double> bruteForceReliefF(const rtzVectorTS& set, unsigned k, int distanceMode) {
  const std::size_t m = set.getItemCount(), F = set.getItemSize(), L = set.getLabelRange();
  auto value = [&](std::size_t i, std::size_t f) { return set.getItem(i)[f]; };
  auto countOf = [&](rtzLabel c) {
    double count = 0;
    for (std::size_t j = 0; j < m; ++j) count += set.getLabel(j) == c;
    return count;
  };
  auto p = [&](double v, rtzLabel c, std::size_t f) {
    double same = 0;
    // An unknown value never equals v, but its item still counts in countOf(c), so the
    // probabilities of a class with unknowns sum to less than 1.
    for (std::size_t j = 0; j < m; ++j) same += set.getLabel(j) == c && value(j, f) == v;
    return same / countOf(c);
  };
  auto diff = [&](std::size_t i, std::size_t j, std::size_t f) {
    const double a = value(i, f), b = value(j, f);
    const bool nominal = set.isNominal(f);
    // Continuous differences are not divided by the feature's range; the sets passed in keep their
    // values within [0, 1], so no difference exceeds 1.
    if (!std::isnan(a) && !std::isnan(b)) return nominal ? (a == b ? 0.0 : 1.0) : std::fabs(a - b);
    if (!nominal) return 0.5;
    if (!std::isnan(a)) return 1 - p(a, set.getLabel(j), f);
    if (!std::isnan(b)) return 1 - p(b, set.getLabel(i), f);
    double sum = 0;
    // Covers the nominal values 0, 1 and 2 only; a set with more values needs a longer loop.
    for (double v = 0; v < 3; ++v) sum += p(v, set.getLabel(i), f) * p(v, set.getLabel(j), f);
    return 1 - sum;
  };
  auto distance = [&](std::size_t i, std::size_t j) {
    double sum = 0;
    // No root is taken for the squared mode, as the distances serve only to rank candidates and a
    // root would not change their order.
    for (std::size_t f = 0; f < F; ++f) sum += distanceMode == 1 ? diff(i, j, f) : std::pow(diff(i, j, f), 2);
    return sum;
  };
  auto unknowns = [&](std::size_t j) {
    return std::count_if(set.getItem(j).begin(), set.getItem(j).end(), [](double v) { return std::isnan(v); });
  };
  std::vector<double> weights(F, 0.0);
  for (std::size_t i = 0; i < m; ++i) {
    const rtzLabel c = set.getLabel(i);
    for (rtzLabel other = 0; other < L; ++other) {
      std::vector<std::size_t> candidates;
      for (std::size_t j = 0; j < m; ++j)
        if (j != i && set.getLabel(j) == other) candidates.push_back(j);
      // Ties go to the item with fewer unknowns, then to the lower index. That leaves no two
      // candidates equal, so the k chosen do not depend on how std::sort treats equals.
      std::sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
        const double da = distance(i, a), db = distance(i, b);
        if (da != db) return da < db;
        return unknowns(a) != unknowns(b) ? unknowns(a) < unknowns(b) : a < b;
      });
      candidates.resize(std::min<std::size_t>(k, candidates.size()));
      // The factors of the other classes sum to 1 and balance the -1 of the hits: with three
      // classes of 50 each miss class gets (50 / 150) / (1 - 50 / 150) = 0.5.
      const double factor = other == c ? -1.0 : countOf(other) / m / (1 - countOf(c) / m);
      for (std::size_t f = 0; f < F; ++f)
        for (std::size_t j : candidates) weights[f] += factor * diff(i, j, f) / (m * k);
    }
  }
  return weights;
}

std::vector<double> mapped(std::vector<double> weights, int weightMode, double border) {
  const double max = *std::max_element(weights.begin(), weights.end());
  const double min = *std::min_element(weights.begin(), weights.end());
  // Raw weights 0.4, 0.2, 0 and -0.1 become 1, 0.5, 0.1 and 0 in mode 0. A weight above 0 implies
  // max > 0, so the division is never by zero.
  for (double& w : weights)
    w = weightMode == 0 ? (w > 0 ? w / max : w - min) : (w > border ? 1.0 : 0.0);
  return weights;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  // A failed ASSERT leaves only this helper, not the calling test, but it keeps the loop from
  // reading past the shorter vector.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t f = 0; f < actual.size(); ++f) EXPECT_NEAR(actual[f], expected[f], 1e-9) << "feature " << f;
}
}  // namespace

TEST(rtzReliefF, WeightsMatchTheDefinitionWithTenNeighbours) {
  const rtzVectorTS set = irisLike();
  for (int distanceMode : {0, 1}) {
    const std::vector<double> raw = bruteForceReliefF(set, 10, distanceMode);
    std::vector<double> weighting, selection;
    rtzReliefF relief(0, distanceMode, 0, 0.2, 10);
    ASSERT_TRUE(relief.calcWeights(set, weighting));
    expectNear(weighting, mapped(raw, 0, 0));
    // A border between the weights, so that some are selected and some not.
    const double border = (*std::min_element(raw.begin(), raw.end()) + *std::max_element(raw.begin(), raw.end())) / 2;
    rtzReliefF selecting(0, distanceMode, 1, border, 10);
    ASSERT_TRUE(selecting.calcWeights(set, selection));
    expectNear(selection, mapped(raw, 1, border));
    EXPECT_EQ(relief.getProgress(), 100);
  }
}

TEST(rtzReliefF, TheOnlyDifferingFeatureGetsTheLargestWeight) {
  // Neither item has a hit. Each has one miss with factor 0.5 / 0.5 = 1, so feature 0 gathers 2 x
  // 1 / (2 x 1) = 1 and feature 1 gathers 0.
  const rtzVectorTS set = calibratedSet({C, C}, {{0.0, 0.5}, {1.0, 0.5}}, {0, 1});
  rtzReliefF relief(0, 0, 0, 0.2, 1);
  std::vector<double> weights;
  ASSERT_TRUE(relief.calcWeights(set, weights));
  EXPECT_EQ(weights, (std::vector<double>{1.0, 0.0}));
}

TEST(rtzReliefF, UnknownAndUnusedLabelsTakeNoPart) {
  const rtzVectorTS set = irisLike();
  std::vector<rtzItem> items;
  std::vector<rtzLabel> labels;
  for (std::size_t n = 0; n < set.getItemCount(); ++n) {
    items.push_back(set.getItem(n));
    labels.push_back(set.getLabel(n) * 2);  // labels 0, 2, 4: gaps
  }
  // Must be built before the unlabelled item is appended. That item copies the first one, so if it
  // took part it would be at least a candidate neighbour and shift the item count.
  const rtzVectorTS gapped = calibratedSet({C, C, C, C, N}, items, labels);
  items.push_back(items.front());
  labels.push_back(rtzUnknownLabel);
  const rtzVectorTS withUnknown = calibratedSet({C, C, C, C, N}, items, labels);
  std::vector<double> expected, actual;
  rtzReliefF(0, 0, 0, 0.2, 10).calcWeights(gapped, expected);
  rtzReliefF(0, 0, 0, 0.2, 10).calcWeights(withUnknown, actual);
  expectNear(actual, expected);
  expectNear(expected, mapped(bruteForceReliefF(set, 10, 0), 0, 0));
}

TEST(rtzReliefF, ACancelBeforeTheRunIsKeptAndLeavesTheWeights) {
  const rtzVectorTS set = irisLike();
  rtzReliefF relief(1, 0, 0, 0.2, 3);
  std::vector<double> weights{7.0};
  relief.cancel();
  EXPECT_FALSE(relief.calcWeights(set, weights));
  EXPECT_EQ(weights, std::vector<double>{7.0});
  // Setting the parameters again lifts the cancel; the next run replaces the old content with one
  // weight per feature.
  relief.setParams(1, 0, 0, 0.2, 3);
  EXPECT_TRUE(relief.calcWeights(set, weights));
  EXPECT_EQ(weights.size(), 5u);
}

TEST(rtzReliefF, DistanceAccessorsWorkOnTheSetOfTheLastRun) {
  const rtzVectorTS set = calibratedSet({C, N}, {{0.2, 0}, {0.8, 1}, {rtzUnknownDouble, 1}}, {0, 1, 1});
  rtzReliefF relief(1, 0, 0, 0.2, 1);
  std::vector<double> weights;
  relief.calcWeights(set, weights);
  // The third item's unknown value enters neither the maximum nor the minimum.
  EXPECT_EQ(relief.calcMax(0), 0.8);
  EXPECT_EQ(relief.calcMin(0), 0.2);
  EXPECT_EQ(relief.calcMVDMDistance(0, 1, 1), 1.0);
  EXPECT_EQ(failureOf([&] { relief.calcMin(1); }), "calcMin is N/A for nominal feature");
  EXPECT_EQ(failureOf([&] { relief.calcNominalDistance(0, 1, 0); }), "calcNominalDistance is N/A for continuous feature");
  // The last argument is the feature; with two features, 2 is the first index out of range.
  EXPECT_EQ(failureOf([&] { relief.calcMVDMDistance(0, 1, 2); }), "Incorect feature index!");
}

TEST(rtzReliefF, AnAttributeWithoutKnownValuesWeighsAsExactlyZero) {
  // Labels 0, 1, 2 in turn along x in [0, 1]: every nearest miss is nearer than the nearest
  // hit, so x weighs below 0. The unknown attribute's raw weight is exactly 0 (its hits and
  // misses cancel, up to rounding), so it maps as 0 does, not as the largest weight.
  for (unsigned type : {C, N}) {
    std::vector<rtzItem> items;
    std::vector<rtzLabel> labels;
    for (int n = 0; n < 11; ++n) {
      items.push_back({n / 11.0, rtzUnknownDouble});
      labels.push_back(static_cast<rtzLabel>(n % 3));
    }
    const rtzVectorTS set = calibratedSet({C, type}, items, labels);
    std::vector<double> weights;
    ASSERT_TRUE(rtzReliefF(0, 0, 0, 0.2, 1).calcWeights(set, weights));
    const double x = bruteForceReliefF(set, 1, 0)[0];
    ASSERT_LT(x, 0.0);
    ASSERT_EQ(weights.size(), 2u);
    // x is the smallest raw weight, so it maps to x - x = 0, and the unknown attribute's 0 maps to
    // 0 - x.
    EXPECT_EQ(weights[0], 0.0) << type;
    // A rounding residue just above 0 would be the maximum itself and map to 1, so this fails
    // unless the class treats it as zero.
    EXPECT_NEAR(weights[1], -x, 1e-12) << type;
  }
}
