#pragma once
#include <memory>

#include "factory/FactoryParams.h"

class vekNBLearnedData;

namespace FactoryParams {

// The one setting of Naive Bayes: the discretizer applied before counting, or none.
class NaiveBayesParaList : public ListOf<NaiveBayesParaList> {
 public:
  NaiveBayesParaList();
  Factory discretization;

  int getCount() const override { return 1; }
  Base* getParam(int i) override { return i == 0 ? &discretization : nullptr; }

  // A Naive Bayes model with the chosen discretizer (if any) as its initial discretization.
  std::unique_ptr<vekNBLearnedData> createLearnedData() const;
};

}  // namespace FactoryParams
