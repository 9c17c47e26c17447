#pragma once
#include <memory>

#include "evaluate/vekValidator.h"

// Leave-one-out: each example in turn is the testing set, all others the training set.
class vekOneOutValidator : public vekValidator {
 public:
  void clear() override;
  // The splitter is not used; false when the dataset has no examples.
  bool init(vekDataSet& data, vekSplitter& splitter) override;
  bool next(vekDataSet& train, vekDataSet& test) override;
  int getIterations(const vekDataSet& data) const override { return static_cast<int>(data.getItemCount()); }
  // Pooled accuracy a, deviation a (1 - a).
  void aggregate(const AccuracyInfoArray& tests, double& mean, double& deviation) const override;

 private:
  std::unique_ptr<vekDataSet> copy_;
  std::size_t cursor_ = 0;
};
