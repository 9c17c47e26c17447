#pragma once
#include <iosfwd>
#include <memory>

#include "dataset/vekDataSet.h"
#include "factory/FactoryBase.h"
#include "factory/FactoryParams.h"

// A column transform rewrites the values of one feature of a dataset: discretizers turn a
// continuous feature into intervals, normalizers rescale it. Each kind comes as the
// transform, its Creator (the chosen settings, which makes transforms) and a singleton
// Factory below the "OCT" group, through which it is chosen and stored by short name.
//
// A transform knows the feature it was trained on (its key, -1 before training). Training
// adds to what a transform holds, so callers train new transforms (Creator::createTrained)
// or call reset first. A missing value is never transformed.
class vekFeatTransform {
 public:
  class Creator;
  class Factory;

  vekFeatTransform() = default;
  explicit vekFeatTransform(vekFeatureIndex key) : key_(key) {}
  virtual ~vekFeatTransform() = default;

  // Forgets what training learned.
  virtual void reset() {}
  // Learns from the key's column; overrides call this first, which stores the key.
  virtual void train(vekDataSet& data, vekFeatureIndex key) { key_ = key; }
  virtual double transformValue(double value) const = 0;
  // Rewrites the value at the key's position.
  virtual void transformExample(vekSample& sample, vekFeatureIndex key) const;
  // Rewrites the key's column of every example; discretizers then make the transform's own
  // feature nominal with one code per interval and give the number of intervals.
  virtual int transformColumn(vekDataSet& data, vekFeatureIndex key);
  // Puts back the value a transformed value stands for.
  virtual void inverseExample(vekSample& sample, vekFeatureIndex key) const;
  // A copy that maps values exactly like this one.
  virtual std::unique_ptr<vekFeatTransform> clone() const = 0;
  virtual const Factory& getFactory() const = 0;
  // The embedded creator of the transform's kind, owned by the transform.
  virtual const Creator& getCreator() const = 0;

  vekFeatureIndex getKey() const { return key_; }
  // Restores the key of a stored transform.
  void setKey(vekFeatureIndex key) { key_ = key; }

 protected:
  virtual double inverseValue(double value) const = 0;
  // Maps every value of the column, leaving missing values alone.
  void mapColumn(vekDataSet& data, vekFeatureIndex key) const;

 private:
  vekFeatureIndex key_ = -1;
};

// The family's factory: besides making creators it stores creators and trained states as
// text. The base stores no creator and, as a state, only the key. readState and writeState
// must be given a transform of the factory's own kind.
class vekFeatTransform::Factory : public FactoryBase {
 public:
  using FactoryBase::FactoryBase;

  virtual std::unique_ptr<Creator> readCreator(std::istream& in) const { return nullptr; }
  virtual void writeCreator(std::ostream& out, const Creator& creator) const {}
  virtual void readState(std::istream& in, vekFeatTransform& transform) const;
  virtual void writeState(std::ostream& out, const vekFeatTransform& transform) const;
};

// Makes transforms of one kind with the settings it holds.
class vekFeatTransform::Creator : public CreatorBase {
 public:
  std::unique_ptr<CreatorBase> clone() const override { return duplicate(); }
  const Factory& getFactory() const override = 0;
  // A copy typed as a transform creator.
  virtual std::unique_ptr<Creator> duplicate() const = 0;
  // An untrained transform (key -1) with this creator's settings.
  virtual std::unique_ptr<vekFeatTransform> create() const = 0;
  // A new transform trained on the key's column.
  virtual std::unique_ptr<vekFeatTransform> createTrained(vekFeatureIndex key, vekDataSet& data) const;
  // Every transform of the family works on continuous features only.
  virtual bool canApply(const vekFeatureAttr& feature) const { return feature.isContinuous(); }
};

// The "Column Transformation" group "OCT" below the root.
class vekColumnTransformGroup : public vekFeatTransform::Factory {
 public:
  static vekColumnTransformGroup& instance() { return singletonFactory<vekColumnTransformGroup>(); }
  vekColumnTransformGroup();
};

// The common part of a concrete transform factory: Group is the family factory class it
// derives from (vekFeatTransform::Factory or a discretizer factory), D the transform it
// stores and L its parameter list. D writes and reads its trained state after the key with
// writeRecord(out) and readRecord(in).
template <class Group, class D, class L>
class vekTransformKindFactory : public Group {
 public:
  vekTransformKindFactory(FactoryBase* parent, std::string longName, std::string shortName)
      : Group(parent, std::move(longName), std::move(shortName)) {}

  bool isAbstract() const override { return false; }
  std::unique_ptr<FactoryParams::List> createParams(const FactoryParams::List& list) const override {
    return FactoryBase::copyOrDefault<L>(list);
  }
  std::unique_ptr<FactoryParams::List> createDefaultParams() const override { return std::make_unique<L>(); }
  void readState(std::istream& in, vekFeatTransform& transform) const override {
    Group::readState(in, transform);
    dynamic_cast<D&>(transform).readRecord(in);
  }
  void writeState(std::ostream& out, const vekFeatTransform& transform) const override {
    Group::writeState(out, transform);
    dynamic_cast<const D&>(transform).writeRecord(out);
  }
};
