/*
 * Deals the dataset into folds once per pass, then builds each pair by copying one fold for
 * testing and joining the others for training. init has to run before next, which moves a counter
 * through the folds until each has been tested.
 */
#include "evaluate/vekCValidator.h"

#include <cmath>
#include <stdexcept>

void vekCValidator::clear() { parts_.clear(); }

bool vekCValidator::init(vekDataSet& data, vekSplitter& splitter) {
  if (folds_ < 3) throw std::invalid_argument("Error - not enough folds");
  // The product is computed as unsigned long long, so a huge fold count cannot wrap; 10 folds need
  // 40 examples.
  if (data.getItemCount() < 4ull * folds_)
    throw std::invalid_argument("Error - not enough examples for this number of folds");
  clear();
  nextFold_ = 0;
  std::vector<vekDataSet*> targets;
  for (std::uint32_t i = 0; i < folds_; ++i) {
    parts_.emplace_back(data.copyStructure());
    targets.push_back(parts_.back().get());
  }
  splitter.split(data, targets, std::vector<double>(folds_, 1.0 / folds_));
  return true;
}

bool vekCValidator::next(vekDataSet& train, vekDataSet& test) {
  if (nextFold_ >= parts_.size()) return false;
  parts_.front()->copyStructure(&train);
  parts_[nextFold_]->clone(&test);
  for (std::size_t i = 0; i < parts_.size(); ++i)
    if (i != nextFold_) train.appendItems(*parts_[i]);
  ++nextFold_;
  return true;
}

int vekCValidator::getIterations(const vekDataSet&) const { return static_cast<int>(folds_); }

void vekCValidator::aggregate(const AccuracyInfoArray& tests, double& mean, double& deviation) const {
  double examples;
  mean = pooledAccuracy(tests, examples);
  // Accuracy 0.8 over 100 examples gives sqrt(0.16 / 100) = 0.04.
  deviation = examples > 0 ? std::sqrt(mean * (1.0 - mean) / examples) : 0.0;
}
