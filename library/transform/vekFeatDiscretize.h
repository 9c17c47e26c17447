#pragma once
#include <string>
#include <utility>
#include <vector>

#include "transform/vekFeatTransform.h"

// Base of the discretizers: values become interval numbers 0 .. intervalCount() - 1 and a
// transformed column turns into a nominal feature whose codes name the intervals.
class vekFeatDiscretize : public vekFeatTransform {
 public:
  vekFeatDiscretize() = default;
  vekFeatDiscretize(vekFeatureIndex key, int numberOfIntervals)
      : vekFeatTransform(key), numberOfIntervals_(numberOfIntervals) {}

  // Rewrites the values, then retypes the transform's own feature: nominal, with exactly
  // one code per interval in interval order (a discretizer without intervals leaves the
  // feature as it is). Gives the number of intervals.
  int transformColumn(vekDataSet& data, vekFeatureIndex key) override;
  // Lower and upper bound of interval number index.
  virtual std::pair<double, double> intervalBounds(int index) const = 0;

  // The intervals wanted by binning; 0 for the discretizers that find their own number.
  int getNumberOfIntervals() const { return numberOfIntervals_; }
  virtual int intervalCount() const = 0;
  // The code texts, their bounds printed with six significant digits. Where two codes
  // would be equal, neighbouring bounds that print alike get more digits until they read
  // differently, so that every interval keeps a code of its own.
  std::vector<std::string> codeTexts() const;

 protected:
  // The numbers the codes are made of, in increasing order.
  virtual std::vector<double> codeBounds() const = 0;
  // The code of one interval, made of the printed code bounds.
  virtual std::string intervalText(int index, const std::vector<std::string>& bounds) const = 0;
  // The middle of the interval a code names; ends near the largest doubles, whose plain
  // sum overflows, included.
  double intervalMiddle(double code) const;
  // What transformColumn gives back.
  virtual int columnResult() const { return intervalCount(); }
  void setNumberOfIntervals(int n) { numberOfIntervals_ = n; }

 private:
  int numberOfIntervals_ = 0;
};

namespace FeatDiscretizeUtils {

// Every interval becomes a code text: far more intervals than any column has values would
// only exhaust memory, so readers and parameter lists allow no more than this.
constexpr int maxIntervals = 1'000'000;

// Base creator of the discretizers: the number of intervals the binning kinds want (0 for
// the others).
class Creator : public vekFeatTransform::Creator {
 public:
  explicit Creator(int numberOfIntervals = 0) : numberOfIntervals_(numberOfIntervals) {}
  int getNumberOfIntervals() const { return numberOfIntervals_; }
  void setNumberOfIntervals(int n) { numberOfIntervals_ = n; }

 private:
  int numberOfIntervals_;
};

// Base of the discretizer factories.
class Factory : public vekFeatTransform::Factory {
 public:
  using vekFeatTransform::Factory::Factory;
  // A copy of a list of the factory's own type, otherwise its default list.
  virtual std::unique_ptr<FactoryParams::List> convertParams(const FactoryParams::List& list) const {
    return createParams(list);
  }
};

}  // namespace FeatDiscretizeUtils

// The "Column Discretizer" group "OCTD" below "OCT": the six discretizers.
class vekColumnDiscretizerGroup : public FeatDiscretizeUtils::Factory {
 public:
  static vekColumnDiscretizerGroup& instance() { return singletonFactory<vekColumnDiscretizerGroup>(); }
  vekColumnDiscretizerGroup();
};
