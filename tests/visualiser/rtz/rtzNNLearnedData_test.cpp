/*
 * Checks a weighted nearest-neighbour classifier against results worked out by hand. Small
 * training sets are built in memory and passed to train or trainWithWeights, and distances, votes
 * and neighbour lists are read back from the trained object. The value-difference table for
 * nominal features is tested alone, text form included, before the algorithm object that trains
 * and scores. Refused calls are compared by exact message, so rewording a message breaks these
 * tests.
 */
#include "visualiser/rtz/rtzNNLearnedData.h"

#include <gtest/gtest.h>

#include <sstream>

#include "visualiser/support/FailureText.h"
#include "visualiser/support/KnowledgeBase.h"
#include "visualiser/support/TrainingSets.h"
#include "visualiser/rtz/rtzNearestNeightBour.h"

using visualiserTest::calibratedSet;
using visualiserTest::failureOf;

namespace {
constexpr unsigned C = rtzVectorTS::continuousType;
constexpr unsigned N = rtzVectorTS::nominalType;
}  // namespace

TEST(rtzNNLearnedData, DistancesSumWeightedTermsWithHalfForUnknownValues) {
  // Mode 0 squares each difference and mode 1 takes it as it is: 0.2 against 0.6 gives 0.16 or 0.4
  // before weighting. An unknown value counts as a difference of 0.5, hence 0.25 in mode 0.
  const rtzVectorTS set = calibratedSet({C, N}, {{0.0, 0}, {1.0, 1}}, {0, 1});
  struct Case {
    int distanceMode;
    rtzItem x, y;
    double distance;
  };
  // Weights 0.5 and 2.
  const Case cases[] = {
      {0, {0.2, 0}, {0.6, 0}, 0.5 * 0.16},
      {0, {0.2, 0}, {0.2, 1}, 2.0},
      {0, {rtzUnknownDouble, 0}, {0.2, 0}, 0.5 * 0.25},
      {1, {rtzUnknownDouble, rtzUnknownDouble}, {0.2, 1}, 0.5 * 0.5 + 2 * 0.5},
      {1, {0.2, 0}, {0.6, 1}, 0.5 * 0.4 + 2.0},
  };
  for (const Case& c : cases) {
    rtzNNLearnedData learned(0, c.distanceMode, 1, 2);
    // The third weight belongs to the class, which the expected sums leave out.
    learned.trainWithWeights(set, {0.5, 2.0, 1.0});
    EXPECT_NEAR(learned.calcDistance(c.x, c.y), c.distance, 1e-12);
  }
  // With 7 as the first argument, two different nominal values lie 0.5 apart instead of 1.
  rtzNNLearnedData fixedHalf(7, 1, 1, 0);
  fixedHalf.train(set);
  EXPECT_EQ(fixedHalf.calcDistance({0, 0}, {0, 1}), 0.5);
  EXPECT_EQ(failureOf([&] { fixedHalf.calcNominalDistance(0, 1, 0); }), "calcNominalDistance is N/A for real feature");
  EXPECT_EQ(failureOf([&] { fixedHalf.calcMVDMDistance(0, 1, 2); }), "Incorect feature index!");
}

TEST(rtzMVDMDistance, DifferenceOfTheClassProbabilitiesOfTwoValues) {
  // (x, A), (x, A), (y, A), (y, B): P(A | x) = 1, P(A | y) = P(B | y) = 0.5.
  const rtzVectorTS set = calibratedSet({N}, {{0}, {0}, {1}, {1}, {rtzUnknownDouble}}, {0, 0, 0, 1, 1});
  // Values 0 and 1 differ by 0.5 in the probability of each class; the table gives 0.5, not the
  // sum 1.
  const rtzMVDMDistance table(0, set, 1.0);
  EXPECT_EQ(table.valueDistance(0, 1), 0.5);
  EXPECT_EQ(table.valueDistance(1, 0), 0.5);
  EXPECT_EQ(table.valueDistance(1, 1), 0.0);
  EXPECT_EQ(table.valueDistance(0, rtzUnknownDouble), 1.0);
  EXPECT_EQ(table.valueDistance(0, 9), 1.0);  // a value the table lacks
  EXPECT_EQ(failureOf([&] { table.vectorDistance({}, {}); }), "rtzMVDMDistance cannot work with vectors");
  EXPECT_EQ(failureOf([&] { rtzMVDMDistance(1, set, 1.0); }), "Out of range. No feature at position 1");

  std::stringstream text;
  table.write(text);
  rtzMVDMDistance back;
  back.read(text);
  EXPECT_EQ(back.valueDistance(0, 1), 0.5);
  EXPECT_EQ(back.valueDistance(rtzUnknownDouble, 1), table.valueDistance(rtzUnknownDouble, 1));
  // The x stands where row 0 needs a number, so the message carries that row's index.
  std::istringstream bad("<\n< 0 < < 1 x > > >\n>");
  EXPECT_EQ(failureOf([&] { back.read(bad); }), "Error reading the row 0");
}

// Each neighbour adds 1 / distance to its label. In the tie, label 0 gets 1/1 and label 1 gets 1/2
// + 1/2, so two neighbours beat one. In the last case the item with the unknown label still takes
// a place in the neighbour list.
TEST(rtzNNLearnedData, TheVoteWeighsNeighboursByInverseDistance) {
  struct Case {
    const char* name;
    std::vector<rtzItem> items;
    std::vector<rtzLabel> labels;
    unsigned k;
    rtzLabel label;
    std::vector<std::size_t> neighbours;
  };
  // The query is (0, 0); distances are sums of differences.
  const Case cases[] = {
      {"a neighbour at distance 0 decides", {{0, 0}, {0.5, 0}, {0.6, 0}, {0.9, 0}}, {0, 1, 1, 1}, 3, 0, {0, 1, 2}},
      {"equal scores: more neighbours win", {{1, 0}, {1, 1}, {1, 1}, {3, 0}}, {0, 1, 1, 0}, 3, 1, {0, 1, 2}},
      {"equal distances: the lower index", {{0.5, 0}, {0.7, 0}, {0.7, 0}, {0.1, 0}}, {0, 1, 0, 1}, 3, 1, {3, 0, 1}},
      {"an unknown label does not vote", {{0.1, 0}, {0.5, 0}, {0.6, 0}}, {rtzUnknownLabel, 1, 1}, 2, 1, {0, 1}},
  };
  for (const Case& c : cases) {
    const rtzVectorTS set = calibratedSet({C, C}, c.items, c.labels);
    rtzNNLearnedData learned(0, 1, c.k, 0);
    learned.train(set);
    std::vector<std::size_t> neighbours;
    EXPECT_EQ(learned.classifyNeighbours({0, 0}, neighbours), c.label) << c.name;
    EXPECT_EQ(neighbours, c.neighbours) << c.name;
  }
}

TEST(rtzNNLearnedData, KOfTheItemCountBecomesOneAndFarItemsAreNoNeighbours) {
  const rtzVectorTS set = calibratedSet({C}, {{0.0}, {10.0}, {12.0}}, {0, 1, 1});
  rtzNNLearnedData all(0, 0, 3, 0);
  all.train(set);
  EXPECT_EQ(all.getK(), 1u);

  rtzNNLearnedData two(0, 0, 2, 0);
  two.train(set);
  std::vector<std::size_t> neighbours;
  // The squared distances are 0.04, 96.04 and 139.24, so one neighbour remains although k is 2.
  // From 5.0 they are 25, 25 and 49; none remains, and that is an exception rather than an unknown
  // label.
  EXPECT_EQ(two.classifyNeighbours({0.2}, neighbours), 0u);
  EXPECT_EQ(neighbours, std::vector<std::size_t>{0});  // the others lie beyond feature count + 1
  EXPECT_EQ(failureOf([&] { two.classifyNeighbours({5.0}, neighbours); }),
            "No training instance lies near enough to classify the instance");
}

TEST(rtzNearestNeightBour, RefusesUncalibratedSetsAndMeasuresAccuracy) {
  rtzVectorTS set = calibratedSet({C}, {{0.0}, {0.1}, {0.9}, {0.45}}, {0, 0, 1, 1});
  rtzNearestNeightBour algorithm;
  rtzNNLearnedData learned(0, 0, 1, 0);
  algorithm.train(learned, set);
  // Each item is its own nearest neighbour at distance 0. Were it left out, 0.45 would go to 0.1
  // (0.1225 against 0.2025 for 0.9) and the accuracy would be 0.75.
  EXPECT_EQ(algorithm.evaluate(learned, set), 1.0);
  std::ostringstream out;
  algorithm.write(out);
  EXPECT_EQ(out.str(), "RTZ Algorithm\n1\nNearest NeightBour\n\n");
  set.setCalibrated(false);
  EXPECT_EQ(failureOf([&] { algorithm.evaluate(learned, set); }), "Error: training is set not calibrated");
  EXPECT_EQ(failureOf([&] { algorithm.train(learned, set); }), "Error: training is set not calibrated");
}
