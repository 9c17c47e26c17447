/*
 * Tests an evaluator that runs its experiments over the train and test pairs of a validator, pass
 * after pass, and keeps a record per test and a summary per pass. The usual order is to add
 * experiments, set a validator with a splitter, call run, then select an experiment before reading
 * its history. A pass count of 0 goes with a seed list read beforehand and gives one pass per
 * seed. A derived evaluator logs the protected hooks, which makes their order and a stop or
 * failure in mid-pass checkable. Further tests cover the statistics helpers and runs with real
 * learners.
 */
#include "evaluate/vekAccuracyEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "EvaluateTestData.h"
#include "evaluate/vekCValidator.h"
#include "evaluate/vekHoldOutValidator.h"
#include "evaluate/vekOneOutValidator.h"
#include "learn/snmc/vekSNMC.h"
#include "learn/snmc/vekSNMCLD.h"
#include "learn/vekKNNLD.h"
#include "learn/vekNBLearnedData.h"
#include "learn/vekNaiveBayes.h"
#include "learn/vekkNNAlgo.h"
#include "library/support/vekTestData.h"
#include "library/support/vekTestMetric.h"
#include "runtime/CrtRandom.h"

namespace {

using evaluate_test::classDataSet;
using evaluate_test::LoggingAlgo;
using evaluate_test::ParityLD;

// Records every hook with the current experiment's name; checks what a caller's override
// sees, and can stop or fail at a given test.
class RecordingEvaluator : public vekAccuracyEvaluator {
 public:
  // The length of this log also decides when failAtTest fires, so an entry added to any hook
  // shifts the number a test has to use.
  std::vector<std::string> hooks;
  // At -1 neither trigger fires, since the value matches no count of splits and no log length.
  int stopAtSplitCount = -1;
  int failAtTest = -1;
  // Starts true and is only ever and-ed, so one failed check in any pass keeps it false to the
  // end.
  bool summaryVisibleWhileFinishing = true;

 protected:
  void beginIteration() override {
    hooks.push_back("begin");
    vekAccuracyEvaluator::beginIteration();
  }
  // The entry is written before the base call because that call finishes the experiments; the
  // other way round, "end" would follow the "finish" entries in the log.
  void endIteration() override {
    hooks.push_back("end");
    vekAccuracyEvaluator::endIteration();
  }
  void runSplit() override {
    hooks.push_back("split");
    vekAccuracyEvaluator::runSplit();
    // No experiment may stay selected once a split is over. If one does, the extra entry makes the
    // comparison with the expected hook order fail.
    if (hasCurrentExperiment()) hooks.push_back("an experiment left current");
    // The count read here does not yet include the split just run: with 4 folds, 5 is reached
    // after the second pair of the second pass (4 + 1), not after the first.
    if (getSplitCount() == stopAtSplitCount) stop();
  }
  void testOnce() override {
    // Checked before the base call, so the failing test leaves neither a record nor a log entry.
    if (static_cast<int>(hooks.size()) == failAtTest) throw std::runtime_error("test failed");
    vekAccuracyEvaluator::testOnce();
    hooks.push_back("test " + getCurrentName());
  }
  void finishExperiment() override {
    // The base call has to come first, as it completes the summary that the check below looks for
    // in the history.
    vekAccuracyEvaluator::finishExperiment();
    // The summary just finished is both the one under way and the history's last.
    const auto& history = getCurrentTests();
    summaryVisibleWhileFinishing = summaryVisibleWhileFinishing && getCurrentExperiment() &&
                                   getCurrentExperiment() == &history.at(history.size() - 1);
    hooks.push_back("finish " + getCurrentName());
  }
};

// Labels every third example 1, starting with the first: 40 examples give 14 of class 1 and 26 of
// class 0.
std::unique_ptr<vekDataSet> twoClassData(int n) {
  std::vector<int> labels;
  for (int i = 0; i < n; ++i) labels.push_back(i % 3 == 0 ? 1 : 0);
  return classDataSet(labels);
}

class vekAccuracyEvaluatorTest : public ::testing::Test {
 protected:
  // The seeds that some tests read live outside the evaluator. Resetting them here also covers a
  // test that a failed ASSERT leaves early.
  void TearDown() override { regenerateSeeds(0); }

  // The final true hands both objects to the evaluator, which deletes them. "first" and "second"
  // name the algorithms, while "SNMC" and "kNN" name the experiments that find and the hook log
  // refer to.
  void addTwoExperiments() {
    evaluator.addExperiment(new vekAlgo("first"), new ParityLD, "SNMC", true);
    evaluator.addExperiment(new vekAlgo("second"), new ParityLD, "kNN", true);
  }
  // Leaves the experiment selected as a side effect. The reference points into the evaluator's
  // history, so it must not be used after another run, which replaces that history.
  const ExperimentInfo& summary(int experiment, std::size_t pass) {
    evaluator.selectExperiment(experiment);
    return evaluator.getCurrentTests().at(pass);
  }

  RecordingEvaluator evaluator;
  std::unique_ptr<vekDataSet> data = twoClassData(40);
};

TEST_F(vekAccuracyEvaluatorTest, CrossValidationTestsEveryExperimentOnEveryFold) {
  addTwoExperiments();
  evaluator.setValidator(new vekCValidator(10), new vekStratifiedSplitter, true);
  // Seeds the generator directly, since this run is given a pass count and no seed list.
  crt::srand(3);
  evaluator.run(*data, 2);
  for (int experiment = 0; experiment < 2; ++experiment) {
    evaluator.selectExperiment(experiment);
    ASSERT_EQ(evaluator.getCurrentTests().size(), 2u);
    for (std::size_t pass = 0; pass < 2; ++pass) {
      const ExperimentInfo& p = summary(experiment, pass);
      ASSERT_EQ(p.tests.size(), 10u);
      double correct = 0, examples = 0, trainTime = 0;
      for (std::size_t i = 0; i < 10; ++i) {
        const TestInfo& t = p.tests.at(i);
        EXPECT_EQ(t.trainSize + t.testSize, 40);
        EXPECT_EQ(t.trainAccuracy, 0.0);
        EXPECT_GE(t.trainTime, 0.0);
        EXPECT_GE(t.testTime, 0.0);
        // Turns each accuracy back into a number of correct examples. Stratified folds differ in
        // size, here from 3 to 5 examples, so a plain mean of the ten accuracies could differ from
        // the summary.
        correct += t.accuracy * t.testSize;
        examples += t.testSize;
        trainTime += t.trainTime;
      }
      EXPECT_DOUBLE_EQ(p.accuracy, correct / examples);
      // Every example is tested once per pass, so the 40 under the root is the number of tested
      // examples and not the number of folds.
      EXPECT_DOUBLE_EQ(p.accuracyDeviation, std::sqrt(p.accuracy * (1 - p.accuracy) / 40));
      EXPECT_EQ(p.trainAccuracy, 0.0);
      EXPECT_EQ(p.trainAccuracyDeviation, 0.0);
      // Times are averaged over the tests without weights, unlike the accuracy.
      EXPECT_DOUBLE_EQ(p.trainTime, trainTime / 10);
    }
  }
  // Per pass: begin, 10 pairs of (split, 2 tests), end with 2 summaries.
  std::vector<std::string> pass{"begin"};
  for (int i = 0; i < 10; ++i) pass.insert(pass.end(), {"split", "test SNMC", "test kNN"});
  pass.insert(pass.end(), {"end", "finish SNMC", "finish kNN"});
  std::vector<std::string> expected = pass;
  expected.insert(expected.end(), pass.begin(), pass.end());
  EXPECT_EQ(evaluator.hooks, expected);
  EXPECT_TRUE(evaluator.summaryVisibleWhileFinishing);
}

// The first run moves the generator on, so equal results require each pass to start from its own
// seed in the list again.
TEST_F(vekAccuracyEvaluatorTest, TheSameSeedsGiveTheSameResults) {
  evaluator.addExperiment(new vekAlgo, new ParityLD, "A", true);
  evaluator.setValidator(new vekCValidator(5), new vekStratifiedSplitter, true);
  std::istringstream seeds("< 3 1415 9265 >");
  readSeeds(seeds);
  std::vector<std::vector<double>> runs;
  for (int run = 0; run < 2; ++run) {
    // With 0 passes the list decides: three seeds make three passes.
    evaluator.run(*data, 0);
    evaluator.selectExperiment(0);
    std::vector<double> accuracies;
    for (std::size_t pass = 0; pass < 3; ++pass)
      for (std::size_t i = 0; i < 5; ++i) accuracies.push_back(evaluator.getCurrentTests().at(pass).tests.at(i).accuracy);
    runs.push_back(accuracies);
    // A new run replaced the previous results.
    EXPECT_EQ(evaluator.getCurrentTests().size(), 3u);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// A quarter of 40 examples is a testing part of 10. With a single test in the pass its accuracy is
// the summary's, and there is no spread to report.
TEST_F(vekAccuracyEvaluatorTest, HoldOutGivesOneTestPerPass) {
  evaluator.addExperiment(new vekAlgo, new ParityLD, "A", true);
  evaluator.setValidator(new vekHoldOutValidator(0.25), new vekSimpleSplitter, true);
  evaluator.run(*data, 3);
  evaluator.selectExperiment(0);
  ASSERT_EQ(evaluator.getCurrentTests().size(), 3u);
  for (std::size_t pass = 0; pass < 3; ++pass) {
    const ExperimentInfo& p = evaluator.getCurrentTests().at(pass);
    ASSERT_EQ(p.tests.size(), 1u);
    EXPECT_EQ(p.tests.at(0).testSize, 10);
    EXPECT_EQ(p.accuracy, p.tests.at(0).accuracy);
    EXPECT_EQ(p.accuracyDeviation, 0.0);
  }
}

// Two examples in each of six classes over three folds give folds of 6, 0 and 6. The middle test
// has no examples to divide by, and its result must not turn the whole summary into NaN.
TEST_F(vekAccuracyEvaluatorTest, AnEmptyStratifiedFoldLeavesTheAccuracyANumber) {
  auto sixClasses = classDataSet({0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5});
  evaluator.addExperiment(new vekAlgo, new ParityLD, "A", true);
  evaluator.setValidator(new vekCValidator(3), new vekStratifiedSplitter, true);
  evaluator.run(*sixClasses, 1);
  const ExperimentInfo& p = summary(0, 0);
  ASSERT_EQ(p.tests.size(), 3u);
  EXPECT_EQ(p.tests.at(1).testSize, 0);
  EXPECT_FALSE(std::isnan(p.accuracy));
  EXPECT_FALSE(std::isnan(p.accuracyDeviation));
}

TEST_F(vekAccuracyEvaluatorTest, AStopInTheSecondPassKeepsOneSummaryPerExperiment) {
  addTwoExperiments();
  evaluator.setValidator(new vekCValidator(4), new vekSimpleSplitter, true);
  evaluator.stopAtSplitCount = 5;  // the second pair of the second pass
  evaluator.run(*data, 3);
  for (int experiment = 0; experiment < 2; ++experiment) {
    evaluator.selectExperiment(experiment);
    // Only the completed first pass enters the history. The interrupted one stays reachable as the
    // current experiment, with the tests of the two pairs that ran before the stop took effect.
    EXPECT_EQ(evaluator.getCurrentTests().size(), 1u);
    ASSERT_NE(evaluator.getCurrentExperiment(), nullptr);
    EXPECT_EQ(evaluator.getCurrentExperiment()->tests.size(), 2u);
  }
}

TEST_F(vekAccuracyEvaluatorTest, AFailureLeavesFinishedPassesAndTheInterruptedRecords) {
  addTwoExperiments();
  evaluator.setValidator(new vekCValidator(4), new vekSimpleSplitter, true);
  std::istringstream seeds("< 8 9 >");
  readSeeds(seeds);
  // Hooks of one pass: begin, 4 x (split, 2 tests), end, 2 finishes = 16; in the second
  // pass, the first test of the second pair would be hook 21.
  evaluator.failAtTest = 21;
  EXPECT_THROW(evaluator.run(*data, 0), std::runtime_error);
  // The seed list must be released even when run is left by an exception.
  EXPECT_FALSE(seedsInUse());
  evaluator.selectExperiment(0);
  EXPECT_EQ(evaluator.getCurrentTests().size(), 1u);
  ASSERT_NE(evaluator.getCurrentExperiment(), nullptr);
  // The failure came before the first experiment's test on the second pair, so only its test on
  // the first pair is recorded.
  EXPECT_EQ(evaluator.getCurrentExperiment()->tests.size(), 1u);
  EXPECT_NE(evaluator.getCurrentTestInfo(), nullptr);
  // Clears results, not experiments: selecting index 0 still works below, but finds no history, no
  // summary under way and no test.
  evaluator.clearExperiments();
  EXPECT_FALSE(evaluator.hasCurrentExperiment());
  evaluator.selectExperiment(0);
  EXPECT_EQ(evaluator.getCurrentTests().size(), 0u);
  EXPECT_EQ(evaluator.getCurrentExperiment(), nullptr);
  EXPECT_EQ(evaluator.getCurrentTestInfo(), nullptr);
}

TEST_F(vekAccuracyEvaluatorTest, TestingWithoutAClassFails) {
  auto unlabelled = twoClassData(12);
  unlabelled->setNoClass();
  evaluator.addExperiment(new vekAlgo, new ParityLD, "A", true);
  // The simple splitter needs no class, so the run gets past splitting and fails only in training.
  evaluator.setValidator(new vekCValidator(3), new vekSimpleSplitter, true);
  try {
    evaluator.run(*unlabelled, 1);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    // The text is compared in full, so any rewording of the message has to be repeated here.
    EXPECT_STREQ(e.what(), "Error: training is set not calibrated");
  }
}

// An empty set fails with leave-one-out and with hold-out, and so does a fraction too small for
// its set: 0.01 of 12 is 0.12, which rounds to no example.
TEST_F(vekAccuracyEvaluatorTest, AnEvaluationWithNothingToTestFailsWithoutFigures) {
  struct Case {
    int examples;
    vekValidator* validator;
    const char* failure;
  };
  const Case cases[] = {{0, new vekOneOutValidator, "Error - the dataset has no examples to evaluate"},
                        {0, new vekHoldOutValidator(0.3), "Error - not enough examples for this testing percentage"},
                        {12, new vekHoldOutValidator(0.01), "Error - not enough examples for this testing percentage"}};
  addTwoExperiments();
  // One evaluator serves all cases, and each validator gets its owner only when its turn comes.
  // The checks inside are EXPECTs, which let the loop go on after a failure and reach the
  // remaining ones.
  for (const Case& c : cases) {
    auto set = twoClassData(c.examples);
    evaluator.setValidator(c.validator, new vekSimpleSplitter, true);
    try {
      evaluator.run(*set, 2);
      ADD_FAILURE() << "no failure over " << c.examples << " examples";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), std::string(c.failure));
    }
    evaluator.selectExperiment(0);
    // Two passes were asked for, yet not even an empty summary may be left behind.
    EXPECT_EQ(evaluator.getCurrentTests().size(), 0u) << c.failure;
  }
}

// Indexes follow the order of adding, from 0. Names match by exact case, a missing name gives -1,
// and adding an experiment does not select it.
TEST_F(vekAccuracyEvaluatorTest, FindsAndSelectsExperimentsByName) {
  addTwoExperiments();
  EXPECT_EQ(evaluator.getExperimentCount(), 2);
  EXPECT_EQ(evaluator.findExperiment("kNN"), 1);
  EXPECT_EQ(evaluator.findExperiment("knn"), -1);
  EXPECT_FALSE(evaluator.hasCurrentExperiment());
  EXPECT_THROW(evaluator.getCurrentName(), std::logic_error);
  EXPECT_THROW(evaluator.selectExperiment(2), std::out_of_range);
  evaluator.selectExperiment(1);
  EXPECT_EQ(evaluator.getCurrentName(), "kNN");
  // The algorithm answers with its own name, not with that of the experiment.
  EXPECT_EQ(evaluator.getCurrentAlgo().getName(), "second");
  EXPECT_EQ(evaluator.getCurrentTestInfo(), nullptr);
}

// The inner scope destroys the evaluator while the kept objects are still alive, so the log holds
// just the owned pair's entries at the check. The log is declared first because the kept objects
// hold a pointer to it and must be destroyed before it.
TEST_F(vekAccuracyEvaluatorTest, DeletesOwnedLearnedDataThenAlgorithm) {
  std::vector<std::string> log;
  ParityLD keptLD(&log);
  LoggingAlgo keptAlgo(&log);
  {
    vekAccuracyEvaluator owner;
    owner.addExperiment(new LoggingAlgo(&log), new ParityLD(&log), "owned", true);
    owner.addExperiment(&keptAlgo, &keptLD, "kept", false);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"delete learned data", "delete algorithm"}));
}

// The squared differences are divided by the count, not by the count less one: 0.5 and 1.0 lie
// 0.25 from their mean, which gives exactly 0.25. The outputs start at -1 to show that empty input
// sets them to 0 as well.
TEST(meanAndDeviationTest, GivesThePopulationDeviation) {
  double mean = -1, deviation = -1;
  meanAndDeviation({0.5, 1.0}, mean, deviation);
  EXPECT_EQ(mean, 0.75);
  EXPECT_EQ(deviation, 0.25);
  meanAndDeviation({}, mean, deviation);
  EXPECT_EQ(mean, 0.0);
  EXPECT_EQ(deviation, 0.0);

  TAccuracyInfoArray<TestInfo> tests;
  for (double time : {1.0, 2.0, 6.0}) {
    auto test = std::make_unique<TestInfo>();
    test->testTime = time;
    tests.add(std::move(test));
  }
  meanAndDeviation(tests, [](const TestInfo& t) { return t.testTime; }, mean, deviation);
  EXPECT_DOUBLE_EQ(mean, 3.0);
  // The times 1, 2 and 6 lie 2, 1 and 3 from their mean of 3, and 4 + 1 + 9 = 14.
  EXPECT_DOUBLE_EQ(deviation, std::sqrt(14.0 / 3));
}

// A value of -1 marks an accuracy that has not been measured, which 0 could not do, being a valid
// result.
TEST(AccuracyInfoTest, StartsUnsetAndGrowsSubResultsWithMinusOne) {
  AccuracyInfo record;
  EXPECT_EQ(record.accuracy, -1.0);
  EXPECT_EQ(record.trainAccuracy, -1.0);
  record.setSubResultCount(3);
  EXPECT_EQ(record.subResultCount, 3);
  EXPECT_EQ(record.subResults, (std::vector<double>{-1.0, -1.0, -1.0}));
  record.setSubResultCount(0);
  EXPECT_EQ(record.subResultCount, 0);
  SNMCExtInfo2 ext;
  EXPECT_EQ(ext.values[0], 0.0);
  EXPECT_EQ(ext.values[1], 0.0);
}

}  // namespace

namespace {

// The evaluator with the library's own learners.
using vekTest::continuous;
using vekTest::nominal;

// x, a colour that tells the class, and the class: even examples A near 0, odd ones B near 10.
std::unique_ptr<vekDataSet> separable(int n) {
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < n; ++i) {
    const double label = i % 2;
    // x stays within 0 to 0.6 for A and 10 to 10.6 for B; example 9, for one, gets 10 + 2 * 0.1 =
    // 10.2. The gap between the classes is far wider than either of them.
    rows.push_back({label * 10 + (i % 7) * 0.1, label, label});
  }
  return vekTest::makeDataSet({continuous("x"), nominal("colour", {"r", "g"}), nominal("class", {"A", "B"})}, rows,
                              2);
}

class vekAccuracyEvaluatorLearnersTest : public ::testing::Test {
 protected:
  void TearDown() override { regenerateSeeds(0); }
  vekAccuracyEvaluator evaluator;
};

// The learned data gets its metric creator before it is handed over. The caller releases the
// pointer into addExperiment, which then owns it.
std::unique_ptr<vekSNMCLD> snmc() {
  auto learned = std::make_unique<vekSNMCLD>();
  learned->adoptMetricCreator(vekTest::metricCreator());
  return learned;
}

TEST_F(vekAccuracyEvaluatorLearnersTest, EveryLearnerSeparatesSeparableClasses) {
  evaluator.addExperiment(new vekkNNAlgo, new vekKNNLD(vekTest::metricCreator().get(), 3, false), "kNN", true);
  evaluator.addExperiment(new vekNaiveBayes, new vekNBLearnedData, "Naive Bayes", true);
  evaluator.addExperiment(new vekSNMC, snmc().release(), "SNMC", true);
  evaluator.setValidator(new vekCValidator(10), new vekStratifiedSplitter, true);
  std::istringstream seeds("< 101 202 303 >");
  readSeeds(seeds);
  evaluator.run(*separable(60), 0);
  for (int experiment = 0; experiment < 3; ++experiment) {
    evaluator.selectExperiment(experiment);
    const auto& history = evaluator.getCurrentTests();
    ASSERT_EQ(history.size(), 3u) << evaluator.getCurrentName();
    for (std::size_t pass = 0; pass < 3; ++pass) {
      // Exact comparison is sound here: with every example right the accuracy is exactly 1, and
      // the deviation, built on 1 - accuracy, exactly 0.
      EXPECT_EQ(history.at(pass).accuracy, 1.0) << evaluator.getCurrentName();
      EXPECT_EQ(history.at(pass).accuracyDeviation, 0.0);
      EXPECT_EQ(history.at(pass).tests.size(), 10u);
    }
  }
}

// The order of the rows matters: 2 is as far from 1 (A) as from 3 (B), and would be classified
// wrong if 3 came first.
TEST_F(vekAccuracyEvaluatorLearnersTest, LeaveOneOutWithOneNeighbour) {
  // 1-NN on x alone: 3 (B) has 2 (A) nearest and is the only example classified wrong;
  // 1 and 2 have two nearest at equal distance, of which the earlier, an A, decides.
  auto data = vekTest::makeDataSet({continuous("x"), nominal("class", {"A", "B"})},
                                   {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {10, 1}, {11, 1}}, 1);
  evaluator.addExperiment(new vekkNNAlgo, new vekKNNLD(vekTest::metricCreator().get(), 1, false), "kNN", true);
  evaluator.setValidator(new vekOneOutValidator, new vekSimpleSplitter, true);
  evaluator.run(*data, 1);
  evaluator.selectExperiment(0);
  const ExperimentInfo& pass = evaluator.getCurrentTests().at(0);
  ASSERT_EQ(pass.tests.size(), 6u);
  std::vector<double> accuracies;
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(pass.tests.at(i).trainSize, 5);
    accuracies.push_back(pass.tests.at(i).accuracy);
  }
  EXPECT_EQ(accuracies, (std::vector<double>{1, 1, 1, 0, 1, 1}));
  EXPECT_DOUBLE_EQ(pass.accuracy, 5.0 / 6);
  // Leave-one-out reports p * (1 - p) with no root and no division by the count: 5/6 * 1/6 = 5/36.
  EXPECT_DOUBLE_EQ(pass.accuracyDeviation, 5.0 / 36);
}

}  // namespace
