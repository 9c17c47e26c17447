#include "factory/vekFactoryRegistry.h"

#include <mutex>

// Registration order is sibling order. Adding a factory is one line, at its place in this
// list; a factory's constructor asks its parent's accessor first, so parents are made
// before their children whatever the list says.
void registerFactories() {
  ObjectFactory::instance();
  // Column transforms: the "OCT" group and its subtree.
  // Value distances: "OD", then "ODC" with its three, then "ODD" with its three.
  // Dataset modifiers: the "OM" group and its subtree, before the metric that shares "OM",
  // so that a lookup of "OM" from the root finds the group.
  // The example metric "OM".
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
