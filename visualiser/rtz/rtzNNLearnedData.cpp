/*
 * Classifies an item by the labels of its nearest training items under a weighted distance.
 * Training has to come first: it stores the set, builds the value-difference tables if the nominal
 * mode asks for them, and settles the weights. Classification then scans every stored item, keeps
 * the k nearest in order and lets them vote by inverse distance. Two shortcuts depend on training:
 * the early end of a distance sum needs weights that are not negative, and the neighbour list
 * needs a k of at least 1.
 */
#include "visualiser/rtz/rtzNNLearnedData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "visualiser/rtz/rtzReliefF.h"

// A k of 0 is raised to 1, because classifyNeighbours reads the last kept neighbour as soon as k
// are held and would do so on an empty list.
rtzNNLearnedData::rtzNNLearnedData(int nominalDistanceMode, int distanceMode, unsigned k, int weightsMode)
    : k_(k == 0 ? 1 : k),
      weightsMode_(weightsMode),
      nominalDistanceMode_(nominalDistanceMode),
      distanceMode_(distanceMode) {}

std::size_t rtzNNLearnedData::prepare(const rtzVectorTS& set) {
  trained_ = true;
  set_ = set;
  mvdm_.clear();
  mvdm_.resize(set_.getItemSize());
  if (nominalDistanceMode_ == 1)
    for (std::size_t f = 0; f < mvdm_.size(); ++f)
      if (set_.isNominal(f)) mvdm_[f] = std::make_unique<rtzMVDMDistance>(f, set_, 1.0);
  // Needs more items than k: with 5 items a k of 5 becomes 1, with 6 it stays 5. The member itself
  // is overwritten.
  if (k_ >= set_.getItemCount()) k_ = 1;
  return set_.getItemCount();
}

std::size_t rtzNNLearnedData::train(const rtzVectorTS& set) {
  const std::size_t count = prepare(set);
  if (weightsMode_ != 0) {
    rtzReliefF relief(reliefParams_);
    relief.calcWeights(set, weights_);
    // The entry for the class; distances run over item features only and do not use it.
    weights_.push_back(1.0);
  } else {
    weights_.assign(set.getFeatureCount(), 1.0);
  }
  // With a negative weight a partial sum could still fall, so distanceWithin may then not stop
  // early.
  termsNonNegative_ = std::all_of(weights_.begin(), weights_.end(), [](double w) { return w >= 0; });
  return count;
}

std::size_t rtzNNLearnedData::trainWithWeights(const rtzVectorTS& set, const std::vector<double>& weights) {
  // Checked before prepare, so a vector that is too short leaves the earlier training in place.
  // The class weight may be missing.
  if (weightsMode_ != 0 && weights.size() < set.getItemSize())
    throw std::invalid_argument("The weights do not match the features of the training set");
  const std::size_t count = prepare(set);
  if (weightsMode_ != 0)
    weights_ = weights;
  else
    weights_.assign(set.getFeatureCount(), 1.0);
  termsNonNegative_ = std::all_of(weights_.begin(), weights_.end(), [](double w) { return w >= 0; });
  return count;
}

double rtzNNLearnedData::calcNominalDistance(double a, double b, std::size_t feature) {
  if (!set_.isNominal(feature)) throw std::runtime_error("calcNominalDistance is N/A for real feature");
  switch (nominalDistanceMode_) {
    case 0:
      return a == b ? 0.0 : 1.0;
    case 1:
      return calcMVDMDistance(a, b, feature);
    default:
      return 0.5;
  }
}

double rtzNNLearnedData::calcMVDMDistance(double a, double b, std::size_t feature) {
  if (feature >= mvdm_.size()) throw std::runtime_error("Incorect feature index!");
  if (!set_.isNominal(feature)) throw std::runtime_error("calcMVDMDistance is N/A for real feature");
  // Builds the table on first use when prepare made none, as in nominal modes other than 1.
  if (!mvdm_[feature]) mvdm_[feature] = std::make_unique<rtzMVDMDistance>(feature, set_, 1.0);
  return mvdm_[feature]->valueDistance(a, b);
}

double rtzNNLearnedData::calcDistance(const rtzItem& x, const rtzItem& y) {
  return distanceWithin(x, y, std::numeric_limits<double>::infinity());
}

// Gives the exact distance when it is below bound; otherwise the result may be a partial sum that
// only shows the item is not nearer. No root is taken: differences 0.5 and 1 with weights 1 and 2
// give 2.5 in mode 1 and 2.25 in the others.
double rtzNNLearnedData::distanceWithin(const rtzItem& x, const rtzItem& y, double bound) {
  const std::size_t size = set_.getItemSize();
  if (x.size() < size || y.size() < size) throw std::invalid_argument("The item's size is wrong");
  double sum = 0.0;
  for (std::size_t i = 0; i < size; ++i) {
    double d;
    // An unknown on either side counts as half a difference, whatever the nominal mode.
    if (rtzIsUnknownValue(x[i]) || rtzIsUnknownValue(y[i]))
      d = 0.5;
    else if (set_.isNominal(i))
      d = calcNominalDistance(x[i], y[i], i);
    else
      d = std::fabs(x[i] - y[i]);
    sum += distanceMode_ == 1 ? weights_[i] * d : weights_[i] * d * d;
    if (sum >= bound && termsNonNegative_) return sum;
  }
  return sum;
}

rtzLabel rtzNNLearnedData::classify(const rtzItem& item) {
  std::vector<std::size_t> scratch;
  return classifyNeighbours(item, scratch);
}

rtzLabel rtzNNLearnedData::classifyNeighbours(const rtzItem& item, std::vector<std::size_t>& neighbours) {
  // The k nearest by distance, the lower index first among equal distances; an item must
  // lie nearer than the feature count + 1.
  struct Slot {
    double distance;
    std::size_t index;
  };
  std::vector<Slot> nearest;
  nearest.reserve(k_ + 1);
  const double farthest = static_cast<double>(set_.getFeatureCount()) + 1.0;
  for (std::size_t n = 0; n < set_.getItemCount(); ++n) {
    // Once k are held, a newcomer must be strictly nearer than the worst of them. With k = 2 and
    // distances 0.3, 0.1, 0.3, 0.2, the third is skipped and the fourth pushes out the first.
    const double bound = nearest.size() == k_ ? nearest.back().distance : farthest;
    const double distance = distanceWithin(set_.getItem(n), item, bound);
    if (!(distance < bound)) continue;
    auto at = std::upper_bound(nearest.begin(), nearest.end(), distance,
                               [](double d, const Slot& slot) { return d < slot.distance; });
    nearest.insert(at, Slot{distance, n});
    if (nearest.size() > k_) nearest.pop_back();
  }
  // Filled before the checks that may throw, so the caller has the neighbours even then.
  neighbours.clear();
  for (const Slot& slot : nearest) neighbours.push_back(slot.index);
  if (nearest.empty()) throw std::runtime_error("No training instance lies near enough to classify the instance");

  // The vote: a neighbour at distance 0 decides at once; otherwise each scores 1 / distance
  // for its label, the top score wins, then the most neighbours, then the lowest label.
  std::vector<double> scores(set_.getLabelRange(), 0.0);
  std::vector<unsigned> counts(set_.getLabelRange(), 0);
  bool voted = false;
  for (const Slot& slot : nearest) {
    const rtzLabel label = set_.getLabel(slot.index);
    if (rtzIsUnknownLabel(label)) continue;
    voted = true;
    ++counts[label];
    // Must come before the division below.
    if (slot.distance == 0.0) return label;
    scores[label] += 1.0 / slot.distance;
  }
  if (!voted) throw std::runtime_error("The nearest training instances have no known class");
  // One neighbour of label 0 at 0.25 scores 4, and two of label 1 at 0.5 also score 4; label 1
  // wins with more neighbours.
  const double top = *std::max_element(scores.begin(), scores.end());
  rtzLabel winner = rtzUnknownLabel;
  for (rtzLabel label = 0; label < scores.size(); ++label)
    if (scores[label] == top && counts[label] > 0 && (winner == rtzUnknownLabel || counts[label] > counts[winner]))
      winner = label;
  return winner;
}
