/*
 * Feeds a QTableView from a StatisticTable that the model owns. Counts, titles and cell texts are
 * fetched from the table on request and nothing is cached here; without a table the model reports
 * no rows or columns. A view is bound once by setUpStatisticList, while applyColumnWidths has to
 * follow each setTable, because the widths belong to the table.
 */
#include "app/statistics/StatisticTableModel.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "gridkit/CutTextTipDelegate.h"

void StatisticTableModel::setTable(std::unique_ptr<StatisticTable> table) {
  // The old table dies between the two reset calls, so attached views know to drop what they hold
  // of it. A pointer taken earlier from table() dangles afterwards.
  beginResetModel();
  table_ = std::move(table);
  endResetModel();
}

int StatisticTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !table_ ? 0 : table_->rowCount();
}

int StatisticTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !table_ ? 0 : table_->columnCount();
}

QVariant StatisticTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !table_ || !index.isValid()) return {};
  return QString::fromStdString(table_->cell(index.row(), index.column()));
}

QVariant StatisticTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !table_ || section >= table_->columnCount()) return {};
  return QString::fromStdString(table_->columns()[static_cast<std::size_t>(section)].title);
}

void setUpStatisticList(QTableView& list, StatisticTableModel& model) {
  list.setModel(&model);
  // A view does not own its delegate; the parent passed here deletes it.
  list.setItemDelegate(new CutTextTipDelegate(&list));
  list.setEditTriggers(QAbstractItemView::NoEditTriggers);
  list.setSelectionBehavior(QAbstractItemView::SelectRows);
  list.verticalHeader()->hide();
  list.setWordWrap(false);
}

void applyColumnWidths(QTableView& list, const StatisticTable* table, bool fitContents) {
  if (!table) return;
  // Unmeasured columns still show their title and a number of six significant digits whole.
  const int numberWidth = list.fontMetrics().horizontalAdvance("-0.000000") + 2 * list.fontMetrics().averageCharWidth();
  for (int c = 0; c < table->columnCount(); ++c) {
    int width = table->columns()[static_cast<std::size_t>(c)].width;
    if (fitContents) {
      list.resizeColumnToContents(c);
      width = std::max(width, list.columnWidth(c));
    } else {
      // The largest wins: a set width of 60, a number width of 75 and a title needing 90 give 90.
      width = std::max({width, numberWidth, list.horizontalHeader()->sectionSizeHint(c)});
    }
    list.setColumnWidth(c, width);
  }
}
