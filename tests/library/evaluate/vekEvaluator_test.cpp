/*
 * Drives the evaluator's pass loop with a stub validator and an evaluator that logs its hooks. In
 * a run each pass is seeded, the validator is initialised, and one split hook is called per pair
 * until the validator has no more. The tests check where the seeds come from, the hook order,
 * stopping, failing, ownership, and when the global seed list is marked as in use. No learner is
 * involved, so the log and the first random draws carry the evidence.
 */
#include "evaluate/vekEvaluator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "EvaluateTestData.h"
#include "runtime/CrtRandom.h"

namespace {

// Yields a fixed number of pairs per pass and notes the first draw after each seeding,
// which identifies the seed.
class SeedProbe : public vekValidator {
 public:
  // The log is optional; without one the probe is destroyed silently.
  explicit SeedProbe(int pairs, std::vector<std::string>* log = nullptr) : pairs_(pairs), log_(log) {}
  ~SeedProbe() override {
    if (log_) log_->push_back("delete validator");
  }
  void clear() override {}
  bool init(vekDataSet& data, vekSplitter&) override {
    // The draw must come first in the pass to identify its seed. It also moves the generator on by
    // one, which matters for the seed of a following random pass.
    firstDraws.push_back(crt::rand());
    data_ = &data;
    // The counter is refilled for each pass, so one probe can serve several passes and runs.
    left_ = pairs_;
    return true;
  }
  bool next(vekDataSet& train, vekDataSet& test) override {
    if (left_ == 0) return false;
    --left_;
    // Both halves receive the full data set, as these tests count pairs and do not look at their
    // contents.
    data_->clone(&train);
    data_->clone(&test);
    return true;
  }
  int getIterations(const vekDataSet&) const override { return pairs_; }
  void aggregate(const AccuracyInfoArray&, double& mean, double& deviation) const override { mean = deviation = 0; }

  std::vector<int> firstDraws;

 private:
  int pairs_;
  int left_ = 0;
  vekDataSet* data_ = nullptr;
  std::vector<std::string>* log_;
};

class LoggingSplitter : public vekSimpleSplitter {
 public:
  explicit LoggingSplitter(std::vector<std::string>* log) : log_(log) {}
  ~LoggingSplitter() override { log_->push_back("delete splitter"); }

 private:
  std::vector<std::string>* log_;
};

// Records the hooks with the pass and pair numbers, and can stop or fail at a given pair.
class RecordingEvaluator : public vekEvaluator {
 public:
  std::vector<std::string> hooks;
  std::vector<bool> marked;  // the seed list's use at each pair
  // The split count starts at 0 in each run, so -1 matches no pair.
  int stopAtSplitCount = -1;
  int failAtSplitCount = -1;

 protected:
  void beginIteration() override { hooks.push_back("begin " + std::to_string(getPassIndex())); }
  void endIteration() override { hooks.push_back("end " + std::to_string(getPassIndex())); }
  void runSplit() override {
    hooks.push_back("split " + std::to_string(getPassIndex()) + "." + std::to_string(getSplitIndex()) + " #" +
                    std::to_string(getSplitCount()));
    // The mark is noted before a possible failure or stop, so the last entry describes the
    // interrupted pair as well.
    marked.push_back(seedsInUse());
    if (getSplitCount() == failAtSplitCount) throw std::runtime_error("learner failed");
    if (getSplitCount() == stopAtSplitCount) stop();
  }
};

void setDefaultSeeds(const std::string& text) {
  std::istringstream in(text);
  readSeeds(in);
}

// This reseeds the shared generator, so it must be called after the run being checked, not before
// it.
int firstDrawAfter(int seed) {
  crt::srand(static_cast<unsigned>(seed));
  return crt::rand();
}

class vekEvaluatorTest : public ::testing::Test {
 protected:
  void TearDown() override { regenerateSeeds(0); }

  RecordingEvaluator evaluator;
  SeedProbe* probe = nullptr;
  vekSimpleSplitter splitter;
  std::unique_ptr<vekDataSet> data = evaluate_test::plainDataSet(4);

  // The evaluator owns the probe and the fixture keeps a plain pointer to read its draws. That
  // pointer is good until another validator is set.
  void useProbe(int pairs) {
    probe = new SeedProbe(pairs);
    evaluator.setValidator(probe, new vekSimpleSplitter, true);
  }
};

TEST_F(vekEvaluatorTest, NoPassesWithoutDefaultSeedsCallsNoHook) {
  useProbe(1);
  regenerateSeeds(0);
  // A pass count of 0 means one pass per default seed, and with an empty list that is no pass at
  // all.
  evaluator.run(*data, 0);
  EXPECT_TRUE(evaluator.hooks.empty());
  EXPECT_FALSE(seedsInUse());
  EXPECT_FALSE(evaluator.usesDefaultSeeds());
}

TEST_F(vekEvaluatorTest, RandomSeedsComeFromTheGeneratorItself) {
  useProbe(1);
  crt::srand(42);
  evaluator.run(*data, 3);
  // Pass i's seed is the next draw after pass i - 1 was seeded and probed.
  crt::srand(42);
  std::vector<int> expected;
  // The added 2 gives the smallest possible draw, 0, the seed 2.
  int seed = crt::rand() + 2;
  for (int pass = 0; pass < 3; ++pass) {
    crt::srand(static_cast<unsigned>(seed));
    expected.push_back(crt::rand());
    seed = crt::rand() + 2;
  }
  EXPECT_EQ(probe->firstDraws, expected);
  // Runs with an explicit pass count leave the list unmarked, as they do not read it.
  EXPECT_EQ(evaluator.marked, (std::vector<bool>{false, false, false}));
}

TEST_F(vekEvaluatorTest, DefaultSeedsSeedThePassesInOrder) {
  useProbe(2);
  setDefaultSeeds("< 11 22 33 44 55 >");
  evaluator.run(*data, 0);
  std::vector<int> expected;
  for (int seed : {11, 22, 33, 44, 55}) expected.push_back(firstDrawAfter(seed));
  EXPECT_EQ(probe->firstDraws, expected);
  // Five seeds with two pairs each make ten split hooks, all of them under the mark.
  EXPECT_EQ(evaluator.marked, std::vector<bool>(10, true));
  EXPECT_FALSE(seedsInUse());
  // Inside the hook the count is the number of pairs done before, 0 to 9; after the run it is the
  // total.
  EXPECT_EQ(evaluator.getSplitCount(), 10);
}

TEST_F(vekEvaluatorTest, HooksRunPassByPassAndPairByPair) {
  useProbe(2);
  evaluator.run(*data, 2);
  // The number after # runs on across passes, while the pair index starts again at 0.
  EXPECT_EQ(evaluator.hooks, (std::vector<std::string>{"begin 0", "split 0.0 #0", "split 0.1 #1", "end 0",
                                                         "begin 1", "split 1.0 #2", "split 1.1 #3", "end 1"}));
}

TEST_F(vekEvaluatorTest, AStopSkipsTheRestAndTheInterruptedPassEnd) {
  useProbe(3);
  // With three pairs per pass, count 4 is the second pair of the second pass. That pass loses its
  // third pair and its end hook, and the other three passes do not begin.
  evaluator.stopAtSplitCount = 4;
  evaluator.run(*data, 5);
  EXPECT_TRUE(evaluator.isStopRequested());
  EXPECT_EQ(evaluator.hooks, (std::vector<std::string>{"begin 0", "split 0.0 #0", "split 0.1 #1", "split 0.2 #2",
                                                         "end 0", "begin 1", "split 1.0 #3", "split 1.1 #4"}));
  // The next run starts afresh.
  evaluator.stopAtSplitCount = -1;
  evaluator.hooks.clear();
  // The earlier stop request must not carry over, or this run would end early.
  evaluator.run(*data, 1);
  EXPECT_FALSE(evaluator.isStopRequested());
  EXPECT_EQ(evaluator.hooks.back(), "end 0");
}

TEST_F(vekEvaluatorTest, AFailedRunGivesUpItsMarkOnTheDefaultSeeds) {
  useProbe(2);
  setDefaultSeeds("< 5 6 7 >");
  // With two pairs per pass, count 3 is the second pair of the second pass, so the failure strikes
  // in the middle of the list.
  evaluator.failAtSplitCount = 3;
  EXPECT_THROW(evaluator.run(*data, 0), std::runtime_error);
  EXPECT_EQ(evaluator.marked.back(), true);
  EXPECT_FALSE(seedsInUse());
  // Regenerating is refused while a mark is held, so success here confirms that the mark is gone.
  EXPECT_TRUE(regenerateSeeds(2));
}

TEST_F(vekEvaluatorTest, OnlyRunsOverTheDefaultSeedsMarkThem) {
  useProbe(1);
  setDefaultSeeds("< 5 >");
  evaluator.run(*data, 0);
  evaluator.run(*data, 1);
  EXPECT_EQ(evaluator.marked, (std::vector<bool>{true, false}));
}

TEST_F(vekEvaluatorTest, DeletesOwnedValidatorsOnly) {
  std::vector<std::string> log;
  {
    vekEvaluator owner;
    owner.setValidator(new SeedProbe(1, &log), new LoggingSplitter(&log), true);
    // Setting a new pair deletes the owned one at once, validator before splitter.
    owner.setValidator(new SeedProbe(1, &log), new LoggingSplitter(&log), true);
    EXPECT_EQ(log, (std::vector<std::string>{"delete validator", "delete splitter"}));
    SeedProbe kept(1, &log);
    // Passing false still deletes the owned pair that is being replaced, which brings the log to
    // four entries. The flag applies to the new pair.
    owner.setValidator(&kept, &splitter, false);
    EXPECT_EQ(log.size(), 4u);
    // The kept probe is declared after the evaluator and so is destroyed before it. Detaching it
    // first keeps the evaluator from holding a dangling pointer.
    owner.setValidator(nullptr, nullptr, false);
  }
  EXPECT_EQ(log.size(), 5u);  // the kept probe only
}

TEST_F(vekEvaluatorTest, ARunNeedsAValidatorAndASplitter) {
  EXPECT_THROW(evaluator.run(*data, 1), std::invalid_argument);
  SeedProbe validator(1);
  // A validator alone is not enough: the missing splitter is refused in the same way.
  evaluator.setValidator(&validator, nullptr, false);
  EXPECT_THROW(evaluator.run(*data, 1), std::invalid_argument);
}

}  // namespace
