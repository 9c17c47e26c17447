#include "learn/snmc/vekSNMCLD_Disp.h"

#include "learn/snmc/SNMCVariantFormulas.h"

void vekSNMCLD_Disp::initPrototype(SNMCPrototype& p, const vekKMeansCluster& cluster, bool recompute) const {
  vekSNMCLD::initPrototype(p, cluster, recompute);
  // A class's first prototype is measured afresh around its centre; a trial's prototypes
  // keep the clustering's own sum.
  if (recompute) p.spread = sumSquaredDistances(cluster.currentMembers(), cluster.getCentre());
  p.weight = SNMCFormulas::dispersionWeight(p.spread, p.size, getMetric()->getPower());
}
