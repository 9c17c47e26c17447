/*
 * Reads the column's width before fitting it to its contents, which overwrites it, then sets the
 * larger.
 */
#include "app/TableColumnWidths.h"

#include <QTableView>
#include <algorithm>

void widenColumnToContents(QTableView& list, int column) {
  const int given = list.columnWidth(column);
  list.resizeColumnToContents(column);
  list.setColumnWidth(column, std::max(given, list.columnWidth(column)));
}
