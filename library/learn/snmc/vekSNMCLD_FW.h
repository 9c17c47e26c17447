#pragma once
#include "learn/snmc/vekSNMCLD.h"

// Feature weighting: every prototype weighs each feature by the inverse of its cluster's
// radius in that feature; as hypercubes, prototypes also count an example inside their box
// (or holding one of their accepted codes) as at distance 0 in that feature. The bound is
// not used.
class vekSNMCLD_FW : public vekSNMCLD {
 public:
  double boundedDistance(const SNMCPrototype& prototype, const vekExample& example, double bound) const override;
  double prototypeDistance(const SNMCPrototype& prototype, const vekExample& example) const override;
  std::unique_ptr<SNMCPrototype> newPrototype(double label) const override;
  void initPrototype(SNMCPrototype& prototype, const vekKMeansCluster& cluster, bool recompute) const override;
  int getVariant() const override { return 2; }

  // The prototype's record of the feature.
  const SNMCFeatureRecord& getFeatureWeight(const SNMCPrototype& prototype, vekFeatureIndex feature) const;

  void setRadiusExtension(double extension) { radiusExtension_ = extension; }
  double getRadiusExtension() const { return radiusExtension_; }
  // 0: the radius is the members' root mean square distance; 1: their largest distance.
  void setModification(int modification) { modification_ = modification; }
  int getModification() const { return modification_; }
  void setHypercubes(bool hypercubes) { hypercubes_ = hypercubes; }
  bool isHypercubes() const { return hypercubes_; }

 private:
  double featureDistance(double centre, const SNMCFeatureRecord& record, const vekDistance& distance,
                         double value) const;
  void shapeFeature(SNMCFeatureRecord& record, const vekMetricColumn& column, const vekKMeansCluster& cluster) const;

  double radiusExtension_ = 1.0;
  int modification_ = 0;
  bool hypercubes_ = false;
};
