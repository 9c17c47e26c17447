#pragma once
#include <vector>

#include "dataset/vekDataSet.h"

// Shares of n examples for parts of the given proportions, rounded so that an exact half
// rounds down; proportions summing to 1 place all n. Returns the total given out.
int apportion(int n, const std::vector<double>& proportions, std::vector<int>& counts);
// The part a position in 0..total-1 falls into when the parts are laid end to end.
int bucketOf(const std::vector<int>& counts, int position);

// Cuts a dataset at random into parts of given proportions. Examples are appended to the
// targets (sharing their bodies with the source); the source and the targets' earlier
// examples stay. A target may be null: its share is drawn and then dropped. All draws come
// from the calling thread's generator.
class vekSplitter {
 public:
  virtual ~vekSplitter() = default;
  virtual bool split(vekDataSet& source, const std::vector<vekDataSet*>& targets,
                     const std::vector<double>& proportions) = 0;
  // The target gets the proportion's share; the rest goes nowhere.
  virtual bool splitInTwo(vekDataSet& source, vekDataSet* target, double proportion);
};

// Selection sampling over the whole dataset: every example has the same chance of each part.
class vekSimpleSplitter : public vekSplitter {
 public:
  bool split(vekDataSet& source, const std::vector<vekDataSet*>& targets,
             const std::vector<double>& proportions) override;
};

// Selection sampling within each class, so that every part keeps the class proportions.
// std::invalid_argument "DS is not calibrated" for a source without a class.
class vekStratifiedSplitter : public vekSplitter {
 public:
  bool split(vekDataSet& source, const std::vector<vekDataSet*>& targets,
             const std::vector<double>& proportions) override;
};
