/*
 * Each init cuts the dataset into two parts, the first next after it hands them out, and aggregate
 * reports that single test's accuracy.
 */
#include "evaluate/vekHoldOutValidator.h"

#include <stdexcept>

void vekHoldOutValidator::clear() {
  trainPart_.reset();
  testPart_.reset();
}

bool vekHoldOutValidator::init(vekDataSet& data, vekSplitter& splitter) {
  // The negated form refuses a NaN fraction too.
  if (!(fraction_ > 0.0 && fraction_ < 1.0)) throw std::invalid_argument("wrong testing percentage");
  clear();
  done_ = false;
  trainPart_.reset(data.copyStructure());
  testPart_.reset(data.copyStructure());
  // Under vekSimpleSplitter, 10 examples at fraction 0.3 give 7 and 3, while 4 at 0.1 give 4 and
  // 0.
  splitter.split(data, {trainPart_.get(), testPart_.get()}, {1.0 - fraction_, fraction_});
  // A testing part the fraction leaves empty would give the pass an accuracy nothing was
  // measured for.
  if (testPart_->getItemCount() == 0) {
    // done_ is already false, so only the null parts make a later next return false.
    clear();
    throw std::invalid_argument("Error - not enough examples for this testing percentage");
  }
  return true;
}

bool vekHoldOutValidator::next(vekDataSet& train, vekDataSet& test) {
  if (done_ || !trainPart_) return false;
  trainPart_->clone(&train);
  testPart_->clone(&test);
  done_ = true;
  return true;
}

void vekHoldOutValidator::aggregate(const AccuracyInfoArray& tests, double& mean, double& deviation) const {
  mean = tests.empty() ? 0.0 : tests.at(0).accuracy;
  deviation = 0.0;
}
