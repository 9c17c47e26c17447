#pragma once
#include <iosfwd>
#include <limits>
#include <memory>
#include <vector>

#include "dataset/vekSample.h"
#include "distance/vekDistance.h"
#include "factory/FactoryParams.h"

class vekDataSet;
class vekFeatureAttrSet;

namespace FactoryParams {

// The metric factory's list: the two column distances, the power and whether missing
// values are skipped by distanceWithin.
class MatricList : public ListOf<MatricList> {
 public:
  MatricList();
  Factory continuous;
  Factory discrete;
  Number<double> power{"Power", "Power", 1.0, std::numeric_limits<double>::max(), 2.0};
  Number<bool> ignoreMissing{"Ignore Misssing", "Ignore Misssing", false, true, false};
  int getCount() const override { return 4; }
  Base* getParam(int i) override { return pick(i, {&continuous, &discrete, &power, &ignoreMissing}); }
};

}  // namespace FactoryParams

// One feature of the metric: its index, its weight when trained, and its learned distance.
struct vekMetricColumn {
  vekFeatureIndex feature;
  double weight;
  std::unique_ptr<vekDistance> distance;
};

// Value arrays laid out for one metric's side-by-side distances: per metric column, every
// array's value of that column, and how its terms are taken: by the column's distance, or,
// for a continuous column of known range (its width a double) whose values are all finite,
// as the plain or the scaled difference.
class vekMetricBlock {
 public:
  std::size_t size() const { return count_; }

 private:
  friend class vekMetric;
  enum Kind : unsigned char { Measured, Difference, ScaledDifference };
  std::vector<double> values_;
  std::vector<unsigned char> kinds_;
  std::size_t count_ = 0;
  bool wide_ = false;  // the sums run on AVX2
};

// The distance between two examples: a weighted Minkowski sum over one learned value
// distance per visible feature (the continuous creator's distance for continuous features,
// the discrete creator's for nominal ones). Made untrained by vekMetric::Creator; trained
// on a dataset, it measures examples with that dataset's schema. Read-only once trained.
class vekMetric {
 public:
  class Creator;
  class Factory;

  // An untrained metric holding its own copy of the creator.
  explicit vekMetric(const Creator& creator);
  vekMetric(const vekMetric& other);
  vekMetric& operator=(const vekMetric& other);
  virtual ~vekMetric();

  // Back to untrained.
  virtual void clear();
  // One column per feature of the dataset's visible order, in that order.
  virtual void train(vekDataSet& data);
  virtual bool isTrained() const { return !columns_.empty(); }
  // For nearest-neighbour searches: stops summing once the sum exceeds bound^p, so a
  // result above the bound only says the examples are farther apart than the bound. With
  // the ignore-missing flag: the mean of weight * d^p over the columns where both values
  // are present (no root), 1 when there is none; the bound is not used.
  virtual double distanceWithin(const vekExample& a, const vekExample& b, double bound) const;
  // (sum of weight * d^p)^(1/p); missing values are left to the column distances.
  virtual double distance(const vekExample& a, const vekExample& b) const;
  // The same two on the value arrays of two samples (for searches that keep their own
  // copy of the candidates' values); the results are those of the samples, bit for bit.
  double distanceWithin(const double* a, const double* b, double bound) const;
  double distance(const double* a, const double* b) const;
  // The value arrays a[0..count) laid out for distancesTo.
  void layOut(const double* const* a, std::size_t count, vekMetricBlock& block) const;
  // distances[i] = distance(a[i], b) to the last bit for every array a[i] of the block: the
  // sums run side by side, a feature at a time, which is quicker than one after another
  // (nearest-centre searches).
  void distancesTo(const vekMetricBlock& block, const double* b, double* distances) const;
  virtual const Factory& getFactory() const;

  const Creator& getCreator() const { return *creator_; }
  double getPower() const;
  bool isIgnoreMissing() const;
  const std::vector<vekMetricColumn>& getColumns() const { return columns_; }
  // For readers of stored metrics.
  void addColumn(vekMetricColumn column);

 private:
  // What the inner loops read per column, packed, with the distance's class resolved once
  // so that the known distances are called directly rather than through the vtable.
  struct Term {
    const vekDistance* distance;
    double weight;
    std::size_t feature;
    int family;
  };
  double termDistance(const Term& term, double a, double b) const;
  template <bool Bounded, class Power>
  double sumWithin(const double* a, const double* b, double limit, const Power& power) const;
  template <class Power>
  void sumsSideBySide(const vekMetricBlock& block, const double* b, double* sums, const Power& power) const;

  std::unique_ptr<Creator> creator_;
  std::vector<vekMetricColumn> columns_;
  std::vector<Term> terms_;
};

// "OM" / "Metric" under the root. Stored metric records are looked up from this factory,
// since the dataset-modifier group shares its short name and comes first from the root.
class vekMetric::Factory : public FactoryBase {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();
  bool isAbstract() const override { return false; }
  std::unique_ptr<FactoryParams::List> createDefaultParams() const override;
  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const override;
  // A copy of a given metric list, otherwise a default one.
  std::unique_ptr<FactoryParams::List> convertParams(const FactoryParams::List& list) const;

  // Creator record, one item a line: power, flag 0/1, the continuous factory's short name
  // and creator record, the discrete one's. Unknown names: "Couldn't locate the factory".
  std::unique_ptr<Creator> readCreator(std::istream& in) const;
  void writeCreator(std::ostream& out, const Creator& creator) const;
  // Object record: the column count, then per column its type ("c" or "d"), feature index
  // and weight on a line, followed by the column distance's own record. Reads into an
  // untrained metric; on failure the metric is left untrained and the error passes on.
  // Given the schema, feature indices must lie within it, and an MVDM column must name a
  // nominal feature whose codes its table fits.
  void readObject(std::istream& in, vekMetric& metric, const vekFeatureAttrSet* schema = nullptr) const;
  void writeObject(std::ostream& out, const vekMetric& metric) const;
};

// Which distances the metric uses, its power and the ignore-missing flag.
class vekMetric::Creator : public CreatorBase {
 public:
  // Keeps clones of the given creators.
  Creator(const vekDistance::Creator& continuous, const vekDistance::Creator& discrete, double power,
          bool ignoreMissing);
  // Takes the given creators (neither may be null: std::invalid_argument).
  Creator(std::unique_ptr<vekDistance::Creator> continuous, std::unique_ptr<vekDistance::Creator> discrete,
          double power, bool ignoreMissing);
  Creator(const Creator& other);
  Creator& operator=(const Creator&) = delete;

  std::unique_ptr<CreatorBase> clone() const override { return duplicate(); }
  const Factory& getFactory() const override;
  std::unique_ptr<Creator> duplicate() const { return std::make_unique<Creator>(*this); }
  std::unique_ptr<vekMetric> createMetric() const { return std::make_unique<vekMetric>(*this); }

  const vekDistance::Creator& getContinuous() const { return *continuous_; }
  const vekDistance::Creator& getDiscrete() const { return *discrete_; }
  double getPower() const { return power_; }
  bool isIgnoreMissing() const { return ignoreMissing_; }

 private:
  std::unique_ptr<vekDistance::Creator> continuous_;
  std::unique_ptr<vekDistance::Creator> discrete_;
  double power_;
  bool ignoreMissing_;
};
