/*
 * Holds the examples, the schema describing their columns, and two caches derived from them: the
 * samples grouped by class value, and the statistics. Adding or removing a feature changes the
 * schema first and then the matching value in the sample bodies. Examples can share a body, so
 * column edits visit each distinct body once. The class groups are built on demand and extended
 * when an example is added; removing examples, sorting and column changes discard them.
 */
#include "dataset/vekDataSet.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "dataset/vekStatistic.h"
#include "dataset/vekStoredText.h"
#include "runtime/NumberText.h"

vekDataSet::vekDataSet() = default;

// The class index and the statistics are not copied; the new dataset builds its own on demand. The
// copied examples share their sample bodies with the source, so a value written in place through
// one dataset shows in the other.
vekDataSet::vekDataSet(const vekDataSet& other)
    : state_(other.state_), items_(other.items_), schema_(other.schema_), name_(other.name_) {}

vekDataSet::~vekDataSet() = default;

// With a null target the caller owns the dataset returned. The name is not copied: clear() leaves
// an existing target named "unknown".
vekDataSet* vekDataSet::copyStructure(vekDataSet* target) const {
  if (target == this) return target;
  if (!target) target = new vekDataSet;
  else target->clear();
  target->state_ = state_;
  target->schema_ = schema_;
  return target;
}

vekDataSet* vekDataSet::clone(vekDataSet* target) const {
  // Without this test clear() would wipe the very examples about to be copied.
  if (target == this) return target;
  if (!target) return new vekDataSet(*this);
  target->clear();
  target->state_ = state_;
  target->schema_ = schema_;
  target->items_ = items_;
  target->name_ = name_;
  return target;
}

template <class F>
void vekDataSet::forEachBody(F f) {
  // Only shared bodies can repeat, so unique ones need no bookkeeping.
  std::unordered_set<const vekSampleBody*> seen;
  for (auto& item : items_) {
    // A body visited twice would be edited twice: two examples sharing a body of 3 values would
    // get 5 instead of 4 from a new column.
    if (!item.sample.isUnique() && !seen.insert(item.sample.body()).second) continue;
    f(item.sample);
  }
}

void vekDataSet::checkFeatureIndex(vekFeatureIndex index) const {
  if (index < 0 || index >= getFeatureCount()) throw std::out_of_range("Feature index out of range");
}

void vekDataSet::addFeature(std::unique_ptr<vekFeatureAttr> descriptor) {
  schema_.addFeature(std::move(descriptor));
  valuesChanged();
  addColumn();
}

vekFeatureAttr* vekDataSet::addFeature(const std::string& name, int type, double weight,
                                       std::unique_ptr<vekCodeList> codes) {
  const vekFeatureIndex index = schema_.addFeature(name, type, weight, std::move(codes));
  valuesChanged();
  addColumn();
  return schema_.getFeature(index);
}

void vekDataSet::removeLastFeature() {
  // An empty schema is left alone here, where removeFeature() would throw.
  if (getFeatureCount() > 0) removeFeature(getFeatureCount() - 1);
}

void vekDataSet::removeFeature(vekFeatureIndex index) {
  checkFeatureIndex(index);
  schema_.removeFeature(index);
  // Follows the schema change because invalidateClassIndex() records the class index the schema
  // has at that moment.
  valuesChanged();
  removeColumn(index);
}

void vekDataSet::checkSample(const vekSample& sample) const {
  // Tested separately, since with no features an empty sample would pass the size test below.
  if (getFeatureCount() == 0) throw std::runtime_error("Feature attributes are not set");
  if (sample.size() != static_cast<std::size_t>(getFeatureCount()))
    throw std::invalid_argument("The item's size is wrong");
}

void vekDataSet::indexNewItem(const vekExample& example) {
  // Valid groups are extended rather than rebuilt. Invalid ones are left alone: calibrate() will
  // collect this example with the others.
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
  if (!isCalibrated()) throw std::logic_error("The data set has no class feature");
  addItemNoCheck(sample, label, weight);
}

// Unlike the overloads taking a sample, this one does not compare the size with the schema; the
// caller must pass a fitting example.
void vekDataSet::addItem(const vekExample& example) {
  items_.push_back(example);
  indexNewItem(items_.back());
}

void vekDataSet::addItemNoCheck(const vekSample& sample, double label, double weight) {
  items_.emplace_back(sample, weight);
  // The label has to be in place before indexNewItem(), which picks the group by the value at the
  // class index.
  if (isCalibrated()) items_.back().sample[static_cast<std::size_t>(getClassIndex())] = label;
  indexNewItem(items_.back());
}

void vekDataSet::addItemNoCheck(const vekSample& sample, double weight) {
  items_.emplace_back(sample, weight);
  indexNewItem(items_.back());
}

void vekDataSet::removeItem(std::size_t position) {
  if (position >= items_.size()) throw std::out_of_range("Example position out of range");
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
  // Needed again after clearItems(), which recorded the class index of the schema before it was
  // cleared.
  invalidateClassIndex();
}

void vekDataSet::clearItems() {
  items_.clear();
  invalidateClassIndex();
  dropStatistics();
  // The name goes with the examples, which is why clone() sets it after clearing.
  name_ = "unknown";
}

void vekDataSet::calibrate() {
  classIndex_.groups.clear();
  classIndex_.feature = getClassIndex();
  if (isCalibrated()) {
    const auto c = static_cast<std::size_t>(getClassIndex());
    for (const auto& item : items_) classIndex_.groups[item.sample[c]].push_back(item.sample);
  }
  // Also set without a class: the groups are then empty but valid, so getClassIndexMap() does not
  // calibrate on every call.
  classIndexValid_ = true;
}

int vekDataSet::selectItems(ExampleCondClass& predicate, vekDataSet* destination, bool remove) {
  int count = 0;
  // Kept examples move down over the removed ones in the same pass.
  auto kept = items_.begin();
  // With A, B, C and only B accepted for removal, kept stops at B, C is moved into B's place, and
  // the last place is erased after the loop.
  auto it = items_.begin();
  try {
    for (; it != items_.end(); ++it) {
      const bool accepted = predicate.test(*it);
      if (accepted) {
        ++count;
        // Copied before anything is moved. The destination must be another dataset, as growing
        // items_ here could invalidate both iterators.
        if (destination) destination->addItem(*it);
      }
      if (!remove || !accepted) {
        if (kept != it) *kept = std::move(*it);
        ++kept;
      }
    }
  } catch (...) {
    // The examples removed so far stay removed; the untested rest stays in place.
    if (kept != it) {
      // The gap holds accepted or moved-from examples; the one being handled when the exception
      // came is at it and stays.
      items_.erase(kept, it);
      invalidateClassIndex();
      dropStatistics();
    }
    throw;
  }
  if (remove && kept != items_.end()) {
    items_.erase(kept, items_.end());
    invalidateClassIndex();
    dropStatistics();
  }
  return count;
}

int vekDataSet::appendItems(const vekDataSet& other) {
  // Fixing the count first and reading by index lets a dataset be appended to itself: it doubles
  // once instead of chasing its own end.
  const std::size_t count = other.items_.size();
  items_.reserve(items_.size() + count);
  for (std::size_t i = 0; i < count; ++i) addItem(other.items_[i]);
  return static_cast<int>(count);
}

// Changes only the sample bodies. addFeature() has already extended the schema, so the two agree
// again afterwards.
void vekDataSet::addColumn() {
  const double missing = getMissingValue();
  invalidateClassIndex();
  forEachBody([missing](vekSample& sample) { sample.appendValue(missing); });
}

void vekDataSet::removeColumn(vekFeatureIndex index) {
  invalidateClassIndex();
  forEachBody([index](vekSample& sample) { sample.eraseValue(static_cast<std::size_t>(index)); });
}

void vekDataSet::setClassIndex(vekFeatureIndex index) {
  checkFeatureIndex(index);
  schema_.setClassFeature(index);
  invalidateClassIndex();
}

void vekDataSet::setNoClass() {
  schema_.setNoClass();
  invalidateClassIndex();
}

// The reference is to the member itself, so the next change that invalidates the index empties the
// groups under a caller still holding it.
const vekClassIndex& vekDataSet::getClassIndexMap() {
  if (!classIndexValid_) calibrate();
  return classIndex_;
}

// Examples with a missing label form a group too, so labels 0, 1 and missing count as 3.
int vekDataSet::getLabelCount() { return static_cast<int>(getClassIndexMap().groups.size()); }

void vekDataSet::makeItemsUnique() {
  // The groups hold handles of the old bodies and would no longer follow the examples once those
  // have their own.
  invalidateClassIndex();
  makeSamplesUnique(items_.begin(), items_.end());
}

void vekDataSet::sortByFeature(vekFeatureIndex index, bool ascending) {
  checkFeatureIndex(index);
  const auto f = static_cast<std::size_t>(index);
  if (ascending)
    std::sort(items_.begin(), items_.end(),
              [f](const vekExample& a, const vekExample& b) { return vekValue::less(a.sample[f], b.sample[f]); });
  else
    std::sort(items_.begin(), items_.end(), [f](const vekExample& a, const vekExample& b) {
      return vekValue::greater(a.sample[f], b.sample[f]);
    });
  // The class groups list their examples in example order.
  invalidateClassIndex();
}

void vekDataSet::toNominal(vekFeatureAttr* descriptor) {
  if (descriptor->isNominal()) return;
  valuesChanged();
  // The type and the code list must be ready before parseValue() runs below, since it has to
  // return codes and not numbers.
  descriptor->setType(vekFeatureAttr::Nominal);
  descriptor->prepareCodes();
  const auto f = static_cast<std::size_t>(descriptor->getIndex());
  forEachBody([descriptor, f](vekSample& sample) {
    double& value = sample[f];
    // Six significant digits are kept, so 0.12345678 and 0.12345679 both become "0.123457" and
    // share a code.
    if (!vekValue::isMissing(value)) value = descriptor->parseValue(crt::formatGeneral(value, 6));
  });
}

void vekDataSet::toContinuous(vekFeatureAttr* descriptor) {
  if (descriptor->isContinuous()) return;
  valuesChanged();
  const auto f = static_cast<std::size_t>(descriptor->getIndex());
  // Each code's number once, not once per example.
  std::vector<double> numbers;
  // The table is indexed by code: texts "1.5" and "abc" give {1.5, missing}. Without a code list
  // it stays empty, and every value becomes missing.
  if (const vekCodeList* codes = descriptor->getCodes()) {
    numbers.reserve(codes->size());
    for (const auto& text : *codes) {
      double number;
      numbers.push_back(crt::parseDouble(trimView(text), number) ? number : getMissingValue());
    }
  }
  forEachBody([&numbers, f](vekSample& sample) {
    double& value = sample[f];
    if (vekValue::isMissing(value)) return;
    const int code = vekValue::toCode(value);
    value = code >= 0 && code < static_cast<int>(numbers.size()) ? numbers[static_cast<std::size_t>(code)]
                                                                 : getMissingValue();
  });
  descriptor->setType(vekFeatureAttr::Continuous);
  descriptor->dropCodes();
}

void vekDataSet::valuesChanged() {
  invalidateClassIndex();
  dropStatistics();
}

void vekDataSet::dropStatistics() { statistics_.clear(); }

void vekDataSet::featureValuesWritten(vekFeatureIndex feature) {
  // Writes to another column leave the grouping right, so only the statistics go.
  if (feature == getClassIndex()) valuesChanged();
  else dropStatistics();
}

void vekDataSet::invalidateClassIndex() {
  classIndex_.groups.clear();
  classIndex_.feature = getClassIndex();
  classIndexValid_ = false;
}
