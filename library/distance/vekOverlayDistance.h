#pragma once
#include "distance/vekDistance.h"

// Overlay distance of nominal values: 0 when equal, 1 otherwise; a missing value is a fixed
// distance from everything, itself included. Learns nothing.
class vekOverlayDistance : public vekDDistance {
 public:
  void train(vekFeatureIndex, vekDataSet&, double) override {}
  double distance(double a, double b) const override {
    if (vekValue::isMissing(a) || vekValue::isMissing(b)) return missingDistance();
    return a == b ? 0.0 : 1.0;
  }
  int kind() const override { return ObservedCentre; }

 protected:
  virtual double missingDistance() const = 0;
};

// "ODD1": a missing value is half a mismatch.
class vekOverlayDistance1 : public vekOverlayDistance {
 public:
  static constexpr const char* longName = "Overlay Distance, Pesimistic";
  static constexpr const char* shortName = "ODD1";
  std::unique_ptr<vekDistance> clone() const override { return std::make_unique<vekOverlayDistance1>(*this); }
  const vekDistance::Factory& getFactory() const override;

 protected:
  double missingDistance() const override { return 0.5; }
};

// "ODD2": a missing value is a full mismatch.
class vekOverlayDistance2 : public vekOverlayDistance {
 public:
  static constexpr const char* longName = "Overlay Distance, Optimistic";
  static constexpr const char* shortName = "ODD2";
  std::unique_ptr<vekDistance> clone() const override { return std::make_unique<vekOverlayDistance2>(*this); }
  const vekDistance::Factory& getFactory() const override;

 protected:
  double missingDistance() const override { return 1.0; }
};

namespace DistanceUtils {

class OverlayFactory;

// An overlay creator has nothing to set.
class OverlayCreator : public vekDistance::Creator {
 public:
  explicit OverlayCreator(const OverlayFactory& factory) : factory_(&factory) {}
  const vekDistance::Factory& getFactory() const override;
  std::unique_ptr<vekDistance::Creator> duplicate() const override { return std::make_unique<OverlayCreator>(*this); }
  std::unique_ptr<vekDistance> createEmpty() const override;
  bool accepts(const vekFeatureAttr& feature) const override;

 private:
  const OverlayFactory* factory_;
};

// The overlay factories: an empty list, and empty stored forms of creator and object.
class OverlayFactory : public vekDistance::Factory {
 public:
  bool isAbstract() const override { return false; }
  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List&) const override {
    return std::make_unique<OverlayCreator>(*this);
  }
  std::unique_ptr<vekDistance::Creator> readCreator(std::istream&) const override {
    return std::make_unique<OverlayCreator>(*this);
  }
  virtual std::unique_ptr<vekDistance> makeDistance() const = 0;

 protected:
  OverlayFactory(const char* longName, const char* shortName);
};

// The factory of the overlay distance class D.
template <class D>
class OverlayFactoryOf : public OverlayFactory {
 public:
  static OverlayFactoryOf& instance() { return singletonFactory<OverlayFactoryOf>(); }
  OverlayFactoryOf() : OverlayFactory(D::longName, D::shortName) {}
  std::unique_ptr<vekDistance> makeDistance() const override { return std::make_unique<D>(); }
};

}  // namespace DistanceUtils
