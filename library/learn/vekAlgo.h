#pragma once
#include <iosfwd>
#include <string>

#include "learn/vekLD.h"

// The thin driver the evaluator keeps beside each learned data: it trains a learned data
// on a training set and tests it on a testing set. The base trains by `learn` and tests
// with `classify`; algorithms override what they do differently.
class vekAlgo {
 public:
  explicit vekAlgo(std::string name = std::string()) : name_(std::move(name)) {}
  virtual ~vekAlgo() = default;

  virtual void train(vekLD& learned, vekDataSet& data);
  // Share of the testing examples classified right; a dataset without a class throws
  // "Error: training is set not calibrated"; a dataset without examples gives 0.
  virtual double test(vekLD& learned, vekDataSet& data);
  // "VEK Algorithm: ", the name and two line ends.
  virtual std::ostream& print(std::ostream& out) const;

  const std::string& getName() const { return name_; }

 private:
  std::string name_;
};
