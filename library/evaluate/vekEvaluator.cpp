#include "evaluate/vekEvaluator.h"

#include <stdexcept>

#include "runtime/CrtRandom.h"

namespace {
// Gives the evaluator's mark on the default seed list up when a run ends, also by an
// exception, so that the list can be regenerated again.
class ReleaseOnExit {
 public:
  explicit ReleaseOnExit(vekSeedsUse& use) : use_(use) {}
  ~ReleaseOnExit() { use_.release(); }
  ReleaseOnExit(const ReleaseOnExit&) = delete;
  ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

 private:
  vekSeedsUse& use_;
};
}  // namespace

vekEvaluator::~vekEvaluator() { deleteOwnedValidator(); }

void vekEvaluator::deleteOwnedValidator() {
  if (!ownsValidator_) return;
  delete validator_;
  delete splitter_;
}

void vekEvaluator::setValidator(vekValidator* validator, vekSplitter* splitter, bool owns) {
  deleteOwnedValidator();
  validator_ = validator;
  splitter_ = splitter;
  ownsValidator_ = owns;
}

void vekEvaluator::run(vekDataSet& data, int passes) {
  if (!validator_ || !splitter_) throw std::invalid_argument("The evaluation has no validator or splitter");
  stopRequested_ = false;
  ReleaseOnExit release(seedsUse_);
  const bool defaultSeeds = passes <= 0;
  if (defaultSeeds) {
    seedsUse_.acquire();
    passes = getDefaultSeedCount();
  }
  splitCount_ = 0;
  for (passIndex_ = 0; passIndex_ < passes; ++passIndex_) {
    beginIteration();
    if (stopRequested_) return;
    const int seed = defaultSeeds ? getDefaultSeed(passIndex_) : crt::rand() + 2;
    crt::srand(static_cast<unsigned>(seed));
    // A validator with no pair to give (leave-one-out over no examples) would leave a pass
    // whose figures measure nothing.
    if (!validator_->init(data, *splitter_))
      throw std::invalid_argument("Error - the dataset has no examples to evaluate");
    for (splitIndex_ = 0; validator_->next(trainSet_, testSet_); ++splitIndex_, ++splitCount_) {
      runSplit();
      if (stopRequested_) return;
    }
    endIteration();
  }
}
