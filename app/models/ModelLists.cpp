/*
 * Gives the tree widgets of the model forms a common look, appends rows to them and fits their
 * columns. Widening measures the texts already in the list, so it belongs after the rows have been
 * added.
 */
#include "app/models/ModelLists.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

#include "gridkit/CutTextTipDelegate.h"

void setUpModelList(QTreeWidget& list, const char* name) {
  list.setObjectName(name);
  list.setRootIsDecorated(false);
  list.setAllColumnsShowFocus(true);
  list.setSelectionBehavior(QAbstractItemView::SelectRows);
  list.setItemDelegate(new CutTextTipDelegate(&list));
  // A style sheet for the items leaves their selection to it: the selected row keeps the
  // highlight colours, focused or not, so its texts stay readable.
  list.setStyleSheet(
      "QTreeView::item { border: 1px solid #d0d0d0; }"
      "QTreeView::item:selected { background-color: palette(highlight); color: palette(highlighted-text); }");
}

QTreeWidgetItem* addModelListRow(QTreeWidget& list, const std::vector<std::string>& texts) {
  // Constructing the item with the list appends it and makes the list its owner; the returned
  // pointer is for further changes to the row.
  auto* item = new QTreeWidgetItem(&list);
  for (std::size_t c = 0; c < texts.size(); ++c) item->setText(static_cast<int>(c), QString::fromStdString(texts[c]));
  return item;
}

void widenModelListColumns(QTreeWidget& list) {
  const QFontMetrics metrics(list.font());
  // Room for two average characters beside the text. With a padding of 12, a text 80 wide needs
  // 92: a column of 70 grows to 92, one of 100 stays as it is.
  const int padding = 2 * metrics.averageCharWidth();
  for (int c = 0; c < list.columnCount(); ++c) {
    int needed = list.header()->sectionSizeHint(c);
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
      const QTreeWidgetItem& item = *list.topLevelItem(r);
      // A spanned row draws its text across the whole width, so counting it would blow up the
      // first column.
      if (!item.isFirstColumnSpanned()) needed = std::max(needed, metrics.horizontalAdvance(item.text(c)) + padding);
    }
    if (needed > list.columnWidth(c)) list.setColumnWidth(c, needed);
  }
}
