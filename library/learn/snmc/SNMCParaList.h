#pragma once
#include <memory>

#include "factory/FactoryParams.h"

class vekSNMCLD;

namespace FactoryParams {

// The parameters of the SNMC learner and of the variants' lists, which add theirs after
// these five. createLearnedData makes the configured learned data.
class SNMCParaList : public List {
 public:
  // allowNoDiscretization: "Initial discretization" may be None (its default); otherwise it
  // starts at the group's first discretizer.
  explicit SNMCParaList(bool allowNoDiscretization = true);

  Factory noiseReducer;
  Number<bool> noiseBefore{"Reduce noise before discretizadion", "Reduce noise before discretizadion", false, true,
                           true};
  Factory discretization;
  Factory metric;
  Number<int> kMeansIterations{"KMeans iterations (0 = SNM)", "KMeans iterations", 0, 50, 5};

  int getCount() const override { return 5; }
  Base* getParam(int i) override {
    return pick(i, {&noiseReducer, &noiseBefore, &discretization, &metric, &kMeansIterations});
  }
  std::unique_ptr<List> clone() const override { return std::make_unique<SNMCParaList>(*this); }

  virtual std::unique_ptr<vekSNMCLD> createLearnedData() const;
  // Gives the learned data the chosen creators (it owns them) and options.
  void configureLearnedData(vekSNMCLD& learned) const;
};

}  // namespace FactoryParams
