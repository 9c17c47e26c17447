#include "dataset/vekDataSet.h"

#include <algorithm>
#include <stdexcept>

#include "dataset/vekStatistic.h"
#include "runtime/NumberText.h"

vekDataSet::vekDataSet() = default;

vekDataSet::vekDataSet(const vekDataSet& other)
    : state_(other.state_), items_(other.items_), schema_(other.schema_), name_(other.name_) {}

vekDataSet::~vekDataSet() = default;

vekDataSet* vekDataSet::copyStructure(vekDataSet* target) const {
  if (!target) target = new vekDataSet;
  else target->clear();
  target->state_ = state_;
  target->schema_ = schema_;
  return target;
}

vekDataSet* vekDataSet::clone(vekDataSet* target) const {
  if (!target) return new vekDataSet(*this);
  target->clear();
  target->state_ = state_;
  target->schema_ = schema_;
  target->items_ = items_;
  target->name_ = name_;
  return target;
}

void vekDataSet::addFeature(std::unique_ptr<vekFeatureAttr> descriptor) {
  schema_.addFeature(std::move(descriptor));
  addColumn();
  dropStatistics();
}

vekFeatureAttr* vekDataSet::addFeature(const std::string& name, int type, double weight,
                                       std::unique_ptr<vekCodeList> codes) {
  const vekFeatureIndex index = schema_.addFeature(name, type, weight, std::move(codes));
  addColumn();
  dropStatistics();
  return schema_.getFeature(index);
}

void vekDataSet::removeLastFeature() {
  if (getFeatureCount() > 0) removeFeature(getFeatureCount() - 1);
}

void vekDataSet::removeFeature(vekFeatureIndex index) {
  const bool wasClass = index == getClassIndex();
  schema_.removeFeature(index);
  removeColumn(index);
  dropStatistics();
  if (wasClass || classIndex_.feature != getClassIndex()) invalidateClassIndex();
}

void vekDataSet::checkSample(const vekSample& sample) const {
  if (getFeatureCount() == 0) throw std::runtime_error("Feature attributes are not set");
  if (sample.size() != static_cast<std::size_t>(getFeatureCount()))
    throw std::invalid_argument("The item's size is wrong");
}

void vekDataSet::indexNewItem(const vekExample& example) {
  if (classIndexValid_ && classIndex_.feature >= 0)
    classIndex_.groups[example.sample[static_cast<std::size_t>(classIndex_.feature)]].push_back(example.sample);
  dropStatistics();
}

void vekDataSet::addItem(const vekSample& sample, double weight) {
  checkSample(sample);
  addItemNoCheck(sample, weight);
}

void vekDataSet::addItem(const vekSample& sample, double label, double weight) {
  checkSample(sample);
  addItemNoCheck(sample, label, weight);
}

void vekDataSet::addItem(const vekExample& example) {
  items_.push_back(example);
  indexNewItem(items_.back());
}

void vekDataSet::addItemNoCheck(const vekSample& sample, double label, double weight) {
  items_.emplace_back(sample, weight);
  items_.back().sample[static_cast<std::size_t>(getClassIndex())] = label;
  indexNewItem(items_.back());
}

void vekDataSet::addItemNoCheck(const vekSample& sample, double weight) {
  items_.emplace_back(sample, weight);
  indexNewItem(items_.back());
}

void vekDataSet::removeItem(std::size_t position) {
  removeItem(items_.begin() + static_cast<std::ptrdiff_t>(position));
}

vekDataSet::iterator vekDataSet::removeItem(iterator position) {
  invalidateClassIndex();
  dropStatistics();
  return items_.erase(position);
}

void vekDataSet::clear() {
  clearItems();
  schema_.clear();
}

void vekDataSet::clearItems() {
  items_.clear();
  invalidateClassIndex();
  dropStatistics();
  name_ = "unknown";
}

void vekDataSet::calibrate() {
  classIndex_.groups.clear();
  classIndex_.feature = getClassIndex();
  if (isCalibrated()) {
    const auto c = static_cast<std::size_t>(getClassIndex());
    for (const auto& item : items_) classIndex_.groups[item.sample[c]].push_back(item.sample);
  }
  classIndexValid_ = true;
}

int vekDataSet::selectItems(ExampleCondClass& predicate, vekDataSet* destination, bool remove) {
  int count = 0;
  auto kept = items_.begin();
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    const bool accepted = predicate.test(*it);
    if (accepted) {
      ++count;
      if (destination) destination->addItem(*it);
    }
    if (!remove || !accepted) {
      if (kept != it) *kept = std::move(*it);
      ++kept;
    }
  }
  if (remove && kept != items_.end()) {
    items_.erase(kept, items_.end());
    invalidateClassIndex();
    dropStatistics();
  }
  return count;
}

int vekDataSet::appendItems(const vekDataSet& other) {
  const std::size_t count = other.items_.size();
  items_.reserve(items_.size() + count);
  for (std::size_t i = 0; i < count; ++i) addItem(other.items_[i]);
  return static_cast<int>(count);
}

void vekDataSet::addColumn() {
  const double missing = getMissingValue();
  for (auto& item : items_) item.sample.appendValue(missing);
}

void vekDataSet::removeColumn(vekFeatureIndex index) {
  for (auto& item : items_) item.sample.eraseValue(static_cast<std::size_t>(index));
}

void vekDataSet::setClassIndex(vekFeatureIndex index) {
  schema_.setClassFeature(index);
  invalidateClassIndex();
}

void vekDataSet::setNoClass() {
  schema_.setNoClass();
  invalidateClassIndex();
}

const vekClassIndex& vekDataSet::getClassIndexMap() {
  if (!classIndexValid_) calibrate();
  return classIndex_;
}

int vekDataSet::getLabelCount() { return static_cast<int>(getClassIndexMap().groups.size()); }

void vekDataSet::makeItemsUnique() {
  invalidateClassIndex();
  makeSamplesUnique(items_.begin(), items_.end());
}

void vekDataSet::sortByFeature(vekFeatureIndex index, bool ascending) {
  const auto f = static_cast<std::size_t>(index);
  if (ascending)
    std::sort(items_.begin(), items_.end(),
              [f](const vekExample& a, const vekExample& b) { return vekValue::less(a.sample[f], b.sample[f]); });
  else
    std::sort(items_.begin(), items_.end(), [f](const vekExample& a, const vekExample& b) {
      return vekValue::greater(a.sample[f], b.sample[f]);
    });
}

void vekDataSet::toNominal(vekFeatureAttr* descriptor) {
  descriptor->setType(vekFeatureAttr::Nominal);
  descriptor->prepareCodes();
  const auto f = static_cast<std::size_t>(descriptor->getIndex());
  for (auto& item : items_) {
    double& value = item.sample[f];
    if (!vekValue::isMissing(value)) value = descriptor->parseValue(crt::formatGeneral(value, 6));
  }
  valuesChanged();
}

void vekDataSet::toContinuous(vekFeatureAttr* descriptor) {
  const auto f = static_cast<std::size_t>(descriptor->getIndex());
  const vekCodeList* codes = descriptor->getCodes();
  for (auto& item : items_) {
    double& value = item.sample[f];
    if (vekValue::isMissing(value)) continue;
    const int code = vekValue::toCode(value);
    double number;
    const bool known = codes && code >= 0 && code < static_cast<int>(codes->size());
    value = known && crt::parseDouble((*codes)[static_cast<std::size_t>(code)], number) ? number
                                                                                       : getMissingValue();
  }
  descriptor->setType(vekFeatureAttr::Continuous);
  descriptor->dropCodes();
  valuesChanged();
}

void vekDataSet::valuesChanged() {
  invalidateClassIndex();
  dropStatistics();
}

void vekDataSet::dropStatistics() { statistics_.clear(); }

void vekDataSet::featureValuesWritten(vekFeatureIndex feature) {
  if (feature == getClassIndex()) valuesChanged();
  else dropStatistics();
}

void vekDataSet::invalidateClassIndex() {
  classIndex_.groups.clear();
  classIndex_.feature = getClassIndex();
  classIndexValid_ = false;
}
