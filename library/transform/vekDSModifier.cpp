/*
 * Sets the default order of work for modifiers, training first when asked, and places their
 * factory group below the root.
 */
#include "transform/vekDSModifier.h"

#include "factory/vekFactoryRegistry.h"

void vekDSModifier::apply(vekDataSet& data, bool train) {
  if (train) this->train(data);
  modify(data);
}

const FactoryBase& vekDSModifier::getFactory() const { return Factory::instance(); }

vekDSModifier::Factory::Factory() : FactoryBase(&ObjectFactory::instance(), "Data Set Modifier", "OM") {}
