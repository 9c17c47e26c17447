#pragma once
#include <QAbstractTableModel>
#include <memory>

#include "app/statistics/StatisticTable.h"

// A statistics table as an item model: the views ask it for the cells they show only.
class StatisticTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  // Shows another table (null: none).
  void setTable(std::unique_ptr<StatisticTable> table);
  StatisticTable* table() const { return table_.get(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::unique_ptr<StatisticTable> table_;
};

class QTableView;
// A list of the statistics windows: a read-only view of the model, rows selected whole.
void setUpStatisticList(QTableView& list, StatisticTableModel& model);
// The table's column widths; fitContents widens a column to its texts (it asks for every
// cell, so only for tables whose cells are counted already); otherwise a column is at least
// as wide as its title and a number of six significant digits.
void applyColumnWidths(QTableView& list, const StatisticTable* table, bool fitContents = false);
