#pragma once
#include <memory>
#include <string>
#include <vector>

#include "evaluate/vekAccuracyInfo.h"
#include "evaluate/vekEvaluator.h"
#include "learn/vekAlgo.h"
#include "learn/vekLD.h"

// One algorithm under evaluation with its learned data and its results.
struct ExperimentEntry {
  ExperimentEntry(vekAlgo* algorithm, vekLD* learned, std::string name, bool owns);
  ExperimentEntry(const ExperimentEntry&) = delete;
  ExperimentEntry& operator=(const ExperimentEntry&) = delete;
  // Deletes the learned data and then the algorithm when owned.
  ~ExperimentEntry();

  vekAlgo* algorithm;
  vekLD* learned;
  // The summaries of the finished passes.
  TAccuracyInfoArray<ExperimentInfo> history;
  // The summary of the pass under way; it stays reachable here while it is being
  // finished, after the history has taken it over.
  ExperimentInfo* currentPass = nullptr;
  std::unique_ptr<ExperimentInfo> unfinishedPass;
  // The test under way, until the pass's summary takes it over.
  std::unique_ptr<TestInfo> currentTest;
  bool owns;
  std::string name;
};

// Measures how well one or more algorithms (its experiments) classify a dataset: every
// pair of every pass trains and tests every experiment, timing both steps, keeps one
// record per test, one summary per experiment and pass, and the history of the summaries.
// The hooks are virtual so that a caller can report progress, add values and stop.
class vekAccuracyEvaluator : public vekEvaluator {
 public:
  ~vekAccuracyEvaluator() override;

  // Clears the previous results first.
  void run(vekDataSet& data, int passes) override;

  virtual void addExperiment(vekAlgo* algorithm, vekLD* learned, const std::string& name, bool owns);
  // Deletes every result; no experiment is current afterwards.
  virtual void clearExperiments();

  // Index of the first experiment with exactly that name, -1 if none.
  int findExperiment(const std::string& name) const;
  // std::out_of_range for an index that is no experiment's.
  void selectExperiment(int index);
  int getExperimentCount() const { return static_cast<int>(experiments_.size()); }
  bool hasCurrentExperiment() const { return current_ != nullptr; }

  // The current experiment's parts; std::logic_error when none is current.
  vekAlgo& getCurrentAlgo() const { return *current().algorithm; }
  vekLD& getCurrentLD() const { return *current().learned; }
  const std::string& getCurrentName() const { return current().name; }
  // The test and the pass summary under way (null between them) and the history.
  TestInfo* getCurrentTestInfo() const { return current().currentTest.get(); }
  ExperimentInfo* getCurrentExperiment() const { return current().currentPass; }
  TAccuracyInfoArray<ExperimentInfo>& getCurrentTests() const { return current().history; }

 protected:
  void beginIteration() override;
  void endIteration() override;
  void runSplit() override;

  // Gives the current experiment a new empty pass summary.
  virtual void newExperimentInfo();
  // Aggregates the current pass summary from its tests and appends it to the history.
  virtual void finishExperiment();
  // Trains and tests the current experiment on the working pair into its test under way.
  virtual void testOnce();

 private:
  ExperimentEntry& current() const;
  // Makes each experiment current in turn.
  template <class Visit>
  void forEachExperiment(Visit visit);

  std::vector<std::unique_ptr<ExperimentEntry>> experiments_;
  ExperimentEntry* current_ = nullptr;
};
