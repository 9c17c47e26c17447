#pragma once
#include <QAbstractTableModel>
#include <QString>
#include <vector>

// A results list: titled columns with their widths, and rows that are only appended to or
// written cell by cell, so that a long run adds rows without the view rebuilding.
class ResultsListModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void clearColumns();
  void addColumn(const QString& title, int width);
  // Empties the rows; the columns stay.
  void clearRows();
  // A new row whose first cell is the label; its index.
  int appendRow(const QString& label);
  void setCell(int row, int column, const QString& text);
  QString cell(int row, int column) const;
  int columnWidth(int column) const { return widths_.at(static_cast<std::size_t>(column)); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<QString> titles_;
  std::vector<int> widths_;
  std::vector<std::vector<QString>> rows_;
};
