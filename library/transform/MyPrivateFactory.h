#pragma once
#include "transform/vekFeatDiscretize.h"

namespace MyPrivateFactory {

// A second "Column Discretizer" group "OCTD", outside the tree (it has no parent): the
// choices of the bottom-up discretizer's "Initial Clustering:" parameter. It is built once,
// at registration, with equal width, equal frequency and clustering centres as children;
// they stay children of the real "OCTD" group too, and only that group is their parent.
class Factory : public FeatDiscretizeUtils::Factory {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();
  // The children it lists may be gone already at exit: they are forgotten unread.
  ~Factory() override;
};

}  // namespace MyPrivateFactory
