/*
 * Scores a prototype by passing its size, its spread and its metric distance from the example to
 * minimalDelta, so initPrototype must have settled the spread before any search.
 */
#include "learn/snmc/vekSNMCLD_MinDelta.h"

#include "learn/snmc/SNMCVariantFormulas.h"

double vekSNMCLD_MinDelta::boundedDistance(const SNMCPrototype& p, const vekExample& example, double) const {
  return prototypeDistance(p, example);
}

double vekSNMCLD_MinDelta::prototypeDistance(const SNMCPrototype& p, const vekExample& example) const {
  return SNMCFormulas::minimalDelta(p.size, p.spread, getMetric()->distance(p.centreExample(), example));
}

void vekSNMCLD_MinDelta::initPrototype(SNMCPrototype& p, const vekKMeansCluster& cluster, bool recompute) const {
  vekSNMCLD::initPrototype(p, cluster, recompute);
  // Otherwise the spread left by the base call stands.
  if (recompute) p.spread = sumSquaredDistances(cluster.currentMembers(), cluster.getCentre());
}
