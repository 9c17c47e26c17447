#pragma once
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// The lists of the model forms: full-row selection and grid lines, no tree decoration.
void setUpModelList(QTreeWidget& list, const char* name);
// A new last row of the list with one text per column.
QTreeWidgetItem* addModelListRow(QTreeWidget& list, const std::vector<std::string>& texts);
// Widens every column that is narrower than its header or texts.
void widenModelListColumns(QTreeWidget& list);
