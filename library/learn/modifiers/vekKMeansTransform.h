#pragma once
#include <memory>

#include "distance/vekMetric.h"
#include "factory/FactoryParams.h"
#include "learn/vekCreatorHolder.h"
#include "learn/vekKMeansUtility.h"
#include "transform/vekDSModifier.h"

namespace FactoryParams {

// The settings of the k-means cluster feature: the metric and k.
class KMeansList : public ListOf<KMeansList> {
 public:
  KMeansList();
  Factory metric;
  Number<int> k{"k", "The K parameter for kMeans", 2, 32767, 10};
  int getCount() const override { return 2; }
  // Index 0 is "Metric"; every other index gives "k".
  Base* getParam(int i) override { return i == 0 ? static_cast<Base*>(&metric) : &k; }
};

}  // namespace FactoryParams

// Gives a dataset a nominal feature "Cluster" naming each example's nearest k-means cluster
// ("cluster0", "cluster1", ...) and makes it the class.
class vekKMeansTransform : public vekDSModifier {
 public:
  class Creator;
  class Factory;
  using MetricHolder = vekCreatorHolder<vekMetric::Creator, vekMetric>;

  // Keeps a copy of the metric creator (without one nothing is clustered).
  vekKMeansTransform(const vekMetric::Creator* metric, int k);
  vekKMeansTransform(const vekKMeansTransform&) = delete;
  vekKMeansTransform& operator=(const vekKMeansTransform&) = delete;

  void reset() override { clustering_.reset(); }
  // A new metric trained on the dataset, then k-means over all its examples (measured on
  // the library's threads).
  void train(vekDataSet& data) override;
  // Adds the cluster feature as the class; nothing when there are no clusters.
  void modify(vekDataSet& data) override;
  // A new untrained transform with a copy of the metric creator and the same k.
  std::unique_ptr<vekDSModifier> clone() const override;
  const FactoryBase& getFactory() const override;

  int getK() const { return k_; }
  const vekMetric::Creator* getMetricCreator() const { return metric_.getCreator(); }
  const vekKMeansUtility* getClustering() const { return clustering_.get(); }

 private:
  MetricHolder metric_;
  int k_;
  std::unique_ptr<vekKMeansUtility> clustering_;
};

// The metric creator (owned) and k.
class vekKMeansTransform::Creator : public vekDSModifier::Creator {
 public:
  Creator(std::unique_ptr<vekMetric::Creator> metric, int k) : metric_(std::move(metric)), k_(k) {}
  Creator(const Creator& other) : metric_(other.metric_ ? other.metric_->duplicate() : nullptr), k_(other.k_) {}
  Creator& operator=(const Creator&) = delete;

  const FactoryBase& getFactory() const override;
  std::unique_ptr<vekDSModifier::Creator> duplicate() const override { return std::make_unique<Creator>(*this); }
  std::unique_ptr<vekDSModifier> create() const override { return createTransform(); }
  // The same, typed as the k-means transform.
  std::unique_ptr<vekKMeansTransform> createTransform() const;

  const vekMetric::Creator* getMetricCreator() const { return metric_.get(); }
  int getK() const { return k_; }

 private:
  std::unique_ptr<vekMetric::Creator> metric_;
  int k_;
};

// "KMeans clusterizator" / "OMK" below "Data Set Modifier".
class vekKMeansTransform::Factory : public FactoryBase {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();
  bool isAbstract() const override { return false; }
  std::unique_ptr<FactoryParams::List> createParams(const FactoryParams::List& list) const override;
  std::unique_ptr<FactoryParams::List> createDefaultParams() const override;
  // A list that is not a KMeansList throws std::invalid_argument.
  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const override;
};
