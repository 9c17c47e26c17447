/*
 * Clusters examples by repeated passes: each pass measures every example against fixed centres,
 * assigns it to a cluster or to the unassigned bucket, and then recomputes the centres from the
 * new members. Member lists are double-buffered, so a pass reads the previous lists while filling
 * the current ones. The centres are also kept in a laid-out block that the distance measurements
 * read, so it has to be rebuilt after every change to a centre or to the cluster list.
 */
#include "learn/vekKMeansUtility.h"

#include <algorithm>
#include <cmath>

#include "distance/vekMetric.h"
#include "learn/vekIndexSampler.h"
#include "learn/vekWorkTeam.h"

namespace {
constexpr int maxSeedRedraws = 5;
constexpr int maxPassesWithoutGain = 10;
// A pass measures its examples' distances this many at a time (bounding the memory for
// them), in pieces of visitsPerPiece on a work team.
constexpr std::size_t visitsPerChunk = 8192;
constexpr std::size_t visitsPerPiece = 128;
}  // namespace

bool isNearlyZero(double x) { return std::fabs(x) < 1e-5; }

bool isNearlyEqual(double a, double b) {
  const double difference = std::fabs(a - b);
  // The relative test divides by the first argument: 1000 and 1000.005 differ by 0.005, a ratio of
  // 5e-6, and count as equal.
  return difference < 1e-5 || (std::fabs(a) > 1 && difference / std::fabs(a) < 1e-5);
}

vekKMeansCluster::vekKMeansCluster(const vekExample* seed) {
  // The deep copy matters because recomputeCentre overwrites the centre's values in place, which
  // must not reach the seed example.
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
  // The mean columns are averaged together in one walk over the members.
  std::vector<vekFeatureIndex> meanFeatures;
  for (const auto& column : metric.getColumns())
    if (column.distance->kind() == vekDistance::MeanCentre) meanFeatures.push_back(column.feature);
  std::vector<double> means;
  std::vector<vekDeviationAcc> meanAccumulators;
  // The means come back in the order of meanFeatures, so the loop below, walking the columns in
  // that same order, can pair them up with a running index.
  calcMeanCentres(meanFeatures, members.begin(), members.end(), means, meanAccumulators);
  std::size_t mean = 0;
  for (const auto& column : metric.getColumns()) {
    vekDeviationAcc& acc = accumulators_[static_cast<std::size_t>(column.feature)];
    double& slot = featureSlot(centre_, column.feature);
    if (column.distance->kind() == vekDistance::MeanCentre) {
      slot = means[mean];
      acc = meanAccumulators[mean++];
    } else {
      slot = calcCentre(column.feature, members.begin(), members.end(), *column.distance, acc);
    }
  }
}

std::unique_ptr<vekKMeansCluster> vekKMeansUtility::newCluster(const vekExample& example) {
  return std::make_unique<vekKMeansCluster>(&example);
}

// Taking the pointer by value destroys the cluster on return, unless an override moves it
// elsewhere.
void vekKMeansUtility::deleteCluster(std::unique_ptr<vekKMeansCluster> cluster) {}

void vekKMeansUtility::deleteClusters() {
  for (auto& cluster : clusters_) deleteCluster(std::move(cluster));
  clusters_.clear();
  layOutCentres();
  unassigned_ = vekKMeansCluster(nullptr);
}

int vekKMeansUtility::run(std::vector<vekExample>::const_iterator first,
                          std::vector<vekExample>::const_iterator last, int k) {
  deleteClusters();
  const int n = static_cast<int>(last - first);
  k = std::max(k, 1);
  // With at least as many clusters as examples, each example is its own centre at distance 0. An
  // empty run also lands here, since k is at least 1, and returns 0.
  if (k >= n) {
    for (auto it = first; it != last; ++it) {
      clusters_.push_back(newCluster(*it));
      clusters_.back()->addMember(&*it, 0.0);
    }
    layOutCentres();
    return n;
  }
  if (k == 1) {
    clusters_.push_back(newCluster(*first));
    for (auto it = first; it != last; ++it) clusters_.back()->addMember(&*it, 0.0);
    clusters_.back()->recomputeCentre(*metric_);
    layOutCentres();
    return 1;
  }
  seedClusters(first, n, k);
  layOutCentres();

  // The first pass has no earlier assignment, so every example enters with noCluster and the total
  // it yields is the baseline for later passes.
  swapMemberLists();
  visits_.clear();
  for (auto it = first; it != last; ++it) visits_.push_back({&*it, noCluster});
  double best = assignVisits();
  updateCentres();

  for (int withoutGain = 0;;) {
    // Swapping comes before the visits are gathered: the lists just filled become the previous
    // ones, and assignment then appends to emptied lists.
    swapMemberLists();
    changes_ = 0;
    visits_.clear();
    for (std::size_t c = 0; c < clusters_.size(); ++c)
      for (const vekExample* member : clusters_[c]->previousMembers()) visits_.push_back({member, c});
    for (const vekExample* member : unassigned_.previousMembers()) visits_.push_back({member, noCluster});
    const double total = assignVisits();
    // Without a move the members are those the present centres were computed from, so another
    // update is not needed.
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
  // Bounds all draws by the n - 1 distinct indices: for n = 10 and k = 3 this gives (10 - 3 - 1) /
  // 3 = 2 redraws, so at most 3 * 3 = 9 draws. When the redraws run out, the last example drawn is
  // used even if it has a missing value.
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
  // A cluster left without members keeps its old centre and can win examples again in a later
  // pass.
  for (auto& cluster : clusters_)
    if (!cluster->currentMembers().empty()) cluster->recomputeCentre(*metric_);
  layOutCentres();
}

void vekKMeansUtility::measureCentres(const vekExample& example, double* distances) const {
  if (plainSearch_) {
    for (std::size_t c = 0; c < clusters_.size(); ++c)
      distances[c] = metric_->distance(clusters_[c]->getCentre(), example);
    return;
  }
  metric_->distancesTo(centres_, example.sample.data(), distances);
}

double vekKMeansUtility::assignVisits() {
  const std::size_t k = clusters_.size();
  double total = 0.0;
  for (std::size_t begin = 0; begin < visits_.size(); begin += visitsPerChunk) {
    const std::size_t count = std::min(visitsPerChunk, visits_.size() - begin);
    // Row v holds the k distances of visit v, so pieces measured in parallel write to separate
    // parts of the buffer.
    distances_.resize(count * k);
    // The centres stay put for the whole pass, so the distances are measured ahead, on the
    // team if there is one; the examples are then assigned one by one in visiting order.
    vekWorkTeam::scan(team_, count, visitsPerPiece, [&](std::size_t first, std::size_t last) {
      for (std::size_t v = first; v < last; ++v) measureCentres(*visits_[begin + v].example, &distances_[v * k]);
    });
    for (std::size_t v = 0; v < count; ++v)
      total += assignToNearest(*visits_[begin + v].example, visits_[begin + v].from, &distances_[v * k]);
  }
  return total;
}

void vekKMeansUtility::layOutCentres() {
  std::vector<const double*> centres;
  for (const auto& cluster : clusters_) centres.push_back(cluster->getCentre().sample.data());
  metric_->layOut(centres.data(), centres.size(), centres_);
}

std::size_t vekKMeansUtility::nearestCentre(const vekExample& example) const {
  std::vector<double> distances(clusters_.size());
  measureCentres(example, distances.data());
  std::size_t nearest = 0;
  // The strict comparison keeps the first of equal centres; unlike a clustering pass, a tie here
  // still gives a cluster.
  for (std::size_t c = 1; c < distances.size(); ++c)
    if (distances[c] < distances[nearest]) nearest = c;
  return nearest;
}

double vekKMeansUtility::assignToNearest(const vekExample& example, std::size_t fromPosition,
                                         const double* distances) {
  vekKMeansCluster* const from = fromPosition == noCluster ? nullptr : clusters_[fromPosition].get();
  vekKMeansCluster* candidate = nullptr;
  double candidateDistance = 0.0;
  if (from) {
    const double d0 = distances[fromPosition];
    // An example sitting on its own centre stays there without looking at the others, even if
    // another centre coincides with it.
    if (isNearlyZero(d0)) {
      from->addMember(&example, 0.0);
      return 0.0;
    }
    candidate = from;
    candidateDistance = d0;
  }
  const vekKMeansCluster* tie = nullptr;
  double tieDistance = 0.0;
  for (std::size_t c = 0; c < clusters_.size(); ++c) {
    vekKMeansCluster* cluster = clusters_[c].get();
    if (cluster == candidate) continue;
    const double d = distances[c];
    // A tie is only provisional, as a later centre may be clearly nearer. With distances 2, 2 and
    // 1 the second is noted as a tie at 2, then the third becomes the candidate at 1, and the
    // check after the loop drops the tie.
    if (candidate && isNearlyEqual(d, candidateDistance)) {
      tie = cluster;
      tieDistance = candidateDistance;
    } else if (!candidate || d < candidateDistance) {
      candidate = cluster;
      candidateDistance = d;
      if (d == 0.0) break;
    }
  }
  if (tie && isNearlyEqual(tieDistance, candidateDistance)) candidate = nullptr;
  // Moving into or out of the unassigned bucket counts as a change, while staying in it does not,
  // since both pointers are then null.
  if (candidate != from) ++changes_;
  // The power is applied to the bucket's examples too, so they weigh in the pass total; at power 2
  // a distance of 3 adds 9.
  const double added = std::pow(candidateDistance, metric_->getPower());
  (candidate ? *candidate : unassigned_).addMember(&example, added);
  return added;
}
