/*
 * Ties the per-feature transform modifier to its parameters, its creator and its stored form. A
 * parameter list yields a column creator, the Creator wraps it, and createTransform makes the
 * modifier from that. Loading follows the same path: readCreator must come first, because
 * readState takes the column creator from the modifier to know how to read each part.
 */
#include "transform/TransformUtils.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "transform/vekTransform.h"

FactoryParams::TransformList::TransformList()
    : functor("functor", "Column-transformator", vekColumnTransformGroup::instance(), nullptr, false) {}

namespace TransformUtils {

namespace {

// Reads one character after white space and refuses anything but the expected one.
void expectCharacter(std::istream& in, char expected, const char* message) {
  char c;
  // The end of the stream and a wrong character fail alike, with the caller's message.
  if (!(in >> c) || c != expected) throw std::runtime_error(message);
}

}  // namespace

Creator& Creator::operator=(const Creator& other) {
  // The duplicate is complete before the old creator is released, so a throwing copy leaves this
  // one unchanged.
  if (this != &other) column_ = other.column_->duplicate();
  return *this;
}

const FactoryBase& Creator::getFactory() const { return Factory::instance(); }

std::unique_ptr<vekDSModifier> Creator::create() const { return createTransform(); }

std::unique_ptr<vekTransform> Creator::createTransform() const { return std::make_unique<vekTransform>(*this); }

Factory::Factory() : FactoryBase(&vekDSModifier::Factory::instance(), "Data Set Transformation", "OMT") {}

std::unique_ptr<FactoryParams::List> Factory::createParams(const FactoryParams::List& list) const {
  return copyOrDefault<FactoryParams::TransformList>(list);
}

std::unique_ptr<FactoryParams::List> Factory::createDefaultParams() const {
  return std::make_unique<FactoryParams::TransformList>();
}

std::unique_ptr<CreatorBase> Factory::createCreator(const FactoryParams::List& list) const {
  const auto& own = FactoryParams::listAs<FactoryParams::TransformList>(list);
  auto column = creatorAs<vekFeatTransform::Creator>(own.functor.createCreator());
  // The Creator dereferences its column creator without a check, so a null one must stop here.
  if (!column) return nullptr;
  return std::make_unique<Creator>(std::move(column));
}

std::unique_ptr<Creator> Factory::readCreator(std::istream& in) const {
  const auto* factory =
      dynamic_cast<const vekFeatTransform::Factory*>(vekColumnTransformGroup::instance().readFactory(in));
  // A group names no transform: its record could never make the modifier train.
  std::unique_ptr<vekFeatTransform::Creator> column;
  // A failed cast and a group both leave column null and end in the one error below.
  if (factory && !factory->isAbstract()) column = factory->readCreator(in);
  if (!column) throw std::runtime_error("Couldn't locate the factory");
  return std::make_unique<Creator>(std::move(column));
}

void Factory::writeCreator(std::ostream& out, const Creator& creator) const {
  const vekFeatTransform::Creator& column = creator.getColumnCreator();
  // The short name goes first because readCreator picks the factory by it before it can read the
  // rest.
  column.getFactory().writeShortName(out);
  column.getFactory().writeCreator(out, column);
}

void Factory::readState(std::istream& in, vekDSModifier& modifier) const {
  // The cast is to a reference, so a modifier of another kind raises std::bad_cast instead of
  // giving null.
  auto& transform = dynamic_cast<vekTransform&>(modifier);
  const vekFeatTransform::Creator& column = transform.getCreator().getColumnCreator();
  int count = 0;
  in >> count;
  // This check also covers the count: if it could not be read, the stream is in a failed state and
  // the brace cannot be read either.
  expectCharacter(in, '{', "{ expected! during transformation loading");
  for (int i = 0; i < count; ++i) {
    auto part = column.create();
    column.getFactory().readState(in, *part);
    // A part is handed over only after its state was read; if a later one throws, those already
    // appended stay in the modifier.
    transform.appendTransform(std::move(part));
  }
  expectCharacter(in, '}', "} expected! during transformation loading");
}

void Factory::writeState(std::ostream& out, const vekDSModifier& modifier) const {
  const auto& transform = dynamic_cast<const vekTransform&>(modifier);
  const vekFeatTransform::Creator& column = transform.getCreator().getColumnCreator();
  out << transform.getTransforms().size() << '\n' << '{';
  for (const auto& part : transform.getTransforms()) column.getFactory().writeState(out, *part);
  out << '}';
}

}  // namespace TransformUtils
