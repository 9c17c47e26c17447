/*
 * Measures how far apart two nominal values are from a value difference table, which comes either
 * from training on a data column or from a stored record. Training fills profile_ and reading
 * fills stored_; both go through clear() first, so at most one source is filled, and the methods
 * that use the table ask profile_ before stored_. The creator makes a distance with its q and
 * trains it, while a distance loaded from a record takes q from that record.
 */
#include "distance/vekMVDMDistance.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "dataset/vekFeatureAttr.h"

void vekMVDMDistance::train(vekFeatureIndex feature, vekDataSet& data, double q) {
  // Emptied first, so a build that throws leaves the distance empty rather than holding its former
  // table.
  clear();
  profile_ = vekVDMBuilder(q == 0 ? q_ : q).build(feature, data);
}

void vekMVDMDistance::clear() {
  profile_.reset();
  stored_.clear();
}

const vekDistance::Factory& vekMVDMDistance::getFactory() const { return MVDMUiliities::Factory::instance(); }

void vekMVDMDistance::printReport(std::ostream& out) const { out << "#MVDM distance: the VDM table\n"; }

void vekMVDMDistance::write(std::ostream& out) const {
  if (isEmpty()) throw std::runtime_error("The MVDM distance has no table to store");
  out << '{' << q_ << '\n';
  if (profile_)
    profile_->write(out);
  else
    stored_.write(out);
  out << '}';
}

void vekMVDMDistance::read(std::istream& in) {
  char c = 0;
  if (!(in >> std::ws >> c) || c != '{') throw std::runtime_error("{ expected! during MVDM loading");
  // The record is parsed into locals and the members change only after the closing brace has been
  // seen, so a malformed record leaves the former table and q in place.
  double q = q_;
  in >> q;
  vekVDMTable table;
  table.read(in);
  if (!(in >> std::ws >> c) || c != '}') throw std::runtime_error("} expected! during MVDM loading");
  clear();
  q_ = q;
  stored_ = std::move(table);
}

void vekMVDMDistance::requireFits(const vekFeatureAttr& feature) const {
  if (!feature.isNominal()) throw std::runtime_error("The MVDM distance needs a nominal feature");
  const vekVDMTable table = getTable();
  if (!table.fitsCodes(static_cast<std::size_t>(feature.getCodeCount())))
    throw std::runtime_error("The MVDM table does not fit the feature's codes");
}

namespace MVDMUiliities {

const vekDistance::Factory& Creator::getFactory() const { return Factory::instance(); }

std::unique_ptr<vekDistance> Creator::createTrained(vekFeatureIndex feature, vekDataSet& data) const {
  auto made = std::make_unique<vekMVDMDistance>(q_);
  // Zero selects the distance's own q, which is the creator's: with q_ = 2 the builder gets 2.
  made->train(feature, data, 0.0);
  return made;
}

bool Creator::accepts(const vekFeatureAttr& feature) const { return feature.isNominal(); }

Factory::Factory() : vekDistance::Factory(&vekDDistance::Factory::instance(), "MVDM Distance", "ODDVDM") {}

std::unique_ptr<FactoryParams::List> Factory::createParams(const FactoryParams::List& list) const {
  return copyOrDefault<FactoryParams::MVDMList>(list);
}

std::unique_ptr<FactoryParams::List> Factory::createDefaultParams() const {
  return std::make_unique<FactoryParams::MVDMList>();
}

std::unique_ptr<CreatorBase> Factory::createCreator(const FactoryParams::List& list) const {
  return std::make_unique<Creator>(FactoryParams::listAs<FactoryParams::MVDMList>(list).q.getValue());
}

void Factory::readObject(std::istream& in, vekDistance& distance) const {
  // The reference cast throws std::bad_cast when handed a distance of another class.
  dynamic_cast<vekMVDMDistance&>(distance).read(in);
}

void Factory::writeObject(std::ostream& out, const vekDistance& distance) const {
  dynamic_cast<const vekMVDMDistance&>(distance).write(out);
}

std::unique_ptr<vekDistance::Creator> Factory::readCreator(std::istream& in) const {
  double q;
  if (!(in >> q)) throw std::runtime_error("Error reading the creator of the MVDM distance");
  return std::make_unique<Creator>(q);
}

void Factory::writeCreator(std::ostream& out, const vekDistance::Creator& creator) const {
  out << dynamic_cast<const Creator&>(creator).getQ() << '\n';
}

}  // namespace MVDMUiliities
