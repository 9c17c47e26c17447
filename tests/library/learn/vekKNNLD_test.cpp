/*
 * Teaches the k-nearest-neighbour learner tiny hand-made sets and checks its votes, counters, text
 * form and refusals. The helpers build a two-column set, an example of unknown class and a
 * learner, and the usual path is learn, then classify or countCorrect. Two tests go further: one
 * drives the learner through vekkNNAlgo, the other compares it on random data with a brute-force
 * vote computed from the learner's own metric and training set. The thread count is shared state
 * that outlives a learner, so the test that changes it also resets it.
 */
#include "learn/vekKNNLD.h"

#include <gtest/gtest.h>

#include <sstream>
#include <typeinfo>

#include "learn/vekParallel.h"
#include "learn/vekkNNAlgo.h"
#include "library/support/vekErrorText.h"
#include "library/support/vekTestData.h"
#include "library/support/vekTestMetric.h"
#include "dataset/vekRandom.h"
#include "runtime/CrtRandom.h"
#include "transform/vekFeatDiscretizeEL.h"

using namespace vekTest;

namespace {

// Class cells hold the position of the value in the nominal list, so these are both what a row
// stores and what classify returns.
const double A = 0, B = 1;

// One continuous feature and a class of codes A, B.
std::unique_ptr<vekDataSet> line(const std::vector<std::vector<double>>& rows) {
  // The last argument is the column of the class. Sets without a class leave it out.
  return makeDataSet({continuous("x"), nominal("class", {"A", "B"})}, rows, 1);
}

// The class cell must exist even though it is unknown: an example whose width differs from the
// training set's is refused.
vekSample at(double x) {
  vekSample s(2);
  s[0] = x;
  s[1] = missing();
  return s;
}

std::unique_ptr<vekKNNLD> model(int k, bool ignoreMissing = false) {
  return std::make_unique<vekKNNLD>(metricCreator().get(), k, ignoreMissing);
}

}  // namespace

TEST(vekKNNLD, VotesOfTheWorkedExamples) {
  struct Case {
    int k;
    std::vector<std::vector<double>> rows;
    double expected;
  } cases[] = {
      {3, {{1, A}, {2, B}, {3, B}, {9, A}}, B},  // more votes
      {2, {{1, A}, {2, B}, {9, B}}, A},          // equal votes: the nearer
      {1, {{2, B}, {-2, A}}, B},                 // equal distances: the earlier in the training set
      {1, {{-2, A}, {2, B}}, A},
  };
  // All cases classify x = 0, so the distance order is that of the absolute values. In the first,
  // 1, 2 and 3 vote A, B, B and the 9 is out of reach. The last two hold the same points in
  // opposite order, so only the training order can turn B into A.
  for (const auto& c : cases) {
    auto data = line(c.rows);
    auto knn = model(c.k);
    knn->learn(*data);
    EXPECT_EQ(knn->classify(at(0)), c.expected) << c.k;
  }
}

// Normalized over values whose width overflows, the nearest neighbour is the nearest value
// (no distance is inf/inf, which would take the one place before the example's own copy).
TEST(vekKNNLD, HugeValuesFindTheirNearestNeighbour) {
  // The width is 3e308, above the greatest double of about 1.8e308, so a plain maximum minus
  // minimum is infinite.
  auto data = line({{-1.5e308, A}, {1.5e308, B}});
  auto knn = std::make_unique<vekKNNLD>(metricCreator(2.0, false, false, true).get(), 1, false);
  knn->learn(*data);
  struct Case {
    double x, expected;
  } cases[] = {{1.5e308, B}, {-1.5e308, A}, {1e308, B}, {-1e308, A}};
  // The last two values are no copies of a stored one: 1e308 lies 0.5e308 from B's value and
  // 2.5e308 from A's, a difference that overflows too.
  for (const Case& c : cases) EXPECT_EQ(knn->classify(at(c.x)), c.expected) << c.x;
}

TEST(vekKNNLD, CountsTheVotingNeighboursOfTheExamplesClassifiedSinceLearning) {
  auto data = line({{1, A}, {2, B}, {3, B}, {9, A}});
  auto knn = model(3);
  knn->learn(*data);
  EXPECT_EQ(knn->getNeighbourDenominator(), 0);
  knn->classify(at(0));
  // Accuracy classifies the four training examples, so with the single call above five examples
  // were given 3 voters each: 15 over 5.
  knn->accuracy(*data);
  EXPECT_EQ(knn->getNeighbourNumerator(), 15);
  EXPECT_EQ(knn->getNeighbourDenominator(), 5);
  // A training set smaller than k lends every example to the vote.
  auto few = line({{1, A}, {2, B}});
  // Learning again restarts both counters. Otherwise the next numerator would be 15 + 2 = 17.
  knn->learn(*few);
  EXPECT_EQ(knn->getNeighbourNumerator(), 0);
  knn->classify(at(0));
  EXPECT_EQ(knn->getNeighbourNumerator(), 2);
  EXPECT_EQ(knn->getNeighbourDenominator(), 1);
}

TEST(vekKNNLD, LearningNeedsAClass) {
  auto data = makeDataSet({continuous("x")}, {{1}});
  auto knn = model(1);
  EXPECT_THROW(knn->learn(*data), std::runtime_error);
  EXPECT_EQ(knn->getTrainingSet().getItemCount(), 0u);
}

TEST(vekKNNLD, RefusesAMissingMetricAndExamplesOfAnotherWidth) {
  auto data = line({{1, A}, {2, B}});
  // The constructor accepts a null creator; the error comes only when learn needs a metric.
  vekKNNLD withoutMetric(nullptr, 1, false);
  EXPECT_EQ(errorText([&] { withoutMetric.learn(*data); }), "The metric is not set");

  auto knn = model(1);
  knn->learn(*data);
  // One width below and one above the trained width of 2, so the check is for equality and not for
  // a minimum.
  for (std::size_t width : {1u, 3u})
    EXPECT_EQ(errorText([&] { knn->classify(vekSample(width)); }), "The example's size is wrong") << width;
  EXPECT_EQ(errorText([&] { knn->countCorrect(*makeDataSet({nominal("class", {"A", "B"})}, {{A}}, 0)); }),
            "The example's size is wrong");
}

TEST(vekKNNLD, IgnoreMissingLeavesIncompleteExamplesOut) {
  auto data = line({{1, A}, {missing(), B}, {5, B}});
  auto knn = model(1, true);
  knn->learn(*data);
  EXPECT_EQ(knn->getTrainingSet().getItemCount(), 2u);
  // The metric still learned its range from every example, as given.
  EXPECT_EQ(knn->getMetric()->getColumns().size(), 1u);

  // With every example incomplete, learning still succeeds but keeps nothing, and without a voter
  // the prediction is the missing value, not an exception.
  auto incomplete = line({{missing(), A}, {missing(), B}});
  knn->learn(*incomplete);
  EXPECT_EQ(knn->getTrainingSet().getItemCount(), 0u);
  EXPECT_TRUE(vekValue::isMissing(knn->classify(at(3))));
}

TEST(vekKNNLD, LearningNeitherChangesNorSharesTheCallersExamples) {
  auto data = line({{1, A}, {5, B}});
  auto knn = model(1);
  knn->learn(*data);
  EXPECT_FALSE(knn->getTrainingSet().getItem(0).sample.sharesBodyWith(data->getItem(0).sample));
  auto again = line({{7, B}});
  knn->learn(*again);  // starts from scratch
  EXPECT_EQ(knn->getTrainingSet().getItemCount(), 1u);
  // Had the earlier A at 1 been kept, it would be nearer to 0 than the 7 and win.
  EXPECT_EQ(knn->classify(at(0)), B);
}

TEST(vekKNNLD, InitialDiscretizationAppliesToTrainingAndToAPrivateCopyOfEachExample) {
  // Two equal-width bins over 0..10: 0..5 and 5..10.
  auto data = line({{0, A}, {4, A}, {6, B}, {10, B}});
  auto knn = model(1);
  // This has to precede learn, which discretizes its own copy of the examples.
  knn->setInitialDiscretization(std::make_unique<TransformUtils::Creator>(FeatDiscretizeELUtils::Creator(2)));
  knn->learn(*data);
  const vekDataSet& training = knn->getTrainingSet();
  EXPECT_TRUE(training.getFeatures().getFeature(0)->isNominal());
  EXPECT_EQ(column(training, 0), (std::vector<double>{0, 0, 1, 1}));
  EXPECT_TRUE(data->getFeatures().getFeature(0)->isContinuous());
  EXPECT_EQ(column(*data, 0), (std::vector<double>{0, 4, 6, 10}));
  // The metric was learned from the untransformed column.
  EXPECT_EQ(knn->getMetric()->getColumns().front().distance->kind(), vekDistance::MeanCentre);

  vekSample example = at(9);
  // 9 falls into bin 1 with 6 and 10, both B. Were the caller's sample overwritten with that code,
  // classifying it again would take the 1 for a raw value and put it into bin 0.
  EXPECT_EQ(knn->classify(example), B);
  EXPECT_EQ(example[0], 9.0);
}

TEST(vekKNNLD, CompatibleWithDatasetsOfTheTrainedStructure) {
  auto data = line({{1, A}});
  auto knn = model(1);
  // Before learning there is no structure to match, so even the set about to be learned is not
  // compatible.
  EXPECT_FALSE(knn->isCompatible(*data));
  knn->learn(*data);
  // A set without examples passes: features are compared, not rows.
  EXPECT_TRUE(knn->isCompatible(*line({})));
  EXPECT_FALSE(knn->isCompatible(*makeDataSet({continuous("x"), continuous("y")}, {}, 1)));
}

TEST(vekKNNLD, TextFormHoldsTheTrainingSetAndK) {
  auto data = line({{1, A}, {2, B}, {3, A}});
  auto knn = model(3);
  knn->learn(*data);
  std::ostringstream out;
  knn->write(out);
  const std::string text = out.str();
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(text.rfind("#KNN Learned Data\n#TS\n", 0), 0u);
  EXPECT_NE(text.find("\n# k:\n3\n"), std::string::npos);

  auto other = model(1);
  // The reader already holds another set and another k, so the checks below show that reading
  // replaces both.
  other->learn(*line({{7, A}}));
  std::istringstream in(text);
  other->read(in);
  EXPECT_EQ(other->getK(), 3);
  EXPECT_EQ(column(other->getTrainingSet(), 0), (std::vector<double>{1, 2, 3}));
}

TEST(vekKNNLD, ReadingRefusesAKOutsideTheRecordsOwnExamplesAndKeepsTheModel) {
  auto knn = model(2);
  knn->learn(*line({{1, A}, {2, B}}));
  std::ostringstream out;
  knn->write(out);
  const std::string text = out.str();
  // 6 is the length of the searched heading, so the text up to kAt is a valid record that lacks
  // only its k.
  const std::size_t kAt = text.find("\n# k:\n") + 6;
  // The record has two examples: 3 is the first k too large and 0 the first too small.
  for (const char* k : {"3", "2147483647", "0", "-1"}) {
    auto other = model(1);
    other->learn(*line({{7, A}}));
    std::istringstream in(text.substr(0, kAt) + k + "\n");
    EXPECT_THROW(other->read(in), std::runtime_error) << k;
    // The bad k comes after the whole training set has been parsed, so read must not touch the
    // model before the record is complete and checked.
    EXPECT_EQ(other->getK(), 1) << k;
    EXPECT_EQ(column(other->getTrainingSet(), 0), (std::vector<double>{7})) << k;
    EXPECT_EQ(other->classify(at(100)), A) << k;
  }
}

TEST(vekkNNAlgo, TestsThroughTheNeighbourSearch) {
  auto train = line({{0, A}, {1, A}, {10, B}, {11, B}});
  // The nearest values give A, B, A and B: the first two are right, 2 is nearest to the A at 1,
  // and no prediction matches the missing class. That is 2 of 4.
  auto test = line({{0.5, A}, {10.5, B}, {2, B}, {9, missing()}});
  auto knn = model(1);
  vekkNNAlgo algo;
  algo.train(*knn, *train);
  EXPECT_DOUBLE_EQ(algo.test(*knn, *test), 0.5);
  EXPECT_DOUBLE_EQ(knn->accuracy(*test), 0.5);
  // No examples give 0 and not 0/0.
  EXPECT_EQ(algo.test(*knn, *line({})), 0.0);
  EXPECT_THROW(algo.test(*knn, *makeDataSet({continuous("x"), continuous("y")}, {{1, 2}})), std::runtime_error);

  // The stub calls every set compatible, so that test gets past that question and fails on the
  // learner's type.
  struct NotKNN : vekLD {
    void learn(vekDataSet&) override {}
    double classify(const vekSample&) override { return 0; }
    bool isCompatible(const vekDataSet&) const override { return true; }
  } other;
  EXPECT_THROW(algo.test(other, *test), std::bad_cast);
}

namespace {

// Brute force: every distance in full, the k smallest kept in source order among equals,
// votes as the learner ranks them.
double referenceVote(const vekMetric& metric, const vekDataSet& training, const vekExample& x, int k) {
  std::vector<std::pair<double, std::size_t>> all;
  for (std::size_t i = 0; i < training.getItemCount(); ++i) all.emplace_back(metric.distance(training.getItem(i), x), i);
  // The comparison looks at the distance alone; the stable sort then leaves equal distances in
  // training order, which decides who gets the last of the k places.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  vekClassVotes votes;
  for (int i = 0; i < k && i < static_cast<int>(all.size()); ++i)
    votes.add(training.getItem(all[static_cast<std::size_t>(i)].second).sample[static_cast<std::size_t>(training.getClassIndex())],
              all[static_cast<std::size_t>(i)].first);
  return bestLabel(votes, vekVoteOrder::MinimumThenSum);
}

std::unique_ptr<vekDataSet> randomData(int n, unsigned seed) {
  crt::srand(seed);
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < n; ++i) {
    // The label shifts the first column, so the classes overlap without being pure noise: label 0
    // gives 0 to 3, label 2 gives 2 to 5. The braces below are evaluated left to right, which
    // fixes the order of the random draws.
    const double label = static_cast<double>(randomBelow(3));
    // Coarse values make equal distances, and so ties, common.
    rows.push_back({label + static_cast<double>(randomBelow(4)), static_cast<double>(randomBelow(5)),
                    randomBelow(10) == 0 ? missing() : static_cast<double>(randomBelow(3)), label});
  }
  return makeDataSet({continuous("a"), continuous("b"), continuous("c"), nominal("class", {"p", "q", "r"})}, rows, 3);
}

}  // namespace

TEST(vekKNNLD, FastSearchAndThreadsGiveTheBruteForceVotes) {
  auto train = randomData(300, 3);
  auto test = randomData(200, 4);
  for (int k : {1, 3, 5}) {
    auto knn = model(k);
    knn->learn(*train);
    int expected = 0;
    for (const auto& x : test->items()) {
      const double reference = referenceVote(*knn->getMetric(), knn->getTrainingSet(), x, k);
      ASSERT_TRUE(isSameValue(knn->classify(x.sample), reference)) << k;
      expected += isSameValue(reference, x.sample[3]) ? 1 : 0;
    }
    // Splitting the work over threads must not change the count, so both runs are held against the
    // same reference.
    for (int threads : {1, 4}) {
      vekParallel::setThreadCount(threads);
      EXPECT_EQ(knn->countCorrect(*test), expected) << k << " " << threads;
    }
    // The setting would otherwise stay at 4 for the tests that follow.
    vekParallel::setThreadCount(0);
  }
}

TEST(vekKNNLD, AnUntrainedModelCannotDecide) {
  auto knn = model(1);
  // The discretization is set but has never been fitted to data, and classify must cope with that
  // as well as with the empty training set.
  knn->setInitialDiscretization(std::make_unique<TransformUtils::Creator>(FeatDiscretizeELUtils::Creator(2)));
  EXPECT_TRUE(vekValue::isMissing(knn->classify(at(1))));
}
