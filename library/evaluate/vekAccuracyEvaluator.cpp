/*
 * Trains and tests a list of algorithms on the same splits and gathers their times and accuracies
 * per pass. beginIteration opens a pass for each experiment, runSplit adds one test to it, and
 * endIteration averages the tests and moves the pass into the history, so they must run in that
 * order. The steps find their experiment through current_, which forEachExperiment sets before
 * each visit.
 */
#include "evaluate/vekAccuracyEvaluator.h"

#include <stdexcept>

#include "runtime/TickClock.h"

namespace {
// Clock ticks count as thousandths of a second: 250 ticks give 0.25.
double secondsSince(long start) { return static_cast<double>(crt::clock() - start) * 0.001; }
}  // namespace

ExperimentEntry::ExperimentEntry(vekAlgo* algo, vekLD* ld, std::string entryName, bool owned)
    : algorithm(algo), learned(ld), owns(owned), name(std::move(entryName)) {}

// Without ownership both objects belong to the caller and must outlive their use here.
ExperimentEntry::~ExperimentEntry() {
  if (!owns) return;
  delete learned;
  delete algorithm;
}

vekAccuracyEvaluator::~vekAccuracyEvaluator() { clearExperiments(); }

// Results of an earlier run are dropped first, but the experiments stay registered and run again.
void vekAccuracyEvaluator::run(vekDataSet& data, int passes) {
  clearExperiments();
  vekEvaluator::run(data, passes);
}

void vekAccuracyEvaluator::addExperiment(vekAlgo* algorithm, vekLD* learned, const std::string& name, bool owns) {
  experiments_.push_back(std::make_unique<ExperimentEntry>(algorithm, learned, name, owns));
}

// Only results and the selection go; the entries remain. currentPass points into unfinishedPass,
// so both are reset together.
void vekAccuracyEvaluator::clearExperiments() {
  for (auto& entry : experiments_) {
    entry->history.clear();
    entry->unfinishedPass.reset();
    entry->currentPass = nullptr;
    entry->currentTest.reset();
  }
  current_ = nullptr;
}

// With duplicate names the first one added wins; -1 means none.
int vekAccuracyEvaluator::findExperiment(const std::string& name) const {
  for (std::size_t i = 0; i < experiments_.size(); ++i)
    if (experiments_[i]->name == name) return static_cast<int>(i);
  return -1;
}

void vekAccuracyEvaluator::selectExperiment(int index) {
  if (index < 0 || index >= getExperimentCount())
    throw std::out_of_range("Out of range. No experiment at position " + std::to_string(index));
  current_ = experiments_[static_cast<std::size_t>(index)].get();
}

ExperimentEntry& vekAccuracyEvaluator::current() const {
  if (!current_) throw std::logic_error("No experiment is selected");
  return *current_;
}

// After the loop current_ still points to the last entry, unless the caller resets it.
template <class Visit>
void vekAccuracyEvaluator::forEachExperiment(Visit visit) {
  for (auto& entry : experiments_) {
    current_ = entry.get();
    visit(*entry);
  }
}

void vekAccuracyEvaluator::beginIteration() {
  forEachExperiment([this](ExperimentEntry&) { newExperimentInfo(); });
}

void vekAccuracyEvaluator::newExperimentInfo() {
  ExperimentEntry& entry = current();
  entry.unfinishedPass = std::make_unique<ExperimentInfo>();
  entry.currentPass = entry.unfinishedPass.get();
}

// The test joins the pass only once testOnce returns, so an exception leaves no half-filled test
// among the results.
void vekAccuracyEvaluator::runSplit() {
  forEachExperiment([this](ExperimentEntry& entry) {
    entry.currentTest = std::make_unique<TestInfo>();
    testOnce();
    entry.currentPass->tests.add(std::move(entry.currentTest));
  });
  current_ = nullptr;
}

// Training and testing are timed separately, and the validator is called after both, outside the
// measured times and with the accuracy already set.
void vekAccuracyEvaluator::testOnce() {
  ExperimentEntry& entry = current();
  TestInfo& test = *entry.currentTest;
  vekDataSet& train = getTrainSet();
  vekDataSet& testing = getTestSet();
  const long trainStart = crt::clock();
  entry.algorithm->train(*entry.learned, train);
  test.trainTime = secondsSince(trainStart);
  const long testStart = crt::clock();
  const double accuracy = entry.algorithm->test(*entry.learned, testing);
  test.testTime = secondsSince(testStart);
  test.trainAccuracy = 0.0;
  test.accuracy = accuracy;
  getValidator()->recordResult(test, train, testing, *entry.learned);
}

void vekAccuracyEvaluator::endIteration() {
  forEachExperiment([this](ExperimentEntry& entry) {
    finishExperiment();
    entry.currentPass = nullptr;
  });
}

// The validator decides how accuracies combine, while training accuracy and times are plain means.
// The deviations of the times are discarded. Moving the pass into the history comes last, because
// everything before works on it through the reference.
void vekAccuracyEvaluator::finishExperiment() {
  ExperimentEntry& entry = current();
  ExperimentInfo& pass = *entry.currentPass;
  getValidator()->aggregate(pass.tests, pass.accuracy, pass.accuracyDeviation);
  meanAndDeviation(pass.tests, [](const TestInfo& t) { return t.trainAccuracy; }, pass.trainAccuracy,
                   pass.trainAccuracyDeviation);
  double unused;
  meanAndDeviation(pass.tests, [](const TestInfo& t) { return t.trainTime; }, pass.trainTime, unused);
  meanAndDeviation(pass.tests, [](const TestInfo& t) { return t.testTime; }, pass.testTime, unused);
  entry.history.add(std::move(entry.unfinishedPass));
}
