#pragma once
#include <limits>
#include <optional>

#include "distance/vekDistance.h"
#include "distance/vekVDMTable.h"
#include "factory/FactoryParams.h"

namespace FactoryParams {

// The list of the MVDM distance factory.
class MVDMList : public ListOf<MVDMList> {
 public:
  Number<double> q{"q ( MVDM power )", "Power of the MVDMDistance", 1.0, std::numeric_limits<double>::max(), 1.0};
  int getCount() const override { return 1; }
  Base* getParam(int i) override { return pick(i, {&q}); }
};

}  // namespace FactoryParams

// The modified value difference metric between nominal values: how differently the classes
// are distributed among the examples holding each value. Learned from a column (a profile
// of class shares per value) or read from a stored table.
class vekMVDMDistance : public vekDDistance {
 public:
  // q is the power of the class-share differences.
  explicit vekMVDMDistance(double q = 1.0) : q_(q) {}

  // Learns with the given q, or with the distance's own q when it is 0 (which stays as is).
  void train(vekFeatureIndex feature, vekDataSet& data, double q) override;
  void clear() override;
  // 0 for the same value; otherwise the table's entry of a's row at b. (A learned profile
  // gives 0 for the same value by itself, without a branch that data would mispredict.)
  double distance(double a, double b) const override {
    if (profile_) return profile_->distance(a, b);
    return isSameValue(a, b) ? 0 : stored_.lookup(a, b);
  }
  int kind() const override { return MVDMCentre; }
  std::unique_ptr<vekDistance> clone() const override { return std::make_unique<vekMVDMDistance>(*this); }
  const vekDistance::Factory& getFactory() const override;
  void printTable(std::ostream& out) const {}
  void printReport(std::ostream& out) const;

  double getQ() const { return q_; }
  // Neither trained nor read: no distance may be asked for.
  bool isEmpty() const { return !profile_ && stored_.empty(); }
  // The whole VDM table (made from the profile when trained).
  vekVDMTable getTable() const { return profile_ ? profile_->table() : stored_; }
  // The codes that have a row in the table, ascending, without making the table.
  std::vector<double> rowCodes() const { return profile_ ? profile_->rowCodes() : stored_.rowCodes(); }
  // The stored record: "{", q, the table, "}"; a trained distance writes its table row by row.
  void write(std::ostream& out) const;
  // Reads a stored record into this distance; std::runtime_error when it is malformed.
  void read(std::istream& in);
  // std::runtime_error unless the feature is nominal and the table fits its codes.
  void requireFits(const vekFeatureAttr& feature) const;

 private:
  double q_;
  std::optional<vekVDMProfile> profile_;
  vekVDMTable stored_;
};

namespace MVDMUiliities {

// The MVDM creator: q.
class Creator : public vekDistance::Creator {
 public:
  explicit Creator(double q) : q_(q) {}
  const vekDistance::Factory& getFactory() const override;
  std::unique_ptr<vekDistance::Creator> duplicate() const override { return std::make_unique<Creator>(*this); }
  // No q of its own: reading fills it in.
  std::unique_ptr<vekDistance> createEmpty() const override { return std::make_unique<vekMVDMDistance>(); }
  std::unique_ptr<vekDistance> createTrained(vekFeatureIndex feature, vekDataSet& data) const override;
  bool accepts(const vekFeatureAttr& feature) const override;
  double getQ() const { return q_; }

 private:
  double q_;
};

// "ODDVDM" / "MVDM Distance": the first discrete distance. Creator record: q on a line.
class Factory : public vekDistance::Factory {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();
  bool isAbstract() const override { return false; }
  std::unique_ptr<FactoryParams::List> createParams(const FactoryParams::List& list) const override;
  std::unique_ptr<FactoryParams::List> createDefaultParams() const override;
  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const override;
  void readObject(std::istream& in, vekDistance& distance) const override;
  void writeObject(std::ostream& out, const vekDistance& distance) const override;
  std::unique_ptr<vekDistance::Creator> readCreator(std::istream& in) const override;
  void writeCreator(std::ostream& out, const vekDistance::Creator& creator) const override;
};

}  // namespace MVDMUiliities
