#pragma once
#include "factory/FactoryBase.h"

// The root of the factory tree: "Object" / "O".
class ObjectFactory : public FactoryBase {
 public:
  static ObjectFactory& instance() { return singletonFactory<ObjectFactory>(); }
  ObjectFactory() : FactoryBase(nullptr, "Object", "O") {}
};

// Builds the whole factory tree: asks every factory's accessor once, in the order that
// fixes the children's order (and so every default choice). Static initialisers across
// files have no defined order; this routine is the one place where the order lives.
// Called once through ensureFactoryTree(); it is harmless to call it again. Defined at the
// top of the library (library/vekFactoryRegistry.cpp), since it names every concrete factory.
void registerFactories();
