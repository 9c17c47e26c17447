#include "learn/vekKMeansUtility.h"

#include <algorithm>
#include <cmath>

#include "distance/vekMetric.h"
#include "learn/vekIndexSampler.h"

namespace {
constexpr int maxSeedRedraws = 5;
constexpr int maxPassesWithoutGain = 10;
}  // namespace

bool isNearlyZero(double x) { return std::fabs(x) < 1e-5; }

bool isNearlyEqual(double a, double b) {
  const double difference = std::fabs(a - b);
  return difference < 1e-5 || (std::fabs(a) > 1 && difference / std::fabs(a) < 1e-5);
}

vekKMeansCluster::vekKMeansCluster(const vekExample* seed) {
  if (seed) centre_ = vekExample(vekSample::deepCopy(seed->sample), 1.0);
}

void vekKMeansCluster::addMember(const vekExample* example, double distance) {
  members_[current_].push_back(example);
  sums_[current_] += distance;
}

void vekKMeansCluster::swapMemberLists() {
  current_ = 1 - current_;
  members_[current_].clear();
  sums_[current_] = 0.0;
}

void vekKMeansCluster::recomputeCentre(const vekMetric& metric) {
  const Members& members = currentMembers();
  accumulators_.assign(centre_.sample.size(), vekDeviationAcc());
  for (const auto& column : metric.getColumns())
    featureSlot(centre_, column.feature) =
        calcCentre(column.feature, members.begin(), members.end(), *column.distance,
                   accumulators_[static_cast<std::size_t>(column.feature)]);
}

std::unique_ptr<vekKMeansCluster> vekKMeansUtility::newCluster(const vekExample& example) {
  return std::make_unique<vekKMeansCluster>(&example);
}

void vekKMeansUtility::deleteCluster(std::unique_ptr<vekKMeansCluster> cluster) {}

void vekKMeansUtility::deleteClusters() {
  for (auto& cluster : clusters_) deleteCluster(std::move(cluster));
  clusters_.clear();
  unassigned_ = vekKMeansCluster(nullptr);
}

int vekKMeansUtility::run(std::vector<vekExample>::const_iterator first,
                          std::vector<vekExample>::const_iterator last, int k) {
  deleteClusters();
  const int n = static_cast<int>(last - first);
  k = std::max(k, 1);
  if (k >= n) {
    for (auto it = first; it != last; ++it) {
      clusters_.push_back(newCluster(*it));
      clusters_.back()->addMember(&*it, 0.0);
    }
    return n;
  }
  if (k == 1) {
    clusters_.push_back(newCluster(*first));
    for (auto it = first; it != last; ++it) clusters_.back()->addMember(&*it, 0.0);
    clusters_.back()->recomputeCentre(*metric_);
    return 1;
  }
  seedClusters(first, n, k);

  swapMemberLists();
  double best = 0.0;
  for (auto it = first; it != last; ++it) best += assignToNearest(*it, nullptr);
  updateCentres();

  for (int withoutGain = 0;;) {
    swapMemberLists();
    double total = 0.0;
    changes_ = 0;
    for (auto& cluster : clusters_)
      for (const vekExample* member : cluster->previousMembers()) total += assignToNearest(*member, cluster.get());
    for (const vekExample* member : unassigned_.previousMembers()) total += assignToNearest(*member, nullptr);
    if (changes_ == 0) return k;
    updateCentres();
    if (total < best) {
      best = total;
      withoutGain = 0;
    } else if (++withoutGain >= maxPassesWithoutGain) {
      return k;
    }
  }
}

// Seeds come from the first n - 1 examples; an example with a missing value is redrawn a
// few times, as far as the examples left allow.
void vekKMeansUtility::seedClusters(std::vector<vekExample>::const_iterator first, int n, int k) {
  vekIndexSampler sampler(0, n - 1, false);
  const int redraws = std::min((n - k - 1) / k, maxSeedRedraws);
  for (int c = 0; c < k; ++c) {
    int index = sampler.next();
    for (int tries = 0; tries < redraws && hasMissingValue(first[index].sample); ++tries) index = sampler.next();
    clusters_.push_back(newCluster(first[index]));
  }
}

void vekKMeansUtility::swapMemberLists() {
  unassigned_.swapMemberLists();
  for (auto& cluster : clusters_) cluster->swapMemberLists();
}

void vekKMeansUtility::updateCentres() {
  for (auto& cluster : clusters_)
    if (!cluster->currentMembers().empty()) cluster->recomputeCentre(*metric_);
}

double vekKMeansUtility::assignToNearest(const vekExample& example, vekKMeansCluster* from) {
  vekKMeansCluster* candidate = nullptr;
  double candidateDistance = 0.0;
  if (from) {
    const double d0 = metric_->distance(from->getCentre(), example);
    if (isNearlyZero(d0)) {
      from->addMember(&example, 0.0);
      return 0.0;
    }
    candidate = from;
    candidateDistance = d0;
  }
  const vekKMeansCluster* tie = nullptr;
  double tieDistance = 0.0;
  for (auto& cluster : clusters_) {
    if (cluster.get() == candidate) continue;
    const double d = metric_->distance(cluster->getCentre(), example);
    if (candidate && isNearlyEqual(d, candidateDistance)) {
      tie = cluster.get();
      tieDistance = candidateDistance;
    } else if (!candidate || d < candidateDistance) {
      candidate = cluster.get();
      candidateDistance = d;
      if (d == 0.0) break;
    }
  }
  if (tie && isNearlyEqual(tieDistance, candidateDistance)) candidate = nullptr;
  if (candidate != from) ++changes_;
  const double added = std::pow(candidateDistance, metric_->getPower());
  (candidate ? *candidate : unassigned_).addMember(&example, added);
  return added;
}
