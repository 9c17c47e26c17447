#pragma once
#include <memory>

#include "dataset/vekDataSet.h"
#include "factory/FactoryBase.h"

// A dataset modifier changes a whole dataset at once (drops noisy examples, transforms
// every suitable feature, adds a cluster feature). Like every configurable family it comes
// as modifier, Creator and a singleton factory below the "Data Set Modifier" group "OM".
class vekDSModifier {
 public:
  class Creator;
  class Factory;

  virtual ~vekDSModifier() = default;
  // Forgets what was learned.
  virtual void reset() = 0;
  virtual void train(vekDataSet& data) = 0;
  // Trains first when asked, then modifies.
  virtual void apply(vekDataSet& data, bool train);
  // Changes the dataset in place.
  virtual void modify(vekDataSet& data) = 0;
  virtual std::unique_ptr<vekDSModifier> clone() const = 0;
  // The modifier's factory; the group itself for the bases.
  virtual const FactoryBase& getFactory() const;
};

// Makes modifiers of one kind with the settings it holds.
class vekDSModifier::Creator : public CreatorBase {
 public:
  std::unique_ptr<CreatorBase> clone() const override { return duplicate(); }
  // A copy typed as a modifier creator.
  virtual std::unique_ptr<Creator> duplicate() const = 0;
  // A new untrained modifier.
  virtual std::unique_ptr<vekDSModifier> create() const = 0;
};

// The "Data Set Modifier" group "OM" below the root.
class vekDSModifier::Factory : public FactoryBase {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();
};
