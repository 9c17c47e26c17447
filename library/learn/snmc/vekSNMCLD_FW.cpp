/*
 * Measures prototypes with a separate weight for each feature, taken from how far the cluster's
 * members lie from the centre in it. newPrototype makes room for the records, initPrototype fills
 * them for the metric's columns through shapeFeature, and prototypeDistance reads them back in the
 * search. The metric must be trained before that, and the settings made, since a later change of
 * the radius options does not reshape existing records.
 */
#include "learn/snmc/vekSNMCLD_FW.h"

#include <cmath>

#include "learn/snmc/SNMCVariantFormulas.h"

double vekSNMCLD_FW::boundedDistance(const SNMCPrototype& p, const vekExample& example, double) const {
  return prototypeDistance(p, example);
}

double vekSNMCLD_FW::prototypeDistance(const SNMCPrototype& p, const vekExample& example) const {
  const vekMetric& metric = *getMetric();
  const double power = metric.getPower();
  const vekSample& centre = p.getCentre();
  double sum = 0.0;
  for (const vekMetricColumn& column : metric.getColumns()) {
    const auto f = static_cast<std::size_t>(column.feature);
    const double d = featureDistance(centre[f], p.features[f], *column.distance, example.sample[f]);
    // The column's weight is raised together with the distance: a distance of 3 with weight 2 and
    // power 2 adds 36, not 18.
    sum += std::pow(d * column.weight, power);
  }
  return std::pow(sum, 1.0 / power);
}

double vekSNMCLD_FW::featureDistance(double centre, const SNMCFeatureRecord& record, const vekDistance& distance,
                                     double value) const {
  if (!hypercubes_) return distance.distance(centre, value) * record.weight;
  // Without accepted codes the feature is treated as an interval around the centre.
  if (record.acceptedCodes.empty()) return SNMCFormulas::outsideBox(distance.distance(centre, value), record.weight);
  // The nearest accepted code, each distance cut to a whole number as the original
  // measure does.
  double best = 0.0;
  bool first = true;
  for (double code : record.acceptedCodes) {
    const double d = std::trunc(distance.distance(code, value));
    if (first || d < best) best = d;
    first = false;
    // Nothing nearer can follow. Code distances of 1.7 and 0.6 are cut to 1 and 0, and the second
    // ends the loop.
    if (best == 0.0) break;
  }
  return best;
}

std::unique_ptr<SNMCPrototype> vekSNMCLD_FW::newPrototype(double label) const {
  std::unique_ptr<SNMCPrototype> p = vekSNMCLD::newPrototype(label);
  // One record per centre value, because records are indexed by feature and not by metric column.
  p->features.assign(p->getCentre().size(), SNMCFeatureRecord{});
  return p;
}

void vekSNMCLD_FW::initPrototype(SNMCPrototype& p, const vekKMeansCluster& cluster, bool recompute) const {
  vekSNMCLD::initPrototype(p, cluster, recompute);
  for (const vekMetricColumn& column : getMetric()->getColumns())
    shapeFeature(p.features[static_cast<std::size_t>(column.feature)], column, cluster);
}

void vekSNMCLD_FW::shapeFeature(SNMCFeatureRecord& record, const vekMetricColumn& column,
                                const vekKMeansCluster& cluster) const {
  const auto f = static_cast<std::size_t>(column.feature);
  const double centre = cluster.getCentre().sample[f];
  const vekDistance& distance = *column.distance;
  std::vector<double> memberDistances;
  memberDistances.reserve(cluster.currentMembers().size());
  for (const vekExample* member : cluster.currentMembers())
    memberDistances.push_back(distance.distance(centre, member->sample[f]));
  const double radius = SNMCFormulas::featureRadius(modification_, radiusExtension_, memberDistances);
  // A radius of 4 gives the weight 0.25, so outside hypercube mode a distance of 2 counts as 0.5.
  record.weight = 1.0 / radius;
  if (!hypercubes_) {
    record.acceptedCodes.clear();
    return;
  }
  const vekFeatureAttr& feature = *getTransformedStructure()->getFeatures().getFeature(column.feature);
  if (!feature.isNominal()) return;
  record.acceptedCodes.clear();
  // With a radius of 1.5, codes at distances 0, 1 and 2 from the centre leave the first two
  // accepted.
  for (int code = 0; code < feature.getCodeCount(); ++code)
    if (distance.distance(code, centre) <= radius) record.acceptedCodes.push_back(code);
}

// An index outside the records, a negative one included, throws std::out_of_range.
const SNMCFeatureRecord& vekSNMCLD_FW::getFeatureWeight(const SNMCPrototype& p, vekFeatureIndex feature) const {
  return p.features.at(static_cast<std::size_t>(feature));
}
