/*
 * Runs the choice behind a factory-valued parameter. select() replaces the chosen factory and its
 * nested list together, so createCreator() can hand that list to the factory whenever a choice
 * exists. Copying clones both lists but shares the factory pointers.
 */
#include "factory/FactoryParams.h"

#include "factory/FactoryBase.h"

namespace FactoryParams {

Factory::Factory(std::string name, std::string description, const FactoryBase& group, const FactoryBase* initial,
                 bool allowsNone)
    : Base(std::move(name), std::move(description)), group_(&group), allowsNone_(allowsNone) {
  // A group without concrete factories yields null here, so the choice can start empty even where
  // None is not allowed.
  if (!initial && !allowsNone) initial = group.firstConcrete();
  select(initial);
}

Factory::Factory(const Factory& other)
    : Base(other),
      group_(other.group_),
      template_(other.template_ ? other.template_->clone() : nullptr),
      allowsNone_(other.allowsNone_),
      chosen_(other.chosen_),
      params_(other.params_ ? other.params_->clone() : nullptr) {}

Factory& Factory::operator=(const Factory& other) {
  if (this != &other) {
    // Cloning happens before any member changes, so a clone that throws leaves this object as it
    // was.
    Factory copy(other);
    Base::operator=(copy);
    group_ = copy.group_;
    template_ = std::move(copy.template_);
    allowsNone_ = copy.allowsNone_;
    chosen_ = copy.chosen_;
    params_ = std::move(copy.params_);
  }
  return *this;
}

Factory::~Factory() = default;

// The present nested list stays as it is; the template takes effect at the next select().
void Factory::setTemplate(std::unique_ptr<List> templateList) { template_ = std::move(templateList); }

void Factory::select(const FactoryBase* factory) {
  params_.reset();
  chosen_ = factory;
  if (!factory) return;
  params_ = template_ ? factory->createParams(*template_) : factory->createDefaultParams();
}

std::unique_ptr<CreatorBase> Factory::createCreator() const {
  if (!chosen_) return nullptr;
  return chosen_->createCreator(*params_);
}

}  // namespace FactoryParams
