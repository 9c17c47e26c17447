#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "evaluate/vekValidator.h"

// k-fold cross-validation: each fold in turn is the testing set, the others together the
// training set.
class vekCValidator : public vekValidator {
 public:
  explicit vekCValidator(std::uint32_t folds) : folds_(folds) {}

  void clear() override;
  // "Error - not enough folds" below 3 folds; "Error - not enough examples for this number
  // of folds" below 4 examples per fold.
  bool init(vekDataSet& data, vekSplitter& splitter) override;
  bool next(vekDataSet& train, vekDataSet& test) override;
  int getIterations(const vekDataSet& data) const override;
  // Pooled accuracy a over the N testing examples, deviation sqrt(a (1 - a) / N).
  void aggregate(const AccuracyInfoArray& tests, double& mean, double& deviation) const override;

  std::uint32_t getFolds() const { return folds_; }
  const vekDataSet& getFold(std::size_t i) const { return *parts_.at(i); }

 private:
  std::uint32_t folds_;
  std::size_t nextFold_ = 0;
  std::vector<std::unique_ptr<vekDataSet>> parts_;
};
