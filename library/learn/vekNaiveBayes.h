#pragma once
#include "learn/vekAlgo.h"

// The Naive Bayes algorithm ("Naive Bayes"): refuses a training set without a class before
// learning anything.
class vekNaiveBayes : public vekAlgo {
 public:
  vekNaiveBayes() : vekAlgo("Naive Bayes") {}
  void train(vekLD& learned, vekDataSet& data) override;
};
