/*
 * Learns prototypes by running k-means within each class and adding more for as long as the number
 * of correctly classified training examples rises. learn prepares a copy of the data, trains the
 * metric on it, makes one cluster per class and lets refine try one more for each class in turn. A
 * try swaps the class's prototypes in store_ and must beat the score in correctCount_, or the old
 * ones come back. Hits are counted and the class table is built only after the last swap.
 */
#include "learn/snmc/vekSNMCLD.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "learn/vekWorkTeam.h"

namespace {

// The examples of every class of the set, by label in the class index's order (a missing
// label first): k-means runs over examples, the class index holds samples.
using ClassGroups = std::map<double, std::vector<vekExample>, vekValueLess>;

ClassGroups groupByClass(const vekDataSet& set) {
  ClassGroups groups;
  const auto classIndex = static_cast<std::size_t>(set.getClassIndex());
  for (const auto& item : set.items()) groups[item.sample[classIndex]].push_back(item);
  return groups;
}

}  // namespace

vekSNMCLD::vekSNMCLD() = default;
vekSNMCLD::~vekSNMCLD() = default;

void vekSNMCLD::adoptMetricCreator(std::unique_ptr<vekMetric::Creator> creator) {
  metric_.setCreator(std::move(creator));
}
void vekSNMCLD::adoptTransformCreator(std::unique_ptr<TransformUtils::Creator> creator) {
  transform_.setCreator(std::move(creator));
}
void vekSNMCLD::adoptNoiseCreator(std::unique_ptr<vekDSModifier::Creator> creator) {
  noise_.setCreator(std::move(creator));
}
void vekSNMCLD::setMetricCreator(const vekMetric::Creator* creator) { metric_.setCreatorClone(creator); }

bool vekSNMCLD::isCompatible(const vekDataSet& data) const { return hasSameStructure(trainingStructure_.get(), data); }

void vekSNMCLD::clearModel() {
  store_.deleteAll();
  // Goes together with the store, because the cached choices point at the store's prototypes.
  trialCache_.invalidate();
  metric_.reset();
  transform_.reset();
  noise_.reset();
  trainingStructure_.reset();
  transformedStructure_.reset();
  counters_.clear();
  classTable_.clear();
  correctCount_ = 0;
}

void vekSNMCLD::learn(vekDataSet& data) {
  requireCalibrated(data);
  if (!metric_.getCreator() && !metric_.getProduct()) throw std::runtime_error("The metric is not set");
  clearModel();
  // Taken before any discretization: isCompatible compares other data with this structure, not
  // with the transformed one.
  trainingStructure_.reset(data.copyStructure());
  // Noise reduction and discretization modify the set they are given, so they work on a copy.
  vekDataSet work(data);
  work.makeItemsUnique();
  if (noiseBeforeDiscretization_) reduceNoise(work);
  discretize(work);
  if (!noiseBeforeDiscretization_) reduceNoise(work);
  transformedStructure_.reset(work.copyStructure());
  work.calibrate();
  store_.reset(trainingStructure_->getFeatureCount(), trainingStructure_->getClassIndex());
  if (metric_.getCreator()) metric_.createAndTrain(work);
  // Every trial classifies the whole work set: a team of threads shares that for the span
  // of this learning.
  team_ = std::make_unique<vekWorkTeam>(vekWorkTeam::suitedSize(work.getItemCount()));
  // Ends the team on every way out of learn, also when a step below throws.
  struct TeamRelease {
    std::unique_ptr<vekWorkTeam>& team;
    ~TeamRelease() { team.reset(); }
  } release{team_};
  makeInitialPrototypes(work);
  refine(work);
  // Numbers are given only now because refine may still replace prototypes, and the counters are
  // kept by number.
  numberPrototypes();
  countPrototypeHits(work, counters_, true);
  buildClassTable(work, counters_, classTable_);
}

void vekSNMCLD::reduceNoise(vekDataSet& set) {
  if (!noise_.hasCreator()) return;
  if (noise_.getCreator()) noise_.createAndTrain(set);
  noise_.getProduct()->modify(set);
}

void vekSNMCLD::discretize(vekDataSet& set) {
  if (!transform_.hasCreator()) return;
  if (transform_.getCreator()) transform_.createAndTrain(set);
  transform_.getProduct()->modify(set);
}

void vekSNMCLD::addClusterPrototypes(const vekKMeansUtility& kMeans, double label, bool recompute) {
  for (const auto& cluster : kMeans.getClusters()) {
    std::unique_ptr<SNMCPrototype> p = newPrototype(label);
    initPrototype(*p, *cluster, recompute);
    store_.insert(std::move(p));
  }
}

void vekSNMCLD::makeInitialPrototypes(vekDataSet& set) {
  store_.deleteAll();
  trialCache_.invalidate();
  for (const auto& [label, group] : groupByClass(set)) {
    vekKMeansUtility kMeans(*metric_.getProduct());
    kMeans.setPlainSearch(plainSearch_);
    kMeans.setWorkTeam(team_.get());
    kMeans.run(group.begin(), group.end(), 1);
    addClusterPrototypes(kMeans, label, true);
  }
  prototypesChanged();
  correctCount_ = countCorrect(set);
}

// The loop ends because a further pass needs a successful try, each success raises correctCount_,
// and that cannot exceed n.
void vekSNMCLD::refine(vekDataSet& set) {
  const auto n = static_cast<int>(set.getItemCount());
  if (correctCount_ == n) return;
  const ClassGroups groups = groupByClass(set);
  bool changed = true;
  while (changed) {
    changed = false;
    for (const auto& [label, group] : groups) {
      const int b = store_.countOfClass(label);
      // Filling the cache costs a run over the set, so it is done only when a try will follow: b +
      // 1 prototypes need more than b examples, the same limit tryMorePrototypes applies.
      if (trialCacheEnabled_ && kMeansIterations_ > 0 && group.size() > static_cast<std::size_t>(b))
        fillTrialCache(set, label);
      // Every try of a pass asks for the same b + 1 prototypes and each one runs, so that a
      // later try may replace what an earlier one installed.
      for (int i = 0; i < kMeansIterations_; ++i)
        if (tryMorePrototypes(set, b + 1, label, group, false)) changed = true;
      // The next class's trials may delete prototypes that this cache points at.
      trialCache_.invalidate();
      if (correctCount_ == n) return;
    }
  }
}

bool vekSNMCLD::tryMorePrototypes(vekDataSet& set, int k, double label, const std::vector<vekExample>& group,
                                  bool force) {
  // Leaving before takeOutClass keeps the store and the score untouched.
  if (group.size() < static_cast<std::size_t>(k)) return false;
  store_.takeOutClass(label);
  vekKMeansUtility kMeans(*metric_.getProduct());
  kMeans.setPlainSearch(plainSearch_);
  kMeans.setWorkTeam(team_.get());
  kMeans.run(group.begin(), group.end(), k);
  addClusterPrototypes(kMeans, label, false);
  prototypesChanged();
  const int c = trialCache_.isFor(label) ? countCorrectWithCache(set, label) : countCorrect(set);
  // A tie is refused too: with 90 right so far, another 90 restores the old prototypes and 91
  // installs the new ones. With force the new ones stay even if the score drops.
  if (c <= correctCount_ && !force) {
    store_.putBackClass(label);
    prototypesChanged();
    return false;
  }
  correctCount_ = c;
  store_.deleteTakenOut();
  return true;
}

std::unique_ptr<SNMCPrototype> vekSNMCLD::newPrototype(double label) const {
  return std::make_unique<SNMCPrototype>(static_cast<std::size_t>(store_.getFeatureCount()), store_.getClassPosition(),
                                         label);
}

void vekSNMCLD::initPrototype(SNMCPrototype& p, const vekKMeansCluster& cluster, bool) const {
  // Read before the loop, which overwrites the class position with the cluster centre's value; the
  // label is then written back, since the store sorts by it.
  const double label = p.getLabel();
  const vekSample& centre = cluster.getCentre().sample;
  vekSample& own = p.getCentre();
  for (std::size_t i = 0; i < own.size(); ++i) own[i] = centre[i];
  own[static_cast<std::size_t>(p.getClassPosition())] = label;
  p.size = static_cast<int>(cluster.currentMembers().size());
  p.spread = cluster.currentSum();
  p.weight = 1.0;
}

// The bound is meant for the weighted distance, so the metric gets it divided by the weight, which
// must not be 0. With weight 2 and bound 6 the metric gets 3, and its 2.5 is returned as 5.
double vekSNMCLD::boundedDistance(const SNMCPrototype& p, const vekExample& x, double bound) const {
  return getMetric()->distanceWithin(p.centreExample(), x, bound / p.weight) * p.weight;
}

double vekSNMCLD::prototypeDistance(const SNMCPrototype& p, const vekExample& x) const {
  return getMetric()->distance(p.centreExample(), x) * p.weight;
}

// Uses plain metric distances, without a prototype's weight, and does not average: distances 1, 2
// and 2 give 9, and no members give 0.
double vekSNMCLD::sumSquaredDistances(const vekKMeansCluster::Members& members, const vekExample& centre) const {
  double sum = 0.0;
  for (const vekExample* m : members) {
    const double d = getMetric()->distance(*m, centre);
    sum += d * d;
  }
  return sum;
}
