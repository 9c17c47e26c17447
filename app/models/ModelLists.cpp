#include "app/models/ModelLists.h"

#include <QTreeWidget>

void setUpModelList(QTreeWidget& list, const char* name) {
  list.setObjectName(name);
  list.setRootIsDecorated(false);
  list.setAllColumnsShowFocus(true);
  list.setSelectionBehavior(QAbstractItemView::SelectRows);
  list.setStyleSheet("QTreeView::item { border: 1px solid #d0d0d0; }");
}

QTreeWidgetItem* addModelListRow(QTreeWidget& list, const std::vector<std::string>& texts) {
  auto* item = new QTreeWidgetItem(&list);
  for (std::size_t c = 0; c < texts.size(); ++c) item->setText(static_cast<int>(c), QString::fromStdString(texts[c]));
  return item;
}
