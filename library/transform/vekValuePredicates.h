#pragma once
#include <vector>

#include "dataset/vekDataSet.h"

// Accepts the examples with a missing value in any feature (hidden and class included).
class HasMissingValue1 : public vekDataSet::ExampleCondClass {
 public:
  bool test(const vekExample& example) override { return hasMissingValue(example.sample); }
};

// Accepts the examples whose value of one feature is missing.
class HasMissingValue2 : public vekDataSet::ExampleCondClass {
 public:
  explicit HasMissingValue2(vekFeatureIndex feature) : feature_(feature) {}
  bool test(const vekExample& example) override;

 private:
  vekFeatureIndex feature_;
};

// Accepts the examples whose value of one feature (the class, as the commands use it) is
// one of the held values, compared with isSameValue.
class FeatureBelongsTo : public vekDataSet::ExampleCondClass {
 public:
  FeatureBelongsTo(vekFeatureIndex feature, std::vector<double> values)
      : feature_(feature), values_(std::move(values)) {}
  bool test(const vekExample& example) override;

 private:
  vekFeatureIndex feature_;
  std::vector<double> values_;
};
