#pragma once
#include <memory>

#include "evaluate/vekValidator.h"

// One training and testing pair per pass, the testing part a given fraction of the data.
class vekHoldOutValidator : public vekValidator {
 public:
  explicit vekHoldOutValidator(double testingFraction) : fraction_(testingFraction) {}

  void clear() override;
  // "wrong testing percentage" unless 0 < fraction < 1.
  bool init(vekDataSet& data, vekSplitter& splitter) override;
  bool next(vekDataSet& train, vekDataSet& test) override;
  int getIterations(const vekDataSet& data) const override { return 1; }
  // The accuracy of the one test, deviation 0.
  void aggregate(const AccuracyInfoArray& tests, double& mean, double& deviation) const override;

  double getTestingFraction() const { return fraction_; }

 private:
  double fraction_;
  bool done_ = false;
  std::unique_ptr<vekDataSet> trainPart_;
  std::unique_ptr<vekDataSet> testPart_;
};
