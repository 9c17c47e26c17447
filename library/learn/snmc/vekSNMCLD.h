#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "distance/vekMetric.h"
#include "learn/snmc/SNMCClassTable.h"
#include "learn/snmc/SNMCPrototypeStore.h"
#include "learn/snmc/SNMCTrialCache.h"
#include "learn/vekCreatorHolder.h"
#include "learn/vekKMeansUtility.h"
#include "learn/vekLD.h"
#include "transform/vekDSNoiseDetector.h"
#include "transform/vekTransform.h"

// Right and wrong wins of one prototype on a dataset, beside its training size.
struct SNMCPrototypeCounter {
  int size = 0;
  int right = 0;
  int wrong = 0;
};
using SNMCPrototypeCounters = std::vector<SNMCPrototypeCounter>;

// The outcome of a nearest-prototype search: the label (missing when no prototype
// qualified), the prototype and the distance it won with (0 without one).
struct SNMCNearest {
  double label = getMissingValue();
  const SNMCPrototype* prototype = nullptr;
  double distance = 0.0;
};

// The nearest-prototype classifier. Every class of the training set is described by one or
// more prototypes, centres of k-means clusters of its examples; an example gets the class of
// its nearest prototype. Learning starts from one prototype per class and, pass after pass,
// tries one more prototype per class, keeping a class's new set only when more training
// examples come out right. The training set may first be cleaned by a noise reducer and
// discretized. Variants override the six hooks after the vekLD operations.
class vekWorkTeam;

class vekSNMCLD : public vekLD {
 public:
  using MetricHolder = vekCreatorHolder<vekMetric::Creator, vekMetric>;
  using TransformHolder = vekCreatorHolder<TransformUtils::Creator, vekTransform>;
  using NoiseHolder = vekCreatorHolder<vekDSModifier::Creator, vekDSNoiseDetector>;

  vekSNMCLD();
  vekSNMCLD(const vekSNMCLD&) = delete;
  vekSNMCLD& operator=(const vekSNMCLD&) = delete;
  ~vekSNMCLD() override;

  // Throws std::runtime_error for a dataset without a class or a model without a metric;
  // the noise reducer's, the discretizer's and the metric's errors pass out unchanged.
  void learn(vekDataSet& data) override;
  double classify(const vekSample& example) override;
  bool isCompatible(const vekDataSet& data) const override;

  // The six hooks of the variants.
  // A distance that may stop growing once it exceeds the bound: then it only tells that
  // the prototype is farther than the bound. It must never exceed the full distance (the
  // search rejects by it and decides by the full one).
  virtual double boundedDistance(const SNMCPrototype& prototype, const vekExample& example, double bound) const;
  virtual double prototypeDistance(const SNMCPrototype& prototype, const vekExample& example) const;
  virtual void refine(vekDataSet& set);
  virtual std::unique_ptr<SNMCPrototype> newPrototype(double label) const;
  virtual void initPrototype(SNMCPrototype& prototype, const vekKMeansCluster& cluster, bool recompute) const;
  virtual void prototypesChanged() {}

  // 0 for the default form, 1 to 4 for the typicality, feature-weighting, dispersion and
  // minimal-delta variants; the stored form keeps only the default one.
  virtual int getVariant() const { return 0; }

  // The nearest prototype; the example goes through the initial discretization first
  // unless noTransform is set (it is already in the transformed schema).
  SNMCNearest findNearestPrototype(const vekExample& example, bool noTransform) const;
  // The same among the prototypes of one label (all of them without a label).
  SNMCNearest findNearestPrototypeOfClass(const vekExample& example, std::optional<double> label,
                                          bool noTransform) const;
  // Examples of a transformed dataset whose nearest prototype has their label.
  int countCorrect(const vekDataSet& set) const;
  // Tries k prototypes for the label from a k-means run over the group; keeps them when
  // more examples come out right (or when forced). True when kept.
  bool tryMorePrototypes(vekDataSet& set, int k, double label, const std::vector<vekExample>& group, bool force);
  // Sum of the squared metric distances from the members to the centre.
  double sumSquaredDistances(const vekKMeansCluster::Members& members, const vekExample& centre) const;

  void numberPrototypes();
  void resetPrototypeCounters(SNMCPrototypeCounters& counters) const;
  void countPrototypeHits(const vekDataSet& set, SNMCPrototypeCounters& counters, bool noTransform) const;
  void buildClassTable(vekDataSet& set, const SNMCPrototypeCounters& counters, SNMCClassTable& table) const;

  // Prototype queries.
  void getPrototypes(std::vector<const SNMCPrototype*>& prototypes) const;
  void getClassPrototypes(double label, std::vector<const SNMCPrototype*>& prototypes) const;
  int getPrototypeCount() const { return static_cast<int>(store_.size()); }
  // One example of weight 1.0 per prototype, in the transformed schema, not sharing centres.
  void prototypesToDataSet(vekDataSet& data) const;
  // Features (visible in the transformed schema) on which every prototype agrees.
  void getObsoleteFeatures(std::vector<const vekFeatureAttr*>& features) const;
  int countObsoleteFeatures() const;
  bool isObsoleteFeature(const vekFeatureAttr& feature) const;
  int getFeatureCount() const;
  vekFeatureIndex getLabelIndex() const;

  // Configuration; adopt* take ownership, setMetricCreator keeps a copy.
  void adoptMetricCreator(std::unique_ptr<vekMetric::Creator> creator);
  void adoptTransformCreator(std::unique_ptr<TransformUtils::Creator> creator);
  void adoptNoiseCreator(std::unique_ptr<vekDSModifier::Creator> creator);
  void setMetricCreator(const vekMetric::Creator* creator);
  void setKMeansIterations(int iterations) { kMeansIterations_ = iterations; }
  int getKMeansIterations() const { return kMeansIterations_; }
  void setNoiseBeforeDiscretization(bool before) { noiseBeforeDiscretization_ = before; }
  bool isNoiseBeforeDiscretization() const { return noiseBeforeDiscretization_; }
  // Learning remembers, during one class's trials, every example's nearest prototype among
  // the other classes (on by default; the results are the same either way).
  void setTrialCacheEnabled(bool enabled) { trialCacheEnabled_ = enabled; }
  bool isTrialCacheEnabled() const { return trialCacheEnabled_; }
  // The k-means runs measure every centre one after another rather than side by side (for
  // comparison; the model is the same either way).
  void setPlainSearch(bool plain) { plainSearch_ = plain; }

  const SNMCPrototypeStore& getStore() const { return store_; }
  const SNMCPrototypeCounters& getPrototypeCounters() const { return counters_; }
  const SNMCClassTable& getClassTable() const { return classTable_; }
  int getCorrectCount() const { return correctCount_; }
  const vekDataSet* getTrainingStructure() const { return trainingStructure_.get(); }
  const vekDataSet* getTransformedStructure() const { return transformedStructure_.get(); }
  const MetricHolder& getMetricHolder() const { return metric_; }
  const TransformHolder& getTransformHolder() const { return transform_; }
  const NoiseHolder& getNoiseHolder() const { return noise_; }
  // The trained metric (null before learning or reading).
  const vekMetric* getMetric() const { return metric_.getProduct(); }

 protected:
  SNMCPrototypeStore& store() { return store_; }
  SNMCPrototypeCounters& counters() { return counters_; }

 private:
  friend class SNMCLDStreamIO;

  void clearModel();
  void reduceNoise(vekDataSet& set);
  void discretize(vekDataSet& set);
  void makeInitialPrototypes(vekDataSet& set);
  void addClusterPrototypes(const vekKMeansUtility& clusters, double label, bool recompute);
  // The example in the transformed schema: itself, or a transformed copy kept in `copy`.
  const vekExample& transformed(const vekExample& example, bool noTransform, vekExample& copy) const;
  // Offers the prototypes [first, last) to the running choice for the example.
  void offer(SNMCPrototypeStore::const_iterator first, SNMCPrototypeStore::const_iterator last,
             const vekExample& example, SNMCChoice& choice) const;
  SNMCChoice nearestAmong(SNMCPrototypeStore::const_iterator first, SNMCPrototypeStore::const_iterator last,
                          const vekExample& example) const;
  void fillTrialCache(const vekDataSet& set, double label);
  int countCorrectWithCache(const vekDataSet& set, double label) const;

  int correctCount_ = 0;
  SNMCPrototypeStore store_;
  std::unique_ptr<vekDataSet> trainingStructure_;
  std::unique_ptr<vekDataSet> transformedStructure_;
  MetricHolder metric_;
  TransformHolder transform_;
  NoiseHolder noise_;
  int kMeansIterations_ = 5;
  bool noiseBeforeDiscretization_ = true;
  SNMCPrototypeCounters counters_;
  SNMCClassTable classTable_;
  bool trialCacheEnabled_ = true;
  bool plainSearch_ = false;
  SNMCTrialCache trialCache_;
  // The threads that classify the work set while learning; none otherwise.
  std::unique_ptr<vekWorkTeam> team_;
};
