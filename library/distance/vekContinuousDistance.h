#pragma once
#include <cmath>
#include <limits>

#include "distance/vekDistance.h"
#include "factory/FactoryParams.h"

namespace FactoryParams {

// The list of the three continuous distance factories.
class ContDistList : public ListOf<ContDistList> {
 public:
  Number<bool> normalize{"Normalize (fit in 0-1)", "Normalize the distance in the 0-1 interval", false, true, false};
  int getCount() const override { return 1; }
  Base* getParam(int i) override { return pick(i, {&normalize}); }
};

}  // namespace FactoryParams

// "ODC1": the absolute difference, optionally divided by the learned width and capped at 1.
// A missing value is taken as half the width away. Base of the other two, which differ only
// in how they treat missing values.
class vekContinuousDistance1 : public vekCDistance {
 public:
  static constexpr const char* longName = "Euclidian, Pesimistic";
  static constexpr const char* shortName = "ODC1";

  // The range stays unset (missing) until trained or read.
  explicit vekContinuousDistance1(bool normalize);
  // The least and greatest present value of the column; missing when there is none.
  void train(vekFeatureIndex feature, vekDataSet& data, double parameter) override;
  // Inline: the metric calls it directly for every continuous column.
  double distance(double a, double b) const override {
    // A missing bound makes the width, a missing value the difference, not a number.
    if (!hasRange()) return unknownRangeDistance();
    if (std::isnan(a - b)) return missingDistance(a, b);
    return presentDistance(a, b);
  }
  // What distance gives for two values whose difference is a number, once trained on a
  // column with present values: |a - b|, normalized divided by the width and at most 1.
  double presentDistance(double a, double b) const {
    const double difference = std::fabs(a - b);
    if (!isNormalized()) return difference;
    const double w = width();
    // On a constant column values are either equal (0) or wholly apart (1), never 0/0.
    if (w == 0) return difference == 0 ? 0.0 : 1.0;
    // Halves of values at least as large as those of such a width are exact, so the
    // quotient is the one an unbounded exponent would give.
    const double quotient = widthOverflows() ? std::fabs(a / 2 - b / 2) / halfWidth() : difference / w;
    return quotient > 1 ? 1.0 : quotient;
  }
  // Finite ends of the range whose difference is beyond the greatest double (values about
  // +-1e308): measured on halves of the values.
  bool widthOverflows() const {
    return std::isinf(width()) && std::isfinite(minimum_) && std::isfinite(maximum_);
  }
  bool hasRange() const { return !std::isnan(width()); }
  // The width as the divisor of quotients taken many at a time and capped at 1: a width of
  // 0 becomes the least subnormal, which makes every difference but 0 a quotient of at
  // least 1, as presentDistance has it.
  double quotientDivisor() const {
    const double w = width();
    return w == 0 ? std::numeric_limits<double>::denorm_min() : w;
  }
  int kind() const override { return MeanCentre; }
  std::unique_ptr<vekDistance> clone() const override;
  const vekDistance::Factory& getFactory() const override;

  double getMinimum() const { return minimum_; }
  double getMaximum() const { return maximum_; }
  void setRange(double minimum, double maximum);

 protected:
  double width() const { return maximum_ - minimum_; }
  double halfWidth() const { return widthOverflows() ? maximum_ / 2 - minimum_ / 2 : width() / 2; }
  // The distance when the column had no present value.
  virtual double unknownRangeDistance() const { return 0.5; }
  // The distance when a or b (or both) is missing.
  virtual double missingDistance(double a, double b) const;

 private:
  double minimum_;
  double maximum_;
};

// "ODC3": missing values are no distance at all.
class vekContinuousDistance3 : public vekContinuousDistance1 {
 public:
  static constexpr const char* longName = "Euclidian, Ignore missing values";
  static constexpr const char* shortName = "ODC3";
  using vekContinuousDistance1::vekContinuousDistance1;
  std::unique_ptr<vekDistance> clone() const override;
  const vekDistance::Factory& getFactory() const override;

 protected:
  double unknownRangeDistance() const override { return 0; }
  double missingDistance(double, double) const override { return 0; }
};

// "ODC2": a missing value is as far away as it can be: the whole width, or from the present
// value to the farther end of the range.
class vekContinuousDistance2 : public vekContinuousDistance1 {
 public:
  static constexpr const char* longName = "Euclidian, Optimistic";
  static constexpr const char* shortName = "ODC2";
  using vekContinuousDistance1::vekContinuousDistance1;
  std::unique_ptr<vekDistance> clone() const override;
  const vekDistance::Factory& getFactory() const override;

 protected:
  double unknownRangeDistance() const override { return 1; }
  double missingDistance(double a, double b) const override;
};

namespace DistanceUtils {

class ContFactory;

// The creator of a continuous distance: the normalize flag.
class ContCreator : public vekDistance::Creator {
 public:
  ContCreator(const ContFactory& factory, bool normalize) : factory_(&factory), normalize_(normalize) {}
  const vekDistance::Factory& getFactory() const override;
  std::unique_ptr<vekDistance::Creator> duplicate() const override { return std::make_unique<ContCreator>(*this); }
  std::unique_ptr<vekDistance> createEmpty() const override;
  bool accepts(const vekFeatureAttr& feature) const override;
  bool isNormalized() const { return normalize_; }

 private:
  const ContFactory* factory_;
  bool normalize_;
};

// What the three continuous factories share: the list, the creator and the stored forms
// (creator: the flag 0 or 1 on a line; object: minimum and maximum, each on a line).
class ContFactory : public vekDistance::Factory {
 public:
  bool isAbstract() const override { return false; }
  std::unique_ptr<FactoryParams::List> createParams(const FactoryParams::List& list) const override;
  std::unique_ptr<FactoryParams::List> createDefaultParams() const override;
  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const override;
  void readObject(std::istream& in, vekDistance& distance) const override;
  void writeObject(std::ostream& out, const vekDistance& distance) const override;
  std::unique_ptr<vekDistance::Creator> readCreator(std::istream& in) const override;
  void writeCreator(std::ostream& out, const vekDistance::Creator& creator) const override;
  // An untrained distance of this factory's class.
  virtual std::unique_ptr<vekDistance> makeDistance(bool normalize) const = 0;

 protected:
  ContFactory(const char* longName, const char* shortName);
};

// The factory of the continuous distance class D.
template <class D>
class ContFactoryOf : public ContFactory {
 public:
  static ContFactoryOf& instance() { return singletonFactory<ContFactoryOf>(); }
  ContFactoryOf() : ContFactory(D::longName, D::shortName) {}
  std::unique_ptr<vekDistance> makeDistance(bool normalize) const override { return std::make_unique<D>(normalize); }
};

}  // namespace DistanceUtils
