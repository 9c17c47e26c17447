/*
 * Keeps three things in step: the descriptors, whose position is their index, the list of visible
 * indices, and the class index. Hiding, showing, class changes and removal each update the
 * descriptor's flags together with the visible order. A class feature is hidden when it is set and
 * becomes visible again when it stops being the class.
 */
#include "dataset/vekFeatureAttrSet.h"

#include <algorithm>
#include <stdexcept>

int vekFeatureOrder::indexOf(vekFeatureIndex index) const {
  auto it = std::find(order_.begin(), order_.end(), index);
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

const vekFeatureAttr* vekFeatureOrder::featureAt(int position) const {
  return owner_->getFeature(order_[static_cast<std::size_t>(position)]);
}

void vekFeatureOrder::remove(vekFeatureIndex index) {
  auto it = std::find(order_.begin(), order_.end(), index);
  if (it != order_.end()) order_.erase(it);
}

// The target counts positions before the erase: moving 4 from position 0 to target 2 in {4, 7, 9}
// leaves {7, 9}, lowers the target to 1 and gives {7, 4, 9}. A negative old position means a plain
// insert.
void vekFeatureOrder::moveTo(vekFeatureIndex index, int target, int oldPosition) {
  if (oldPosition >= size()) throw std::out_of_range("Visible position out of range");
  if (oldPosition >= 0) {
    order_.erase(order_.begin() + oldPosition);
    if (oldPosition < target) --target;
  }
  // The upper bound is the size itself, so a target past the end appends.
  target = std::clamp(target, 0, static_cast<int>(order_.size()));
  order_.insert(order_.begin() + target, index);
}

vekFeatureAttrSet::vekFeatureAttrSet(const vekFeatureAttrSet& other) : order_(this) { *this = other; }

vekFeatureAttrSet& vekFeatureAttrSet::operator=(const vekFeatureAttrSet& other) {
  if (this == &other) return *this;
  // The copies are built aside first, so a failed allocation leaves the current descriptors
  // untouched.
  std::vector<std::unique_ptr<vekFeatureAttr>> copies;
  copies.reserve(other.features_.size());
  for (const auto& f : other.features_) copies.push_back(std::make_unique<vekFeatureAttr>(*f));
  features_ = std::move(copies);
  // Copies the index list alone. The order's owner must remain this set, or featureAt would look
  // descriptors up in the other one.
  order_.order_ = other.order_.order_;
  classIndex_ = other.classIndex_;
  return *this;
}

vekFeatureIndex vekFeatureAttrSet::addFeature(const std::string& name, int type, double weight,
                                              std::unique_ptr<vekCodeList> codes) {
  const vekFeatureIndex index = getFeatureCount();
  auto descriptor = std::make_unique<vekFeatureAttr>(name, type, weight, index);
  descriptor->setCodes(std::move(codes));
  features_.push_back(std::move(descriptor));
  order_.append(index);
  return index;
}

vekFeatureIndex vekFeatureAttrSet::addFeature(std::unique_ptr<vekFeatureAttr> descriptor) {
  const vekFeatureIndex index = getFeatureCount();
  descriptor->setIndex(index);
  descriptor->setClassFlag(false);
  // Read before the move below, which leaves descriptor null.
  const bool hidden = descriptor->isHidden();
  features_.push_back(std::move(descriptor));
  if (!hidden) order_.append(index);
  return index;
}

vekFeatureAttr* vekFeatureAttrSet::checkedFeature(vekFeatureIndex index) {
  if (index < 0 || index >= getFeatureCount()) throw std::out_of_range("Feature index out of range");
  return getFeature(index);
}

// Removing 1 from five features with order {3, 0, 1} and class 4 leaves order {2, 0} and class 3.
// The descriptor is erased last, because the steps before it still look it up by its old index.
bool vekFeatureAttrSet::removeFeature(vekFeatureIndex r) {
  checkedFeature(r);
  // Clearing the class makes the feature visible for a moment; hideFeature then takes it out of
  // the order like any other.
  if (r == classIndex_) setNoClass();
  hideFeature(r);
  for (std::size_t i = static_cast<std::size_t>(r) + 1; i < features_.size(); ++i)
    features_[i]->setIndex(static_cast<vekFeatureIndex>(i) - 1);
  for (auto& entry : order_.order_)
    if (entry > r) --entry;
  if (hasClassFeature() && r < classIndex_) --classIndex_;
  features_.erase(features_.begin() + r);
  return true;
}

void vekFeatureAttrSet::clear() {
  features_.clear();
  order_.clear();
  classIndex_ = -1;
}

vekFeatureIndex vekFeatureAttrSet::indexOfName(const std::string& name) const {
  for (std::size_t i = 0; i < features_.size(); ++i)
    if (features_[i]->getName() == name) return static_cast<vekFeatureIndex>(i);
  return getFeatureCount();
}

vekFeatureAttr* vekFeatureAttrSet::findFeature(const std::string& name) {
  const vekFeatureIndex index = indexOfName(name);
  return index < getFeatureCount() ? getFeature(index) : nullptr;
}

void vekFeatureAttrSet::setClassFeature(vekFeatureIndex index) {
  // Checked first, so a bad index throws while the old class is still set.
  checkedFeature(index);
  // The former class goes back to the visible features. If it is the same feature, it is shown
  // here and hidden again below.
  setNoClass();
  classIndex_ = index;
  hideFeature(index);
  getFeature(index)->setClassFlag(true);
}

void vekFeatureAttrSet::setNoClass() {
  if (!hasClassFeature()) return;
  vekFeatureAttr* feature = getFeature(classIndex_);
  // showFeature may already have put the class feature in the order; the search prevents a second
  // entry.
  if (order_.indexOf(classIndex_) < 0) order_.append(classIndex_);
  feature->setHiddenFlag(false);
  feature->setClassFlag(false);
  classIndex_ = -1;
}

void vekFeatureAttrSet::hideFeature(vekFeatureIndex index) {
  vekFeatureAttr* feature = checkedFeature(index);
  if (feature->isHidden()) return;
  order_.remove(index);
  feature->setHiddenFlag(true);
}

void vekFeatureAttrSet::showFeature(vekFeatureIndex index) {
  vekFeatureAttr* feature = checkedFeature(index);
  if (!feature->isHidden()) return;
  // The feature comes back at the end of the order, not at the place it had before hiding.
  order_.append(index);
  feature->setHiddenFlag(false);
}

// Compares feature count, class index and the types by position. Names, weights, code lists and
// visibility may differ.
bool vekFeatureAttrSet::isSameStructure(const vekFeatureAttrSet& other) const {
  if (getFeatureCount() != other.getFeatureCount()) return false;
  if (hasClassFeature() != other.hasClassFeature()) return false;
  if (hasClassFeature() && classIndex_ != other.classIndex_) return false;
  for (std::size_t i = 0; i < features_.size(); ++i)
    if (!features_[i]->hasSameType(*other.features_[i])) return false;
  return true;
}
