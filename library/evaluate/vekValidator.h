#pragma once
#include "dataset/vekDataSet.h"
#include "evaluate/vekAccuracyInfo.h"
#include "evaluate/vekSplitter.h"
#include "learn/vekLD.h"

// The training and testing pairs of one evaluation pass and how the pass's tests fold into
// one accuracy and deviation. A validator is reused pass after pass: init starts a pass and
// discards what the previous one made. Bad set-ups throw std::invalid_argument from init.
class vekValidator {
 public:
  virtual ~vekValidator() = default;
  // Frees the datasets the validator made.
  virtual void clear() = 0;
  virtual bool init(vekDataSet& data, vekSplitter& splitter) = 0;
  // Fills the next pair; false when the pass has no more.
  virtual bool next(vekDataSet& train, vekDataSet& test) = 0;
  // Pairs per pass on the dataset.
  virtual int getIterations(const vekDataSet& data) const = 0;
  // Stores the sizes and, when the record has no accuracy yet, the model's accuracy on
  // the testing set.
  virtual void recordResult(AccuracyInfo& record, const vekDataSet& train, vekDataSet& test, vekLD& learned);
  virtual void aggregate(const AccuracyInfoArray& tests, double& mean, double& deviation) const = 0;

 protected:
  // The accuracy of all testing examples together (each test weighed by its testing size,
  // 0 without any) and their number.
  static double pooledAccuracy(const AccuracyInfoArray& tests, double& examples);
};
