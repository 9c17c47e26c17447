#pragma once
#include <memory>
#include <vector>

#include "dataset/vekCentre.h"
#include "dataset/vekDataSet.h"
#include "distance/vekMetric.h"

class vekWorkTeam;

// One k-means cluster: its centre, and two member lists (the current pass's and the
// previous pass's) with the sums of their members' distances raised to the metric's power.
// The unassigned bucket is a cluster without a centre.
class vekKMeansCluster {
 public:
  using Members = std::vector<const vekExample*>;

  // Centred on a private copy of the seed's values; no seed makes the bucket.
  explicit vekKMeansCluster(const vekExample* seed);

  const Members& currentMembers() const { return members_[current_]; }
  const Members& previousMembers() const { return members_[1 - current_]; }
  double currentSum() const { return sums_[current_]; }
  // The centre as an example of weight 1, so the metric can measure it.
  const vekExample& getCentre() const { return centre_; }
  // The spread of each feature's values around the centre, by feature index, as of the
  // last recomputation (features outside the metric keep an empty accumulator).
  const std::vector<vekDeviationAcc>& getAccumulators() const { return accumulators_; }

  void addMember(const vekExample* example, double distance);
  // The current list becomes the previous one; the other, emptied, becomes the current.
  void swapMemberLists();
  // Every metric column's centre over the current members; other features keep the seed's
  // values.
  void recomputeCentre(const vekMetric& metric);

 private:
  Members members_[2];
  double sums_[2] = {0.0, 0.0};
  int current_ = 0;
  vekExample centre_;
  std::vector<vekDeviationAcc> accumulators_;
};

// k-means over a run of examples under a trained metric (not owned): seeds are distinct
// random examples, avoiding examples with missing values; an example as near to two centres
// as to each other is left unassigned for that pass; the loop stops when no example moves
// or after 10 passes in a row without a smaller total distance.
class vekKMeansUtility {
 public:
  using Clusters = std::vector<std::unique_ptr<vekKMeansCluster>>;

  explicit vekKMeansUtility(const vekMetric& metric) : metric_(&metric) {}
  virtual ~vekKMeansUtility() = default;

  // Clusters the examples of [first, last) into k clusters and returns how many were made:
  // one per example when k is at least their number, otherwise k (some may end empty). A
  // k below 1 clusters as k = 1. Draws the seeds from the calling thread's generator. The
  // clusters refer to the run's examples, which must outlive them.
  int run(std::vector<vekExample>::const_iterator first, std::vector<vekExample>::const_iterator last, int k);

  const Clusters& getClusters() const { return clusters_; }
  // The position of the first cluster whose centre is nearest to the example (0 when there
  // is no cluster).
  std::size_t nearestCentre(const vekExample& example) const;
  const vekKMeansCluster& getUnassigned() const { return unassigned_; }
  const vekMetric& getMetric() const { return *metric_; }
  // Measures every centre with the metric's distance, one after another, rather than all
  // side by side (for comparison: the clusters are the same either way).
  void setPlainSearch(bool plain) { plainSearch_ = plain; }
  // Shares each pass's distance measurements with the team (not owned; null for none).
  void setWorkTeam(vekWorkTeam* team) { team_ = team; }

 protected:
  virtual std::unique_ptr<vekKMeansCluster> newCluster(const vekExample& example);
  virtual void deleteCluster(std::unique_ptr<vekKMeansCluster> cluster);

 private:
  void deleteClusters();
  void seedClusters(std::vector<vekExample>::const_iterator first, int n, int k);
  void swapMemberLists();
  void updateCentres();
  void layOutCentres();
  static constexpr std::size_t noCluster = static_cast<std::size_t>(-1);
  // An example of a pass and the position of the cluster it comes from.
  struct Visit {
    const vekExample* example;
    std::size_t from;
  };
  // The distances from the example to every centre, in cluster order.
  void measureCentres(const vekExample& example, double* distances) const;
  // Assigns the pass's visits in order; returns the sum of the distances added.
  double assignVisits();
  // Adds the example to the nearest cluster by its distances to the centres (staying in the
  // cluster at fromPosition when it sits on that centre), or to the unassigned bucket on a
  // tie; returns the distance added.
  double assignToNearest(const vekExample& example, std::size_t fromPosition, const double* distances);

  const vekMetric* metric_;
  Clusters clusters_;
  vekKMeansCluster unassigned_{nullptr};
  int changes_ = 0;
  bool plainSearch_ = false;
  vekMetricBlock centres_;     // the centres laid out for the metric, as of the last change
  vekWorkTeam* team_ = nullptr;
  std::vector<Visit> visits_;
  std::vector<double> distances_;  // a chunk of visits' distances to every centre, visit by visit
};

// |x| < 1e-5.
bool isNearlyZero(double x);
// |a - b| < 1e-5, or a relative difference below 1e-5 when |a| > 1.
bool isNearlyEqual(double a, double b);
