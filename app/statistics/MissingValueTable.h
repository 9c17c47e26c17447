#pragma once
#include <vector>

#include "app/statistics/StatisticTable.h"

class vekDataSet;

// Missing values per class: a column per feature in value order and "Total" (examples
// with at least one missing value); a row per class value, then "Total". Each cell reads
// the count and its share of the row's examples, "3 (12.5%)". Counted in one pass when
// made.
class MissingValueTable : public StatisticTable {
 public:
  explicit MissingValueTable(const vekDataSet& data);
  int rowCount() const override { return static_cast<int>(rows_.size()); }
  std::string cell(int row, int column) override;

  // Examples with at least one missing value, and their share "12.5%" of all examples.
  std::string totalCount() const;
  std::string totalPercent() const;

 private:
  struct Row {
    std::string title;
    std::vector<long> missing;  // per feature, then the examples with any
    long examples = 0;
  };
  std::vector<Row> rows_;
};

// "3 (12.5%)": the count and count x 100 / total (1 when total is 0).
std::string countAndShare(long count, long total);
