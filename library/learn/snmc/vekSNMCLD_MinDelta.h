#pragma once
#include "learn/snmc/vekSNMCLD.h"

// Minimal dispersion growth: an example belongs to the prototype whose mean squared spread
// would grow least if the example joined its cluster. The bound is not used.
class vekSNMCLD_MinDelta : public vekSNMCLD {
 public:
  double boundedDistance(const SNMCPrototype& prototype, const vekExample& example, double bound) const override;
  double prototypeDistance(const SNMCPrototype& prototype, const vekExample& example) const override;
  void initPrototype(SNMCPrototype& prototype, const vekKMeansCluster& cluster, bool recompute) const override;
  int getVariant() const override { return 4; }
};
