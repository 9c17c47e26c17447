#include "factory/vekFactoryRegistry.h"

#include <mutex>

#include "distance/vekContinuousDistance.h"
#include "distance/vekMVDMDistance.h"
#include "distance/vekMetric.h"
#include "distance/vekOverlayDistance.h"
#include "learn/modifiers/KNNNoiseDetector.h"
#include "learn/modifiers/vekKMeansTransform.h"
#include "transform/MyPrivateFactory.h"
#include "transform/TransformUtils.h"
#include "transform/vekDSNoiseDetector.h"
#include "transform/vekFeatDiscretizeClusteringCenters.h"
#include "transform/vekFeatDiscretizeClusteringMVDMBottomUp.h"
#include "transform/vekFeatDiscretizeClusteringMVDMTopDown.h"
#include "transform/vekFeatDiscretizeEL.h"
#include "transform/vekFeatDiscretizeEntropy.h"
#include "transform/vekFeatDiscretizeES.h"
#include "transform/vekFeatNormalize.h"
#include "transform/vekFeatNormalizeS.h"

// Registration order is sibling order. Adding a factory is one line, at its place in this
// list; a factory's constructor asks its parent's accessor first, so parents are made
// before their children whatever the list says.
void registerFactories() {
  ObjectFactory::instance();
  // Column transforms: the "OCT" group and its subtree.
  vekColumnTransformGroup::instance();
  vekColumnDiscretizerGroup::instance();
  FeatDiscretizeClusteringCentersUtils::Factory::instance();
  FeatDiscretizeClusteringUtils::Factory::instance();
  FeatDiscretizeELUtils::Factory::instance();
  FeatDiscretizeESUtils::Factory::instance();
  FeatDiscretizeClusteringTopDownUtils::Factory::instance();
  FeatDiscretizeEntropyUtils::Factory::instance();
  FeatNormalizeUtils::Factory::instance();
  FeatNormalizeSUtils::Factory::instance();
  // The bottom-up discretizer's "Initial Clustering:" choices, outside the tree.
  MyPrivateFactory::Factory::instance();
  // Value distances: "OD", then "ODC" with its three, then "ODD" with its three.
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
  vekDSModifier::Factory::instance();
  vekDSNoiseDetector::Factory::instance();
  KNNNoiseDetector::Factory::instance();
  KNNNoiseDetector_1::Factory::instance();
  KNNNoiseDetector_2::Factory::instance();
  TransformUtils::Factory::instance();
  vekKMeansTransform::Factory::instance();
  // The example metric "OM".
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
