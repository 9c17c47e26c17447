#pragma once
#include <atomic>

#include "dataset/vekDataSet.h"
#include "evaluate/vekDefaultSeeds.h"
#include "evaluate/vekSplitter.h"
#include "evaluate/vekValidator.h"

class vekEvaluatorBase {
 public:
  virtual ~vekEvaluatorBase() = default;
};

// Runs evaluation passes: each pass seeds the calling thread's generator, lets the
// validator cut the dataset into training and testing pairs and calls runSplit for each
// pair. Passes are seeded from the default seed list, or from seeds drawn from the
// generator itself, so a pass is reproducible from its seed. Everything runs on the
// calling thread, in order: learners draw from its generator, and results would change if
// passes or splits ran side by side.
class vekEvaluator : public vekEvaluatorBase {
 public:
  vekEvaluator() = default;
  vekEvaluator(const vekEvaluator&) = delete;
  vekEvaluator& operator=(const vekEvaluator&) = delete;
  ~vekEvaluator() override;

  // Deletes the previous validator and splitter when they were owned.
  void setValidator(vekValidator* validator, vekSplitter* splitter, bool owns);
  vekValidator* getValidator() const { return validator_; }
  vekSplitter* getSplitter() const { return splitter_; }

  // passes > 0: that many passes with seeds drawn at random; passes <= 0: one pass per
  // default seed, the list marked as in use until the run ends, however it ends.
  // std::invalid_argument when no validator and splitter are set.
  virtual void run(vekDataSet& data, int passes);

  // Ends the run after the current pair, without the pass's endIteration.
  void stop() { stopRequested_ = true; }
  bool isStopRequested() const { return stopRequested_; }

  int getPassIndex() const { return passIndex_; }
  // The pair's number within its pass, and the number of pairs since the run began.
  int getSplitIndex() const { return splitIndex_; }
  int getSplitCount() const { return splitCount_; }
  vekDataSet& getTrainSet() { return trainSet_; }
  vekDataSet& getTestSet() { return testSet_; }
  bool usesDefaultSeeds() const { return seedsUse_.inUse(); }

 protected:
  virtual void beginIteration() {}
  virtual void endIteration() {}
  virtual void runSplit() {}

 private:
  void deleteOwnedValidator();

  vekSeedsUse seedsUse_;
  int passIndex_ = 0;
  int splitIndex_ = 0;
  int splitCount_ = 0;
  std::atomic<bool> stopRequested_ = false;
  vekDataSet trainSet_;
  vekDataSet testSet_;
  vekValidator* validator_ = nullptr;
  vekSplitter* splitter_ = nullptr;
  bool ownsValidator_ = false;
};
