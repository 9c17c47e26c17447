#pragma once
#include <vector>

#include "modifier/TransformUtils.h"

// The per-feature transform modifier: one trained column transform, made by its column
// creator, for every feature of the dataset that the creator can apply to (hidden features
// and the class included), in feature order; modify transforms each of those columns.
// This is how a learner holds its initial discretization and stores it.
class vekTransform : public vekDSModifier {
 public:
  using Transforms = std::vector<std::unique_ptr<vekFeatTransform>>;

  explicit vekTransform(const TransformUtils::Creator& creator) : creator_(creator) {}
  vekTransform(const vekTransform& other);
  vekTransform& operator=(const vekTransform&) = delete;

  void reset() override { transforms_.clear(); }
  void train(vekDataSet& data) override;
  void modify(vekDataSet& data) override;
  std::unique_ptr<vekDSModifier> clone() const override { return std::make_unique<vekTransform>(*this); }
  const FactoryBase& getFactory() const override { return TransformUtils::Factory::instance(); }

  // Single examples, for learned data: a new sample with a private copy of the example's
  // values, each column transform applied to its own column in list order.
  vekSample transformedCopy(const vekSample& example) const;
  // The same into the target, which gets a body of its own.
  void copyAndTransform(const vekSample& example, vekSample& target) const;
  // The value as the column transform keyed by the feature maps it; unchanged without one.
  double transformValue(vekFeatureIndex feature, double value) const;

  const TransformUtils::Creator& getCreator() const { return creator_; }
  const Transforms& getTransforms() const { return transforms_; }
  void appendTransform(std::unique_ptr<vekFeatTransform> transform) { transforms_.push_back(std::move(transform)); }

 private:
  TransformUtils::Creator creator_;
  Transforms transforms_;
};
