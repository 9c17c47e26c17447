#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "visualiser/rtz/rtzMVDMDistance.h"
#include "visualiser/rtz/rtzReliefFParams.h"
#include "visualiser/rtz/rtzVectorTS.h"

// ReliefF: estimates how well each attribute below the class separates the classes, from
// the k nearest items of the same class (hits) and of every other class (misses) of each
// item. Items with an unknown label take no part. Progress and cancel may be used from
// another thread while a calculation runs.
//
// The items are searched on the library's worker threads, each item's nearest items in one
// pass over the others: a distance is summed only as long as it can still beat the k-th
// nearest item found so far of that label (the terms are never negative, so a partial sum
// that passes it proves the item out of reach); the attributes that usually differ most are
// summed first. No distance is cached: m x m of them would
// not fit in memory for large sets. Each item's weight changes are added up in item order,
// so the result does not depend on the number of threads.
class rtzReliefF {
 public:
  rtzReliefF(int nominalDistanceMode, int distanceMode, int weightMode, double border, unsigned k);
  explicit rtzReliefF(const rtzReliefFParams& params);

  // Stores the settings, clears the cancel flag and the progress, and drops the caches.
  void setParams(int nominalDistanceMode, int distanceMode, int weightMode, double border, unsigned k);
  // Copies the set and runs. Unless cancelled, weights receives one weight per attribute
  // below the class and the result is true; a cancelled run leaves weights untouched. A
  // cancel requested before the run begins is kept, so the run then ends at once.
  bool calcWeights(const rtzVectorTS& set, std::vector<double>& weights);
  int getProgress() const { return progress_.load(std::memory_order_relaxed); }
  void cancel() { cancel_.store(true, std::memory_order_relaxed); }

  // On the set of the last run.
  double calcNominalDistance(double a, double b, std::size_t feature);
  double calcMVDMDistance(double a, double b, std::size_t feature);
  double calcMax(std::size_t feature) const;
  double calcMin(std::size_t feature) const;

 private:
  static constexpr std::size_t none = static_cast<std::size_t>(-1);
  struct Neighbour {
    double distance;
    unsigned unknowns;
    std::size_t index;
  };
  // What a run needs of one attribute.
  // How two known values of an attribute differ.
  enum class Kind : unsigned char { Continuous, Overlay, MVDM, Fixed };
  struct Attribute {
    bool nominal = false;
    Kind kind = Kind::Continuous;
    // Nominal: per item the index of its known value (none when unknown) ...
    std::vector<std::size_t> valueOf;
    // ... the item count of each known value per label (value-major) ...
    std::vector<double> valueLabelCounts;
    // ... and 1 - sum over the values v of P(v | c1) P(v | c2), for two unknown values.
    std::vector<double> bothUnknown;
    std::unique_ptr<rtzMVDMDistance> mvdm;
    std::vector<std::size_t> mvdmRow;  // per item, its value's row in the MVDM table
  };

  bool run(std::vector<double>& weights);
  void prepare();
  void prepareAttribute(std::size_t f);
  rtzMVDMDistance& mvdmOf(std::size_t f);
  using NearestLists = std::vector<std::vector<Neighbour>>;  // per label, nearest first
  double diff(std::size_t i, std::size_t j, std::size_t f) const;
  // The difference of values a and b of items i and j at attribute f.
  double valueDiff(std::size_t i, std::size_t j, std::size_t f, double a, double b) const;
  // The same, the common cases of two known values worked out here.
  double quickDiff(std::size_t i, std::size_t j, std::size_t f, double a, double b) const {
    if (!rtzIsUnknownValue(a) && !rtzIsUnknownValue(b)) {
      if (kinds_[f] == Kind::Continuous) return a > b ? a - b : b - a;
      if (kinds_[f] == Kind::Overlay) return a == b ? 0.0 : 1.0;
    }
    return valueDiff(i, j, f, a, b);
  }
  double diffWithUnknown(std::size_t i, std::size_t j, std::size_t f) const;
  // The distance of two items, or a partial sum above bound once it is certain to pass it.
  template <bool squared>
  double distanceWithin(std::size_t i, std::size_t j, double bound) const;
  void orderForAbandon();
  void findNearest(std::size_t i, NearestLists& nearest) const;
  // Item i's changes of the weights; the size of every term summed goes into magnitudes.
  void addContribution(std::size_t i, const NearestLists& nearest, double* changes, double* magnitudes) const;
  // A weight no further from 0 than the rounding of its sum could take it (the sum of its
  // terms' sizes times the additions and the precision) is 0: an attribute whose hits and
  // misses cancel weighs exactly 0, whatever the order of the additions left over.
  void dropRoundingNoise(std::vector<double>& weights, const std::vector<double>& magnitudes) const;
  void reportDone(std::size_t done);
  static void mapWeights(std::vector<double>& weights, int weightMode, double border);
  double probability(const Attribute& attribute, std::size_t value, std::size_t label) const;
  void checkFeature(std::size_t feature) const;

  rtzReliefFParams params_;
  rtzVectorTS set_;
  std::size_t m_ = 0, L_ = 0, F_ = 0;
  std::atomic<int> progress_{0};
  std::atomic<bool> cancel_{false};

  // Caches of one run.
  std::vector<double> values_;        // m x F, item-major
  std::vector<std::size_t> labelOf_;  // per item; none when unknown
  std::vector<unsigned> unknowns_;    // per item, its number of unknown values
  std::vector<double> labelCounts_;   // per label
  std::size_t labelledCount_ = 0;
  std::vector<Attribute> attributes_;
  std::vector<Kind> kinds_;  // per attribute, packed for the distance loop
  std::vector<std::size_t> abandonOrder_;
  bool abandonInOrder_ = true;
};
