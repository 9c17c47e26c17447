#include "factory/vekFactoryRegistry.h"

#include <mutex>

#include "distance/vekContinuousDistance.h"
#include "distance/vekMVDMDistance.h"
#include "distance/vekMetric.h"
#include "distance/vekOverlayDistance.h"

// Registration order is sibling order. Adding a factory is one line, at its place in this
// list; a factory's constructor asks its parent's accessor first, so parents are made
// before their children whatever the list says.
void registerFactories() {
  ObjectFactory::instance();
  // Column transforms: the "OCT" group and its subtree.
  vekDistance::Factory::instance();
  vekCDistance::Factory::instance();
  DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance();
  DistanceUtils::ContFactoryOf<vekContinuousDistance3>::instance();
  DistanceUtils::ContFactoryOf<vekContinuousDistance2>::instance();
  vekDDistance::Factory::instance();
  MVDMUiliities::Factory::instance();
  DistanceUtils::OverlayFactoryOf<vekOverlayDistance1>::instance();
  DistanceUtils::OverlayFactoryOf<vekOverlayDistance2>::instance();
  // Dataset modifiers: the "OM" group and its subtree, before the metric that shares "OM",
  // so that a lookup of "OM" from the root finds the group.
  vekMetric::Factory::instance();
}

void ensureFactoryTree() {
  static std::once_flag once;
  thread_local bool building = false;
  if (building) return;
  std::call_once(once, [] {
    building = true;
    registerFactories();
    building = false;
  });
}
