#pragma once
#include <vector>

#include "transform/TransformUtils.h"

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

  // One example through every column transform, in list order: a new sample with a private
  // copy of the example's values (the example is untouched), or the given target.
  vekSample transformedCopy(const vekSample& example) const;
  void copyAndTransform(const vekSample& example, vekSample& target) const;
  // The value transformed by the column transform of that feature; unchanged when none.
  double transformValue(vekFeatureIndex feature, double value) const;

  const TransformUtils::Creator& getCreator() const { return creator_; }
  const Transforms& getTransforms() const { return transforms_; }
  void appendTransform(std::unique_ptr<vekFeatTransform> transform) { transforms_.push_back(std::move(transform)); }

 private:
  TransformUtils::Creator creator_;
  Transforms transforms_;
};
