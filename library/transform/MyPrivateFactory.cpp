/*
 * Builds a second, parentless group of three discretizer factories that it lists but does not own.
 */
#include "transform/MyPrivateFactory.h"

#include "transform/vekFeatDiscretizeClusteringCenters.h"
#include "transform/vekFeatDiscretizeEL.h"
#include "transform/vekFeatDiscretizeES.h"

MyPrivateFactory::Factory::Factory() : FeatDiscretizeUtils::Factory(nullptr, "Column Discretizer", "OCTD") {
  addChild(&FeatDiscretizeELUtils::Factory::instance());
  addChild(&FeatDiscretizeESUtils::Factory::instance());
  addChild(&FeatDiscretizeClusteringCentersUtils::Factory::instance());
}

MyPrivateFactory::Factory::~Factory() {
  // The loop walks a copy of the list, so removing children cannot upset the iteration.
  for (FactoryBase* child : copyChildren()) removeChild(child);
}
