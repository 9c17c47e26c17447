/*
 * Keeps the prototypes in one vector sorted by label, so that a class is a contiguous range found
 * by binary search. A trial calls takeOutClass, inserts the class's new prototypes, then ends with
 * deleteTakenOut or putBackClass. The searches rely on that order, so a stored prototype's label
 * must not change.
 */
#include "learn/snmc/SNMCPrototypeStore.h"

#include <algorithm>
#include <iterator>

namespace {
bool labelBefore(const std::unique_ptr<SNMCPrototype>& p, double label) { return vekValue::less(p->getLabel(), label); }
bool labelAfter(double label, const std::unique_ptr<SNMCPrototype>& p) { return vekValue::less(label, p->getLabel()); }
}  // namespace

void SNMCPrototypeStore::reset(int featureCount, vekFeatureIndex classPosition) {
  deleteAll();
  featureCount_ = featureCount;
  classPosition_ = classPosition;
}

SNMCPrototype& SNMCPrototypeStore::insert(std::unique_ptr<SNMCPrototype> prototype) {
  // With labels 0, 0, 1 in the store, a new 0 goes to position 2, behind its equals.
  auto at = classLast(prototype->getLabel());
  return **prototypes_.insert(at, std::move(prototype));
}

int SNMCPrototypeStore::countOfClass(double label) const {
  return static_cast<int>(classEnd(label) - classBegin(label));
}

SNMCPrototypeStore::const_iterator SNMCPrototypeStore::classBegin(double label) const {
  return std::lower_bound(prototypes_.begin(), prototypes_.end(), label, labelBefore);
}

SNMCPrototypeStore::const_iterator SNMCPrototypeStore::classEnd(double label) const {
  return std::upper_bound(prototypes_.begin(), prototypes_.end(), label, labelAfter);
}

SNMCPrototypeStore::Prototypes::iterator SNMCPrototypeStore::classFirst(double label) {
  return std::lower_bound(prototypes_.begin(), prototypes_.end(), label, labelBefore);
}

SNMCPrototypeStore::Prototypes::iterator SNMCPrototypeStore::classLast(double label) {
  return std::upper_bound(prototypes_.begin(), prototypes_.end(), label, labelAfter);
}

void SNMCPrototypeStore::takeOutClass(double label) {
  takenOut_.clear();
  const auto first = classFirst(label), last = classLast(label);
  // Moving leaves null pointers in the range; they must be erased before a later search reads
  // their labels.
  takenOut_.assign(std::make_move_iterator(first), std::make_move_iterator(last));
  prototypes_.erase(first, last);
}

void SNMCPrototypeStore::putBackClass(double label) {
  prototypes_.erase(classFirst(label), classLast(label));
  Prototypes back = std::move(takenOut_);
  takenOut_.clear();
  // Each goes behind its equals, so inserting in the saved order restores the class's former
  // order.
  for (auto& p : back) insert(std::move(p));
}

void SNMCPrototypeStore::deleteAll() {
  prototypes_.clear();
  takenOut_.clear();
}
