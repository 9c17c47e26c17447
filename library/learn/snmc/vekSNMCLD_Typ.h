#pragma once
#include "learn/snmc/vekSNMCLD.h"

// Typicality weighting: after the refinement every prototype is weighted by how often it
// erred on the training set, so that prototypes that err often look farther away.
class vekSNMCLD_Typ : public vekSNMCLD {
 public:
  void refine(vekDataSet& set) override;
  int getVariant() const override { return 1; }

  // 0: (right + wrong) / right; 1: (right + wrong + classes) / (right + 1).
  void setFormula(int formula) { formula_ = formula; }
  int getFormula() const { return formula_; }

 private:
  void computeWeights(vekDataSet& set);

  int formula_ = 0;
};
