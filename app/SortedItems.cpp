#include "app/SortedItems.h"

#include <QComboBox>
#include <QStandardItemModel>

void sortItemsIgnoringCase(QComboBox& box) {
  auto* items = qobject_cast<QStandardItemModel*>(box.model());
  if (!items) return;
  // A role of its own, apart from the item data the owners keep in Qt::UserRole.
  constexpr int foldedRole = Qt::UserRole + 1;
  for (int row = 0; row < items->rowCount(); ++row)
    items->item(row)->setData(items->item(row)->text().toCaseFolded(), foldedRole);
  const int role = items->sortRole();
  items->setSortRole(foldedRole);
  items->sort(0);
  items->setSortRole(role);
}
