#pragma once
#include <iosfwd>
#include <memory>

#include "dataset/vekValue.h"
#include "factory/FactoryBase.h"

class vekDataSet;
class vekFeatureAttr;

// A distance between two values of one feature, learned from one column of a dataset and
// made through a creator of a factory of the "OD" group. Continuous distances derive from
// vekCDistance, discrete ones from vekDDistance.
class vekDistance {
 public:
  class Factory;
  class Creator;

  // How a centre of values is computed under a distance.
  enum CentreKind { MeanCentre = 0, ObservedCentre = 1, MVDMCentre = 2 };

  virtual ~vekDistance() = default;
  // Learns from the column; the parameter is a real only the MVDM distance uses.
  virtual void train(vekFeatureIndex feature, vekDataSet& data, double parameter) = 0;
  virtual void clear() {}
  // A non-negative real for two values of the column.
  virtual double distance(double a, double b) const = 0;
  virtual int kind() const = 0;
  virtual std::unique_ptr<vekDistance> clone() const = 0;
  virtual const Factory& getFactory() const = 0;
};

// The distance factories: "OD" itself is this class. Concrete factories read and write
// their creators and trained objects; groups read and write nothing and make no creator.
class vekDistance::Factory : public FactoryBase {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();

  // Fills a distance made empty by one of this factory's creators.
  virtual void readObject(std::istream& in, vekDistance& distance) const {}
  virtual void writeObject(std::ostream& out, const vekDistance& distance) const {}
  // A new creator from its stored record; null for a group.
  virtual std::unique_ptr<Creator> readCreator(std::istream& in) const { return nullptr; }
  virtual void writeCreator(std::ostream& out, const Creator& creator) const {}

 protected:
  Factory(FactoryBase* parent, std::string longName, std::string shortName)
      : FactoryBase(parent, std::move(longName), std::move(shortName)) {}
};

// Makes distances of one concrete class with the settings it holds.
class vekDistance::Creator : public CreatorBase {
 public:
  std::unique_ptr<CreatorBase> clone() const override { return duplicate(); }
  const Factory& getFactory() const override = 0;
  virtual std::unique_ptr<Creator> duplicate() const = 0;
  // A distance that must be trained or read before use.
  virtual std::unique_ptr<vekDistance> createEmpty() const = 0;
  // A distance trained on that column.
  virtual std::unique_ptr<vekDistance> createTrained(vekFeatureIndex feature, vekDataSet& data) const;
  // Whether the distance suits the feature.
  virtual bool accepts(const vekFeatureAttr& feature) const = 0;
};

// Distances between values of continuous features; they may scale into 0..1.
class vekCDistance : public vekDistance {
 public:
  class Factory;
  explicit vekCDistance(bool normalize) : normalize_(normalize) {}
  bool isNormalized() const { return normalize_; }

 private:
  bool normalize_;
};

// "ODC", the group of the continuous distances.
class vekCDistance::Factory : public vekDistance::Factory {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();
};

// Distances between values of nominal features.
class vekDDistance : public vekDistance {
 public:
  class Factory;
};

// "ODD", the group of the discrete distances.
class vekDDistance::Factory : public vekDistance::Factory {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();
};

// Reads a stored creator of a family: the next word names a factory below the group (the
// group itself first); a name that is not a concrete distance factory there throws
// std::runtime_error "Couldn't locate the factory".
std::unique_ptr<vekDistance::Creator> readDistanceCreator(std::istream& in, const vekDistance::Factory& group);
// The creator's factory short name on a line, then the factory's creator record.
void writeDistanceCreator(std::ostream& out, const vekDistance::Creator& creator);
