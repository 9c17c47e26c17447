#pragma once
#include <memory>
#include <vector>

#include "app/statistics/StatisticTable.h"
#include "dataset/ContingencyTable.h"

class vekDataSet;
class vekFeatureAttr;

// The counts by class and by value of one nominal feature, the ground of the value
// distribution and MVDM tables: every example counted once when made.
class FeatureCounts {
 public:
  // The dataset must have a class.
  FeatureCounts(const vekDataSet& data, const vekFeatureAttr& feature);
  const ContingencyTable& table() const { return table_; }
  // The class values and the feature values that occur: the missing value first, then
  // codes in ascending order.
  const std::vector<double>& classes() const { return classes_; }
  const std::vector<double>& values() const { return values_; }
  long total() const { return static_cast<long>(table_.totalsColumn().total()); }
  long classTotal(double label) const;
  long valueTotal(double value) const;
  long count(double label, double value) const;

 private:
  ContingencyTable table_;
  std::vector<double> classes_;
  std::vector<double> values_;
};

// The value distribution of one feature per class: "Feat\Class", "All" and a column per
// class value; a row "All", then one per value. Display type 0 counts, 1 shares of all
// examples, 2 shares of the class, 3 shares of the value, in percent.
class FeatureDistribTable : public StatisticTable {
 public:
  enum Type { Number, Probabilities, ClassConditional, ValueConditional };
  // Without a nominal class or a feature: no rows.
  FeatureDistribTable(const vekDataSet& data, const vekFeatureAttr* feature, int type);
  int rowCount() const override { return counts_ ? static_cast<int>(counts_->values().size()) + 1 : 0; }
  std::string cell(int row, int column) override;

 private:
  std::string percent(long count, long whole) const;

  const vekDataSet& data_;
  const vekFeatureAttr* feature_;
  int type_;
  std::unique_ptr<FeatureCounts> counts_;
};

// The MVDM distances between the values of one feature, or the conditional distances,
// with the exponent q: "Value" and a column per value that occurs, a row per such value.
class MVDMTable : public StatisticTable {
 public:
  MVDMTable(const vekDataSet& data, const vekFeatureAttr* feature, double q, bool conditional);
  int rowCount() const override { return counts_ ? static_cast<int>(counts_->values().size()) : 0; }
  std::string cell(int row, int column) override;

 private:
  const vekFeatureAttr* feature_;
  double q_;
  bool conditional_;
  std::unique_ptr<FeatureCounts> counts_;
};
