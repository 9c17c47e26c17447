/*
 * Walks a cursor over its own copy of the dataset, so n examples give n pairs; next returns false
 * before init and after the last example.
 */
#include "evaluate/vekOneOutValidator.h"

void vekOneOutValidator::clear() { copy_.reset(); }

bool vekOneOutValidator::init(vekDataSet& data, vekSplitter&) {
  clear();
  copy_.reset(data.clone());
  cursor_ = 0;
  return copy_->getItemCount() > 0;
}

bool vekOneOutValidator::next(vekDataSet& train, vekDataSet& test) {
  if (!copy_ || cursor_ >= copy_->getItemCount()) return false;
  copy_->copyStructure(&train);
  copy_->copyStructure(&test);
  for (std::size_t i = 0; i < copy_->getItemCount(); ++i)
    (i == cursor_ ? test : train).addItem(copy_->getItem(i));
  ++cursor_;
  return true;
}

void vekOneOutValidator::aggregate(const AccuracyInfoArray& tests, double& mean, double& deviation) const {
  double examples;
  mean = pooledAccuracy(tests, examples);
  // With 9 of 10 examples right, the mean is 0.9 and the deviation 0.09.
  deviation = mean * (1.0 - mean);
}
