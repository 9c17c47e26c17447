/*
 * Connects the two overlay distance classes to factories placed under the discrete distances: each
 * class returns the single factory instantiated for it, and one creator class serves both by
 * asking its factory for the distance object.
 */
#include "distance/vekOverlayDistance.h"

#include "dataset/vekFeatureAttr.h"

const vekDistance::Factory& vekOverlayDistance1::getFactory() const {
  return DistanceUtils::OverlayFactoryOf<vekOverlayDistance1>::instance();
}

const vekDistance::Factory& vekOverlayDistance2::getFactory() const {
  return DistanceUtils::OverlayFactoryOf<vekOverlayDistance2>::instance();
}

namespace DistanceUtils {

const vekDistance::Factory& OverlayCreator::getFactory() const { return *factory_; }

// factory_ decides the concrete class, so the creator itself need not know which overlay distance
// it makes.
std::unique_ptr<vekDistance> OverlayCreator::createEmpty() const { return factory_->makeDistance(); }

bool OverlayCreator::accepts(const vekFeatureAttr& feature) const { return feature.isNominal(); }

OverlayFactory::OverlayFactory(const char* longName, const char* shortName)
    : vekDistance::Factory(&vekDDistance::Factory::instance(), longName, shortName) {}

}  // namespace DistanceUtils
