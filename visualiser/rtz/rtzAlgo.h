#pragma once
#include <ostream>
#include <string>

#include "visualiser/rtz/rtzVectorTS.h"

// A learning algorithm over one kind of learned data: trains it and measures it.
template <class LearnedData>
class rtzAlgo {
 public:
  explicit rtzAlgo(std::string name) : name_(std::move(name)) {}
  virtual ~rtzAlgo() = default;
  virtual std::size_t train(LearnedData& data, const rtzVectorTS& set) = 0;
  // The fraction of the set's items the learned data classifies right.
  virtual double evaluate(LearnedData& data, const rtzVectorTS& set) = 0;
  virtual void write(std::ostream& out) const { out << "RTZ Algorithm\n1\n" << name_ << "\n\n"; }
  const std::string& getName() const { return name_; }

 private:
  std::string name_;
};
