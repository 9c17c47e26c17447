/*
 * Trains on the present values of a column, whatever their class, by joining the cheapest pair of
 * neighbouring clusters again and again. closestPair picks the pair, finished decides whether it
 * may be merged, mergeWithUpper joins it, and sizeCriterion scores the partitions when a criterion
 * is set. A Pair holds an iterator into clusters_, so train fetches a new one after each merge.
 */
#include "transform/vekFeatDiscretizeClusteringCenters.h"

#include <cmath>

const char* const FactoryParams::CentersClusteringParamList::criterionTexts[3] = {
    "None", "K1(n) = 1/n*SUM(Ni-N)^2", "K2(n) = 1/n*SUM|Ni-N|"};

namespace FeatDiscretizeClusteringCentersUtils {

const vekFeatTransform::Factory& Creator::getFactory() const { return Factory::instance(); }

std::unique_ptr<vekFeatTransform> Creator::create() const {
  return std::make_unique<vekFeatDiscretizeClusteringCenters>(*this);
}

Factory::Factory()
    : Factory::vekTransformKindFactory(&vekColumnDiscretizerGroup::instance(), "Clustering Centers Discr. ",
                                       "OCTDCC") {}

std::unique_ptr<CreatorBase> Factory::createCreator(const FactoryParams::List& list) const {
  const auto& own = FactoryParams::listAs<FactoryParams::CentersClusteringParamList>(list);
  return std::make_unique<Creator>(own.multiplier.getValue(), own.criterion.getSelected());
}

std::unique_ptr<vekFeatTransform::Creator> Factory::readCreator(std::istream&) const {
  return std::make_unique<Creator>();
}

}  // namespace FeatDiscretizeClusteringCentersUtils

vekFeatDiscretizeClusteringCenters::vekFeatDiscretizeClusteringCenters(const Creator& creator, vekFeatureIndex key)
    : multiplier_(creator.getMultiplier()), criterion_(creator.getCriterion()) {
  setKey(key);
}

void vekFeatDiscretizeClusteringCenters::train(vekDataSet& data, vekFeatureIndex key) {
  vekFeatDiscretizeClustering::train(data, key);
  recordLabelCount(data);
  // The whole dataset size, rows with a missing value included; it is used only for the even share
  // in sizeCriterion.
  const std::size_t n = data.getItemCount();
  const auto f = static_cast<std::size_t>(key);
  for (const auto& item : data.items())
    if (!vekValue::isMissing(item.sample[f])) countValue(item.sample[f]);

  const int distinct = buildClusters();
  // Stays the result when a criterion is set but no partition after a merge qualifies.
  ClusterList best = clusters_;
  // The inner gaps add up to last minus first: values 1, 2, 4, 10 give 9 / 3 = 3, and a multiplier
  // of 3 makes the threshold 9. With fewer than two distinct values there is no gap to divide by.
  averageGap_ = distinct > 1 ? (clusters_.back().low - clusters_.front().low) / (distinct - 1) : 0.0;
  const double threshold = multiplier_ * averageGap_;

  Pair pair = closestPair();
  bool reached = false;
  double bestK = HUGE_VAL;
  while (!finished(pair, threshold)) {
    mergeWithUpper(pair.lower);
    pair = closestPair();
    // Stays set even if a later pair lies closer, because the merge cost depends on the sizes as
    // well as on the gap.
    if (pair.gap >= threshold) reached = true;
    if (reached && criterion_ != 0) {
      const double k = sizeCriterion(n);
      if (k <= bestK) {
        best = clusters_;
        bestK = k;
      }
    }
  }
  if (criterion_ != 0) clusters_ = std::move(best);
  computeCutPoints();
}

// With a single cluster lower stays end(), so finished has to be asked before the pair is merged.
vekFeatDiscretizeClusteringCenters::Pair vekFeatDiscretizeClusteringCenters::closestPair() {
  Pair closest{clusters_.end(), 0.0};
  double least = HUGE_VAL;
  for (auto a = clusters_.begin(), b = std::next(a); a != clusters_.end() && b != clusters_.end(); a = b++) {
    const double na = a->count, nb = b->count;
    const double weight = std::fabs(b->mean - a->mean) * na * nb / ((na + nb) * (na + nb));
    // Sizes 1 and 3 with means 2 and 6 give weight 4 * 3 / 16 = 0.75 and cost 4 * 0.75 = 3.
    const double cost = (na + nb) * weight;
    // The first pair is taken without comparing, so that a pair is found even if its cost is
    // infinite.
    if (closest.lower == clusters_.end() || cost < least) {
      least = cost;
      closest = {a, b->mean - a->mean};
    }
  }
  return closest;
}

bool vekFeatDiscretizeClusteringCenters::finished(const Pair& pair, double threshold) const {
  // The size test comes first and also covers the lists that have no pair to merge.
  return clusters_.size() <= 2 || (criterion_ == 0 && pair.gap >= threshold);
}

double vekFeatDiscretizeClusteringCenters::sizeCriterion(std::size_t n) const {
  if (criterion_ == 0) return 0.0;
  const auto k = static_cast<long long>(clusters_.size());
  // Whole-number division: 10 examples in 3 clusters give an even share of 3. Sizes 5, 3, 2 then
  // score (4 + 0 + 1) / 3 for K1 and (2 + 0 + 1) / 3 = 1 for K2.
  const double even = static_cast<double>(static_cast<long long>(n) / k);
  double sum = 0.0;
  for (const auto& cluster : clusters_) {
    const double d = cluster.count - even;
    sum += criterion_ == 1 ? d * d : std::fabs(d);
  }
  return sum / static_cast<double>(k);
}

void vekFeatDiscretizeClusteringCenters::mergeWithUpper(ClusterList::iterator lower) {
  auto upper = std::next(lower);
  lower->addValues(*upper);
  lower->mergeMean(*upper);
  // Erased last, because both calls above read it; the iterator to the lower cluster stays valid
  // in a list.
  clusters_.erase(upper);
}

std::unique_ptr<vekFeatTransform> vekFeatDiscretizeClusteringCenters::clone() const {
  auto copy = std::make_unique<vekFeatDiscretizeClusteringCenters>();
  copyMappingTo(*copy);
  return copy;
}

const vekFeatTransform::Factory& vekFeatDiscretizeClusteringCenters::getFactory() const {
  return FeatDiscretizeClusteringCentersUtils::Factory::instance();
}
