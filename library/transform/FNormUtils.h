#pragma once
#include "transform/vekFeatTransform.h"

// Creator and factory shared by the two normalizers N, which have no settings. N provides a
// constructor from its creator, kindFactory() and readRecord/writeRecord; the kinds are
// named in N's own header, which is the one to include.
namespace FNormUtils {

template <class N>
class Creator : public vekFeatTransform::Creator {
 public:
  const vekFeatTransform::Factory& getFactory() const override { return N::kindFactory(); }
  std::unique_ptr<vekFeatTransform::Creator> duplicate() const override { return std::make_unique<Creator>(*this); }
  std::unique_ptr<vekFeatTransform> create() const override { return std::make_unique<N>(*this); }
};

// A normalizer factory below "OCT": an empty parameter list, and a creator record that is
// empty (reading it reads nothing).
template <class N, const char* LongName>
class Factory : public vekTransformKindFactory<vekFeatTransform::Factory, N, FactoryParams::List> {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  // Both normalizers share the short name "OCTN"; a lookup finds the range normalizer.
  Factory() : Factory::vekTransformKindFactory(&vekColumnTransformGroup::instance(), LongName, "OCTN") {}

  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List&) const override {
    return std::make_unique<Creator<N>>();
  }
  std::unique_ptr<vekFeatTransform::Creator> readCreator(std::istream&) const override {
    return std::make_unique<Creator<N>>();
  }
};

}  // namespace FNormUtils
