/*
 * Tests the cross-validation, hold-out and leave-one-out validators directly, without an evaluator
 * around them. Their common protocol is init, which partitions a data set with the help of a
 * splitter, then next, which fills a training and a testing set until it returns false. The folds
 * are compared by example ids, and as the random splits draw from one shared generator, a test
 * that expects particular folds seeds it before init. Aggregation is tested apart from this, on
 * records made by hand.
 */
#include "evaluate/vekValidator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "EvaluateTestData.h"
#include "evaluate/vekCValidator.h"
#include "evaluate/vekHoldOutValidator.h"
#include "evaluate/vekOneOutValidator.h"
#include "runtime/CrtRandom.h"

namespace {

using evaluate_test::classDataSet;
using evaluate_test::ids;
using evaluate_test::plainDataSet;

// Gives the message of a refused init. "no error" means just that no invalid_argument was thrown,
// so it also covers an init that returns false; another kind of exception passes through and fails
// the test.
std::string invalidArgumentOf(vekValidator& validator, vekDataSet& data, vekSplitter& splitter) {
  try {
    validator.init(data, splitter);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "no error";
}

// Fills in only the accuracy and the testing size, the two values these tests vary; the other
// members keep their defaults.
TAccuracyInfoArray<AccuracyInfo> results(const std::vector<std::pair<double, int>>& accuracyAndSize) {
  TAccuracyInfoArray<AccuracyInfo> tests;
  for (const auto& [accuracy, size] : accuracyAndSize) {
    auto record = std::make_unique<AccuracyInfo>();
    record->accuracy = accuracy;
    record->testSize = size;
    tests.add(std::move(record));
  }
  return tests;
}

// Twelve examples are the least that three folds accept, four for each. Two folds are refused even
// with enough examples.
TEST(vekCValidatorTest, RefusesTooFewFoldsOrExamples) {
  vekSimpleSplitter splitter;
  auto eleven = plainDataSet(11);
  auto twelve = plainDataSet(12);
  vekCValidator two(2), three(3);
  EXPECT_EQ(invalidArgumentOf(two, *twelve, splitter), "Error - not enough folds");
  EXPECT_EQ(invalidArgumentOf(three, *eleven, splitter), "Error - not enough examples for this number of folds");
  EXPECT_TRUE(three.init(*twelve, splitter));
}

// The folds that stratified 10-fold cross-validation makes after srand(7) of 40 examples,
// every third one (ids 0, 3, ..., 39) of class "b", the others of class "a". Worked out
// from the generator's sequence after srand(7), which begins 61, 17422, 15215, 7040: the
// 26 examples of "a" are apportioned 3 3 2 3 2 3 2 3 2 3 over the folds, the 14 of "b"
// 1 1 1 2 1 2 1 2 1 2; id 0 ("b") draws 61 * 14 / 32768 = 0 of 14 and goes to fold 0, id
// 1 ("a") draws 17422 * 26 / 32768 = 13 of 26 and goes to fold 5, id 2 draws 15215 * 25 /
// 32768 = 11 of 25 and goes to fold 4, id 3 draws 7040 * 13 / 32768 = 2 of 13, fold 3 ...
TEST(vekCValidatorTest, StratifiedFoldsAreThoseOfTheGeneratorsSequence) {
  std::vector<int> labels;
  for (int i = 0; i < 40; ++i) labels.push_back(i % 3 == 0 ? 1 : 0);
  auto data = classDataSet(labels);
  crt::srand(7);
  vekStratifiedSplitter splitter;
  vekCValidator validator(10);
  ASSERT_TRUE(validator.init(*data, splitter));
  // The ids in each fold ascend. Fold 3, for instance, holds 3 and 21 of "b" and 7, 14 and 26 of
  // "a", which agrees with its shares of 2 and 3.
  const std::vector<std::vector<int>> expected = {
      {0, 10, 16, 32}, {5, 20, 33, 37},      {15, 23, 29},         {3, 7, 14, 21, 26}, {2, 4, 36},
      {1, 13, 18, 19, 27}, {9, 25, 28}, {12, 17, 30, 31, 34}, {8, 24, 35},       {6, 11, 22, 38, 39},
  };
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(ids(validator.getFold(k)), expected[k]) << k;
  EXPECT_EQ(crt::rand(), 23727);  // exactly one draw per example
}

TEST(vekCValidatorTest, TestsEachFoldAgainstTheOthersInFoldOrder) {
  auto data = plainDataSet(12);
  crt::srand(1);
  vekSimpleSplitter splitter;
  vekCValidator validator(3);
  ASSERT_TRUE(validator.init(*data, splitter));
  EXPECT_EQ(validator.getIterations(*data), 3);
  // The same two sets go into every call, so next has to replace their contents and not add to
  // them.
  vekDataSet train, test;
  for (std::size_t k = 0; k < 3; ++k) {
    ASSERT_TRUE(validator.next(train, test));
    EXPECT_EQ(ids(test), ids(validator.getFold(k)));
    // Training examples are expected fold by fold and not sorted by id: for k = 1, fold 0 comes
    // first and then fold 2.
    std::vector<int> others;
    for (std::size_t j = 0; j < 3; ++j) {
      if (j == k) continue;
      const auto fold = ids(validator.getFold(j));
      others.insert(others.end(), fold.begin(), fold.end());
    }
    EXPECT_EQ(ids(train), others);
    // The parts take over the features and class index of the source, even though that index is
    // not valid here. Simple splitting must therefore work without a class.
    EXPECT_EQ(train.getFeatureCount(), 2);
    EXPECT_EQ(train.getClassIndex(), 1);
    EXPECT_FALSE(train.isClassIndexValid());
    EXPECT_FALSE(test.isClassIndexValid());
  }
  EXPECT_FALSE(validator.next(train, test));
  // A new pass starts from the first fold again.
  ASSERT_TRUE(validator.init(*data, splitter));
  EXPECT_TRUE(validator.next(train, test));
  EXPECT_EQ(ids(test), ids(validator.getFold(0)));
}

TEST(vekCValidatorTest, EmptyStratifiedFoldIsTestedOnce) {
  // Six classes of two examples each give three folds of 6, 0 and 6 examples.
  auto data = classDataSet({0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5});
  vekStratifiedSplitter splitter;
  vekCValidator validator(3);
  validator.init(*data, splitter);
  vekDataSet train, test;
  std::vector<std::size_t> testSizes;
  while (validator.next(train, test)) testSizes.push_back(test.getItemCount());
  EXPECT_EQ(testSizes, (std::vector<std::size_t>{6, 0, 6}));
}

// Weights each accuracy by its testing size: (2 + 2 + 1) / 10 = 0.5, where the plain mean would be
// about 0.58. The deviation is the root of p * (1 - p) / 10.
TEST(vekCValidatorTest, AggregatesByTestingSize) {
  vekCValidator validator(3);
  double mean = -1, deviation = -1;
  validator.aggregate(results({{1.0, 2}, {0.5, 4}, {0.25, 4}}), mean, deviation);
  EXPECT_DOUBLE_EQ(mean, (2.0 + 2.0 + 1.0) / 10);
  EXPECT_DOUBLE_EQ(deviation, std::sqrt(0.5 * 0.5 / 10));
  // An empty testing part weighs nothing, whatever its accuracy reads.
  validator.aggregate(results({{0.8, 5}, {std::nan(""), 0}, {0.6, 5}}), mean, deviation);
  EXPECT_DOUBLE_EQ(mean, 0.7);
  validator.aggregate(results({}), mean, deviation);
  EXPECT_EQ(mean, 0.0);
  EXPECT_EQ(deviation, 0.0);
}

// Both ends are excluded, as they would leave one part empty. NaN is in the list because every
// ordered comparison with it is false, so a check for values that are too low or too high would
// let it pass.
TEST(vekHoldOutValidatorTest, RefusesFractionsOutsideTheOpenInterval) {
  auto data = plainDataSet(10);
  vekSimpleSplitter splitter;
  for (double fraction : {0.0, 1.0, -0.2, 1.5, std::nan("")}) {
    vekHoldOutValidator validator(fraction);
    EXPECT_EQ(invalidArgumentOf(validator, *data, splitter), "wrong testing percentage") << fraction;
  }
}

// Stratified rounding works class by class: 0.2 of the whole six would be 1.2 examples, but 0.2 of
// each class of two is 0.4, which rounds to none.
TEST(vekHoldOutValidatorTest, RefusesAFractionThatLeavesNothingToTest) {
  struct Case {
    std::vector<int> labels;
    double fraction;
    bool stratified;
  };
  // 0.01 of 12 rounds to no example; stratified, each class of two rounds to none at 0.2.
  for (const Case& c : {Case{std::vector<int>(12, 0), 0.01, false}, Case{{0, 0, 1, 1, 2, 2}, 0.2, true},
                        Case{{}, 0.5, false}}) {
    auto data = classDataSet(c.labels);
    vekSimpleSplitter simple;
    vekStratifiedSplitter stratified;
    vekHoldOutValidator validator(c.fraction);
    // The cast gives both branches of the conditional a common type, the base class, since neither
    // splitter converts to the other.
    EXPECT_EQ(invalidArgumentOf(validator, *data, c.stratified ? static_cast<vekSplitter&>(stratified) : simple),
              "Error - not enough examples for this testing percentage")
        << c.fraction;
    vekDataSet train, test;
    // A refused init must leave no pair behind.
    EXPECT_FALSE(validator.next(train, test));
  }
}

// Three tenths of 10 examples are tested and the other 7 train. The seed affects which examples
// these are, not how many.
TEST(vekHoldOutValidatorTest, GivesOnePairOfTheFractionsSizes) {
  auto data = plainDataSet(10);
  vekSimpleSplitter splitter;
  vekHoldOutValidator validator(0.3);
  crt::srand(2);
  ASSERT_TRUE(validator.init(*data, splitter));
  EXPECT_EQ(validator.getIterations(*data), 1);
  vekDataSet train, test;
  ASSERT_TRUE(validator.next(train, test));
  EXPECT_EQ(train.getItemCount(), 7u);
  EXPECT_EQ(test.getItemCount(), 3u);
  EXPECT_FALSE(validator.next(train, test));
  // Before init there is no pair.
  vekHoldOutValidator fresh(0.3);
  EXPECT_FALSE(fresh.next(train, test));
}

TEST(vekHoldOutValidatorTest, AggregateIsTheOneTest) {
  vekHoldOutValidator validator(0.3);
  double mean = -1, deviation = -1;
  validator.aggregate(results({{0.625, 8}}), mean, deviation);
  EXPECT_EQ(mean, 0.625);
  EXPECT_EQ(deviation, 0.0);
  validator.aggregate(results({}), mean, deviation);
  EXPECT_EQ(mean, 0.0);
}

// Nothing is drawn at random: the examples are left out in the order of the data, and the rest
// keep that order.
TEST(vekOneOutValidatorTest, LeavesEachExampleOutInTurn) {
  auto data = plainDataSet(4);
  vekSimpleSplitter splitter;
  vekOneOutValidator validator;
  ASSERT_TRUE(validator.init(*data, splitter));
  EXPECT_EQ(validator.getIterations(*data), 4);
  vekDataSet train, test;
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(validator.next(train, test));
    EXPECT_EQ(ids(test), std::vector<int>{k});
    std::vector<int> rest;
    for (int i = 0; i < 4; ++i)
      if (i != k) rest.push_back(i);
    EXPECT_EQ(ids(train), rest);
  }
  EXPECT_FALSE(validator.next(train, test));
  auto empty = plainDataSet(0);
  // An empty set makes init return false, where hold-out throws. The validator has been used
  // before, so this also shows that no pair of the earlier set remains.
  EXPECT_FALSE(validator.init(*empty, splitter));
  EXPECT_FALSE(validator.next(train, test));
}

// Three right out of four give 0.75 * 0.25 = 0.1875. The cross-validation formula would give the
// root of 0.1875 / 4, about 0.217.
TEST(vekOneOutValidatorTest, DeviationIsNotDividedByTheCount) {
  vekOneOutValidator validator;
  double mean = -1, deviation = -1;
  validator.aggregate(results({{1.0, 1}, {0.0, 1}, {1.0, 1}, {1.0, 1}}), mean, deviation);
  EXPECT_DOUBLE_EQ(mean, 0.75);
  EXPECT_DOUBLE_EQ(deviation, 0.75 * 0.25);
}

TEST(vekValidatorTest, RecordResultStoresSizesAndMissingAccuracy) {
  auto train = classDataSet({0, 1, 0, 1, 0, 0});  // id parity 0 is "a", 1 is "b"
  auto test = classDataSet({0, 0, 1, 1});         // right on ids 0 and 3
  evaluate_test::ParityLD learned;
  learned.learn(*train);
  vekOneOutValidator validator;
  AccuracyInfo record;
  // Starts with sub-results so that the check for 0 below shows that recordResult resets them.
  record.setSubResultCount(3);
  validator.recordResult(record, *train, *test, learned);
  EXPECT_EQ(record.trainSize, 6);
  EXPECT_EQ(record.testSize, 4);
  EXPECT_EQ(record.subResultCount, 0);
  EXPECT_EQ(record.accuracy, 0.5);
  // An accuracy that is already set is kept. The test above filled it in, as 2 right of 4, because
  // the record still held -1.
  record.accuracy = 0.25;
  validator.recordResult(record, *train, *test, learned);
  EXPECT_EQ(record.accuracy, 0.25);
}

}  // namespace
