#pragma once
#include <string>
#include <vector>

// A table of a statistics window: titled columns with their widths in pixels, and cells
// asked for one at a time, so a window asks only for the cells it shows.
class StatisticTable {
 public:
  struct Column {
    std::string title;
    int width;
  };

  virtual ~StatisticTable() = default;
  const std::vector<Column>& columns() const { return columns_; }
  int columnCount() const { return static_cast<int>(columns_.size()); }
  virtual int rowCount() const = 0;
  // The text of a cell; rows and columns from 0.
  virtual std::string cell(int row, int column) = 0;

 protected:
  void addColumn(std::string title, int width) { columns_.push_back({std::move(title), width}); }

 private:
  std::vector<Column> columns_;
};
