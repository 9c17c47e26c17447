#pragma once
#include <optional>
#include <vector>

#include "app/statistics/StatisticTable.h"
#include "dataset/vekValue.h"

class vekDataSet;

// Centres and deviations per class: a column per feature in value order; two rows per
// class value (the value, then "(Dev)"), then "Total" and "(Dev)". A feature's centres
// are computed under its distance (MVDM with q = 1 for a nominal feature, the plain
// continuous distance otherwise) the first time one of its cells is asked for.
class AvgStatisticTable : public StatisticTable {
 public:
  explicit AvgStatisticTable(vekDataSet& data);
  int rowCount() const override { return 2 * (static_cast<int>(labels_.size()) + 1); }
  std::string cell(int row, int column) override;

 private:
  // Centre and deviation texts per class value and for all examples (last).
  using FeatureColumn = std::vector<std::pair<std::string, std::string>>;
  const FeatureColumn& column(vekFeatureIndex feature);

  vekDataSet& data_;
  std::vector<double> labels_;
  std::vector<std::optional<FeatureColumn>> columns_;
};
