// Nearest-prototype search, hit counting and the prototype queries of vekSNMCLD.
#include <atomic>
#include <cmath>
#include <limits>

#include "learn/snmc/vekSNMCLD.h"
#include "learn/vekWorkTeam.h"

namespace {

// Passed as a bound, it can never be exceeded, so a bounded distance measured against it runs to
// its full value.
constexpr double unbounded = std::numeric_limits<double>::infinity();
// Examples per worker range when a whole set is classified.
constexpr std::size_t examplesPerRange = 256;

// A distance that cannot be compared counts as infinitely far.
double comparable(double d) { return std::isnan(d) ? unbounded : d; }

}  // namespace

// The result refers either to `example` or to `copy`, so both must outlive it. `copy` is written
// only when a transform exists and noTransform is unset, and the transformed copy keeps the
// example's weight.
const vekExample& vekSNMCLD::transformed(const vekExample& example, bool noTransform, vekExample& copy) const {
  const vekTransform* transform = transform_.getProduct();
  if (noTransform || !transform) return example;
  copy = vekExample(transform->transformedCopy(example.sample), example.weight);
  return copy;
}

// Carries on from whatever `choice` already holds, so one search can be split over several ranges
// by offering them in turn to the same choice. An empty range leaves the choice as it was.
void vekSNMCLD::offer(SNMCPrototypeStore::const_iterator first, SNMCPrototypeStore::const_iterator last,
                      const vekExample& example, SNMCChoice& choice) const {
  for (auto it = first; it != last; ++it) {
    const SNMCPrototype& p = **it;
    double d;
    if (!choice.prototype) {
      // With no prototype held there is no distance to use as a bound, so the first candidate is
      // measured in full.
      d = comparable(boundedDistance(p, example, unbounded));
    } else {
      // The bounded sum only rejects; a candidate that may win is scored in full, so that
      // every decision compares full distances whatever bound was current.
      if (!(comparable(boundedDistance(p, example, choice.distance)) <= choice.distance)) continue;
      // A bounded result equal to the running distance also gets here, so isBeatenBy can settle a
      // tie with the prototype's size. With a running distance of 5, a bounded result of 5.2 has
      // been skipped, while 5 or 4 is measured again without a bound.
      d = comparable(boundedDistance(p, example, unbounded));
    }
    if (choice.isBeatenBy(d, p.size)) choice.take(p, d);
  }
}

// Expects the example in the transformed schema already. An empty range returns the choice
// untouched, without a prototype.
SNMCChoice vekSNMCLD::nearestAmong(SNMCPrototypeStore::const_iterator first, SNMCPrototypeStore::const_iterator last,
                                   const vekExample& example) const {
  SNMCChoice choice;
  offer(first, last, example, choice);
  return choice;
}

namespace {
// Replaces the distance of a choice without a prototype by 0, so callers must test the prototype
// pointer and not the distance to learn whether anything was found.
SNMCNearest nearestOf(const SNMCChoice& choice) {
  SNMCNearest nearest;
  nearest.label = choice.label();
  nearest.prototype = choice.prototype;
  nearest.distance = choice.prototype ? choice.distance : 0.0;
  return nearest;
}
}  // namespace

SNMCNearest vekSNMCLD::findNearestPrototype(const vekExample& example, bool noTransform) const {
  vekExample copy;
  // The result points into the store and not into `copy`, so it may leave this function, but it is
  // valid only as long as that prototype stays in the store.
  return nearestOf(nearestAmong(store_.begin(), store_.end(), transformed(example, noTransform, copy)));
}

SNMCNearest vekSNMCLD::findNearestPrototypeOfClass(const vekExample& example, std::optional<double> label,
                                                   bool noTransform) const {
  if (!label) return findNearestPrototype(example, noTransform);
  vekExample copy;
  const vekExample& x = transformed(example, noTransform, copy);
  return nearestOf(nearestAmong(store_.classBegin(*label), store_.classEnd(*label), x));
}

// The sample comes in the training schema, hence the false: it goes through the trained transform
// first.
double vekSNMCLD::classify(const vekSample& example) {
  return findNearestPrototype(vekExample(example, 1.0), false).label;
}

// The set must already be in the transformed schema, because the examples go to the search as they
// are.
int vekSNMCLD::countCorrect(const vekDataSet& set) const {
  const auto classIndex = static_cast<std::size_t>(set.getClassIndex());
  std::atomic<int> correct{0};
  vekWorkTeam::scan(team_.get(), set.getItemCount(), examplesPerRange, [&](std::size_t first, std::size_t last) {
    int right = 0;
    for (std::size_t i = first; i < last; ++i) {
      const vekExample& x = set.getItem(i);
      if (isSameValue(nearestAmong(store_.begin(), store_.end(), x).label(), x.sample[classIndex])) ++right;
    }
    // Each range counts in a local variable and adds it once, so the threads meet at the shared
    // counter once per range and not once per example.
    correct += right;
  });
  return correct;
}

// Stores for each example the best prototype outside the class `label`. The entries hold for
// trials of that class as long as the prototypes of the other classes and the order of the set
// stay the same.
void vekSNMCLD::fillTrialCache(const vekDataSet& set, double label) {
  trialCache_.start(set.getItemCount(), label);
  const auto classFirst = store_.classBegin(label), classLast = store_.classEnd(label);
  vekWorkTeam::scan(team_.get(), set.getItemCount(), examplesPerRange, [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
      const vekExample& x = set.getItem(i);
      SNMCChoice choice;
      // The class's prototypes form one contiguous range, so the rest of the store is what lies
      // before and behind it; the second offer continues the choice of the first.
      offer(store_.begin(), classFirst, x, choice);
      offer(classLast, store_.end(), x, choice);
      // In a trial the class's own prototypes are offered after this winner, although a scan in
      // label order would meet them first when the winner's label orders after theirs. The flag
      // keeps that fact with the choice.
      choice.later = choice.prototype && vekValue::less(label, choice.prototype->getLabel());
      // Each example writes just its own entry, so the workers need no lock.
      trialCache_.at(i) = choice;
    }
  });
}

// Needs a preceding fillTrialCache for the same set and label, since entries are found by
// position. Only the class's own prototypes are measured: with 10 classes of 3 prototypes each, an
// example is offered 3 candidates and not 30.
int vekSNMCLD::countCorrectWithCache(const vekDataSet& set, double label) const {
  const auto classIndex = static_cast<std::size_t>(set.getClassIndex());
  const auto classFirst = store_.classBegin(label), classLast = store_.classEnd(label);
  std::atomic<int> correct{0};
  vekWorkTeam::scan(team_.get(), set.getItemCount(), examplesPerRange, [&](std::size_t first, std::size_t last) {
    int right = 0;
    for (std::size_t i = first; i < last; ++i) {
      const vekExample& x = set.getItem(i);
      // A copy, because offer changes the choice and the cached entry must serve the next trial as
      // well.
      SNMCChoice choice = trialCache_.at(i);
      offer(classFirst, classLast, x, choice);
      if (isSameValue(choice.label(), x.sample[classIndex])) ++right;
    }
    correct += right;
  });
  return correct;
}

// A number is the position in the store and serves as index into the counters, so numbering has to
// be repeated after prototypes are added, removed or reordered and before hits are counted.
void vekSNMCLD::numberPrototypes() {
  for (std::size_t i = 0; i < store_.size(); ++i) store_.at(i).number = static_cast<int>(i);
}

void vekSNMCLD::resetPrototypeCounters(SNMCPrototypeCounters& counters) const {
  counters.assign(store_.size(), SNMCPrototypeCounter{});
  // A prototype whose number lies outside the counters is passed over, and a slot that no
  // prototype claims keeps its zeros.
  for (const auto& p : store_)
    if (p->number >= 0 && static_cast<std::size_t>(p->number) < counters.size())
      counters[static_cast<std::size_t>(p->number)].size = p->size;
}

// Starts from fresh counters and needs numberPrototypes to have run. An example that finds no
// prototype is counted neither as right nor as wrong.
void vekSNMCLD::countPrototypeHits(const vekDataSet& set, SNMCPrototypeCounters& counters, bool noTransform) const {
  resetPrototypeCounters(counters);
  const auto classIndex = static_cast<std::size_t>(set.getClassIndex());
  for (const auto& item : set.items()) {
    const SNMCNearest nearest = findNearestPrototype(item, noTransform);
    if (!nearest.prototype) continue;
    // A negative number turns into a huge unsigned one here, so the single comparison below
    // catches it too.
    const auto number = static_cast<std::size_t>(nearest.prototype->number);
    if (number >= counters.size()) continue;
    if (isSameValue(nearest.label, item.sample[classIndex]))
      ++counters[number].right;
    else
      ++counters[number].wrong;
  }
}

// Wins are summed by the label of the winning prototype and not by that of the example: an example
// of class 1 won by a prototype of class 2 adds to the wrong count of class 2.
void vekSNMCLD::buildClassTable(vekDataSet& set, const SNMCPrototypeCounters& counters, SNMCClassTable& table) const {
  table.clear();
  int right = 0, wrong = 0;
  for (const auto& p : store_) {
    if (p->number < 0 || static_cast<std::size_t>(p->number) >= counters.size()) continue;
    const SNMCPrototypeCounter& counter = counters[static_cast<std::size_t>(p->number)];
    SNMCClassInfo& entry = table.find(p->getLabel());
    entry.right += counter.right;
    entry.wrong += counter.wrong;
    right += counter.right;
    wrong += counter.wrong;
  }
  // Sizes come from the set's own groups, so a class without a prototype gets its entry as well.
  for (const auto& [label, group] : set.getClassIndexMap().groups)
    table.find(label).size = static_cast<int>(group.size());
  // The totals are filed under the missing value. They are assigned last, and so replace anything
  // gathered under that label before.
  SNMCClassInfo& totals = table.find(getMissingValue());
  totals.size = static_cast<int>(set.getItemCount());
  totals.right = right;
  totals.wrong = wrong;
}

// The pointers stay owned by the store and are valid only while it keeps those prototypes.
void vekSNMCLD::getPrototypes(std::vector<const SNMCPrototype*>& prototypes) const {
  prototypes.clear();
  for (const auto& p : store_) prototypes.push_back(p.get());
}

void vekSNMCLD::getClassPrototypes(double label, std::vector<const SNMCPrototype*>& prototypes) const {
  prototypes.clear();
  for (auto it = store_.classBegin(label); it != store_.classEnd(label); ++it) prototypes.push_back(it->get());
}

// The target is emptied first, so without a transformed structure the caller gets an empty set and
// not its old contents.
void vekSNMCLD::prototypesToDataSet(vekDataSet& data) const {
  data.clear();
  if (!transformedStructure_) return;
  transformedStructure_->copyStructure(&data);
  for (const auto& p : store_) data.addItem(vekSample::deepCopy(p->getCentre()), p->getLabel(), 1.0);
}

// Compares each centre with the first one, so a single prototype makes every feature obsolete. An
// empty store also answers true, whereas getObsoleteFeatures then adds nothing.
bool vekSNMCLD::isObsoleteFeature(const vekFeatureAttr& feature) const {
  if (store_.empty()) return true;
  const auto f = static_cast<std::size_t>(feature.getIndex());
  const double first = store_.at(0).getCentre()[f];
  for (const auto& p : store_)
    if (!isSameValue(p->getCentre()[f], first)) return false;
  return true;
}

// Appends without clearing the vector. The pointers lead into the transformed structure and live
// no longer than it does.
void vekSNMCLD::getObsoleteFeatures(std::vector<const vekFeatureAttr*>& features) const {
  if (store_.empty() || !transformedStructure_) return;
  for (const vekFeatureAttr& feature : transformedStructure_->getFeatures().getOrder())
    if (isObsoleteFeature(feature)) features.push_back(&feature);
}

int vekSNMCLD::countObsoleteFeatures() const {
  std::vector<const vekFeatureAttr*> features;
  getObsoleteFeatures(features);
  return static_cast<int>(features.size());
}

// Counts in the training schema, not the transformed one, and gives 0 while there is no training
// structure.
int vekSNMCLD::getFeatureCount() const { return trainingStructure_ ? trainingStructure_->getFeatureCount() : 0; }

vekFeatureIndex vekSNMCLD::getLabelIndex() const {
  return trainingStructure_ ? trainingStructure_->getClassIndex() : -1;
}
