#pragma once
#include <istream>
#include <ostream>
#include <stdexcept>

#include "factory/FactoryParams.h"
#include "transform/vekFeatDiscretize.h"

namespace FactoryParams {

// The settings of equal-width and equal-frequency binning.
class ColDiscretizeList : public ListOf<ColDiscretizeList> {
 public:
  Number<int> folds{"folds", "Number of folds", 2, FeatDiscretizeUtils::maxIntervals, 10};
  int getCount() const override { return 1; }
  Base* getParam(int i) override { return pick(i, {&folds}); }
};

}  // namespace FactoryParams

// Creator and factory shared by the two binning discretizers D. D provides a constructor
// from its creator, kindFactory() (its factory singleton) and readRecord/writeRecord (its
// trained state after the key). The kinds are named in D's own header, which is the one
// to include.
namespace FDiscrUtils {

template <class D>
class Creator : public FeatDiscretizeUtils::Creator {
 public:
  explicit Creator(int numberOfIntervals) : FeatDiscretizeUtils::Creator(numberOfIntervals) {}
  const vekFeatTransform::Factory& getFactory() const override { return D::kindFactory(); }
  std::unique_ptr<vekFeatTransform::Creator> duplicate() const override { return std::make_unique<Creator>(*this); }
  std::unique_ptr<vekFeatTransform> create() const override { return std::make_unique<D>(*this); }
};

// The record of a binning creator: the number of intervals (1 to maxIntervals) and a line end.
int readNumberOfIntervals(std::istream& in);
void writeNumberOfIntervals(std::ostream& out, const vekFeatTransform::Creator& creator);

template <class D, const char* LongName, const char* ShortName>
class Factory
    : public vekTransformKindFactory<FeatDiscretizeUtils::Factory, D, FactoryParams::ColDiscretizeList> {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory() : Factory::vekTransformKindFactory(&vekColumnDiscretizerGroup::instance(), LongName, ShortName) {}

  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const override {
    const auto& own = FactoryParams::listAs<FactoryParams::ColDiscretizeList>(list);
    return std::make_unique<Creator<D>>(own.folds.getValue());
  }
  std::unique_ptr<vekFeatTransform::Creator> readCreator(std::istream& in) const override {
    return std::make_unique<Creator<D>>(readNumberOfIntervals(in));
  }
  void writeCreator(std::ostream& out, const vekFeatTransform::Creator& creator) const override {
    writeNumberOfIntervals(out, creator);
  }
};

}  // namespace FDiscrUtils
