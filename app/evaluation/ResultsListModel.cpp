/*
 * Stores a results table as strings and tells the attached Qt view about each change, so that a
 * long run repaints only what changed. Titles and widths grow in step, one entry each per column.
 * Rows are ragged: a row holds cells only as far as the last column written, and reading beyond
 * that gives an empty string.
 */
#include "app/evaluation/ResultsListModel.h"

void ResultsListModel::clearColumns() {
  beginResetModel();
  titles_.clear();
  widths_.clear();
  // Rows go too, because their cells are addressed by the numbers of the columns just dropped.
  rows_.clear();
  endResetModel();
}

void ResultsListModel::addColumn(const QString& title, int width) {
  const int column = static_cast<int>(titles_.size());
  beginInsertColumns({}, column, column);
  titles_.push_back(title);
  widths_.push_back(width);
  endInsertColumns();
}

void ResultsListModel::clearRows() {
  // Without this return an empty list would announce the removal of rows 0 to -1, a range Qt does
  // not accept.
  if (rows_.empty()) return;
  beginRemoveRows({}, 0, rowCount() - 1);
  rows_.clear();
  endRemoveRows();
}

int ResultsListModel::appendRow(const QString& label) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  rows_.push_back({label});
  endInsertRows();
  return row;
}

void ResultsListModel::setCell(int row, int column, const QString& text) {
  if (row < 0 || row >= rowCount() || column < 0) return;
  auto& cells = rows_[static_cast<std::size_t>(row)];
  // A new row holds only its label, so writing column 3 first grows it to four cells and leaves
  // columns 1 and 2 empty.
  if (cells.size() <= static_cast<std::size_t>(column)) cells.resize(static_cast<std::size_t>(column) + 1);
  cells[static_cast<std::size_t>(column)] = text;
  emit dataChanged(index(row, column), index(row, column));
}

QString ResultsListModel::cell(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0) return {};
  const auto& cells = rows_[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : QString();
}

int ResultsListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell of the table, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultsListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant ResultsListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return cell(index.row(), index.column());
}

QVariant ResultsListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  return titles_[static_cast<std::size_t>(section)];
}
