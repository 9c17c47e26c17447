/*
 * Builds the distance factory groups and stores creators so that the right class can be found
 * again. A stored creator is a factory's short name followed by that factory's own record, so
 * reading first resolves the name within a group and then hands the stream over.
 */
#include "distance/vekDistance.h"

#include <ostream>
#include <stdexcept>

#include "factory/vekFactoryRegistry.h"

vekDistance::Factory::Factory() : FactoryBase(&ObjectFactory::instance(), "Distance", "OD") {}

vekCDistance::Factory::Factory()
    : vekDistance::Factory(&vekDistance::Factory::instance(), "Continuouse Distance", "ODC") {}

vekDDistance::Factory::Factory() : vekDistance::Factory(&vekDistance::Factory::instance(), "Discrete Distance", "ODD") {}

std::unique_ptr<vekDistance> vekDistance::Creator::createTrained(vekFeatureIndex feature, vekDataSet& data) const {
  auto made = createEmpty();
  // Training always gets 0.0 here, so a distance that uses the parameter needs its own override.
  made->train(feature, data, 0.0);
  return made;
}

std::unique_ptr<vekDistance::Creator> readDistanceCreator(std::istream& in, const vekDistance::Factory& group) {
  const FactoryBase* found = group.readFactory(in);
  // A group matches too (its name is in the subtree) but makes no creator.
  const auto* factory = dynamic_cast<const vekDistance::Factory*>(found);
  // The cast yields null both for a name not found and for a factory of another kind, so one test
  // covers both.
  if (!factory || factory->isAbstract()) throw std::runtime_error("Couldn't locate the factory");
  auto creator = factory->readCreator(in);
  if (!creator) throw std::runtime_error("Couldn't locate the factory");
  return creator;
}

void writeDistanceCreator(std::ostream& out, const vekDistance::Creator& creator) {
  const vekDistance::Factory& factory = creator.getFactory();
  factory.writeShortName(out);
  factory.writeCreator(out, creator);
}
