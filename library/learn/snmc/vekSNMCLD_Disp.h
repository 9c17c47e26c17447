#pragma once
#include "learn/snmc/vekSNMCLD.h"

// Dispersion weighting: a prototype's distances are divided by the spread of its cluster,
// so that a widely spread prototype attracts examples from farther away.
class vekSNMCLD_Disp : public vekSNMCLD {
 public:
  void initPrototype(SNMCPrototype& prototype, const vekKMeansCluster& cluster, bool recompute) const override;
  int getVariant() const override { return 3; }
};
