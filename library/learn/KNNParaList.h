#pragma once
#include <memory>

#include "distance/vekMetric.h"
#include "factory/FactoryParams.h"

class vekKNNLD;

namespace FactoryParams {

// The settings of the kNN learner, shared by the kNN noise detectors (which ignore the
// initial discretization).
class KNNParaList : public ListOf<KNNParaList> {
 public:
  KNNParaList();
  Factory discretization;
  Factory metric;
  Number<bool> ignoreMissing{"Ignore Missing", "Ignore Missing", false, true, false};
  Number<int> k{"k", "k", 1, 50, 1};

  int getCount() const override { return 4; }
  // Any index past 2 gives "k".
  Base* getParam(int i) override;

  // The metric creator of the "metric" choice; null when it makes none.
  std::unique_ptr<vekMetric::Creator> createMetricCreator() const;
  // A kNN model with the chosen metric, k and ignore-missing setting, and the chosen
  // discretizer (if any) as its initial discretization.
  std::unique_ptr<vekKNNLD> createLearnedData() const;
};

}  // namespace FactoryParams
