#include "dbbrowser/CDragItem.h"

#include <filesystem>
#include <memory>

#include "dbbrowser/ReportDaoException.h"
#include "dbbrowser/dialogs/CRenameDlg.h"
#include "dbbrowser/engine/DbDatabase.h"
#include "docview/UIServices.h"

namespace {

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

bool CDragItem::DropOn(DbDatabase& target) {
  CWaitCursor wait;
  // A drop on the item's own database reads through the target's own connection, so
  // that reading the rows does not lock out writing them.
  std::unique_ptr<DbDatabase> opened;
  DbDatabase* source = &target;
  try {
    if (!sameFile(databaseName, target.getName())) {
      opened = DbDatabase::open(databaseName, true);
      source = opened.get();
    }
    return kind == Table ? CopyTable(*source, target) : CopyQueryDef(*source, target);
  } catch (const DbException& error) {
    ReportDaoException(error);
    return false;
  }
}

bool CDragItem::ChooseName(DbDatabase& target) {
  // Tables and queries share one namespace, in which case does not count.
  CRenameDlg rename;
  rename.name = itemName;
  while (target.nameTaken(rename.name))
    if (!UIServices::current().runDialog(rename)) return false;
  itemName = rename.name;
  return true;
}

bool CDragItem::CopyTable(DbDatabase& source, DbDatabase& target) {
  const DbTableDef table = source.tableDef(itemName);
  const std::string sourceName = table.name;
  if (!ChooseName(target)) return false;
  target.createTable(itemName, table.fields);
  // Rows go by field name, so each value lands in its own field.
  std::vector<std::string> names;
  std::vector<int> positions;
  for (const DbFieldInfo& field : target.tableDef(itemName).fields) {
    for (std::size_t i = 0; i < table.fields.size(); ++i)
      if (sameDbName(table.fields[i].name, field.name)) {
        names.push_back(field.name);
        positions.push_back(static_cast<int>(i));
        break;
      }
  }
  try {
    const auto rows = source.openTable(sourceName, &source != &target);
    target.insertRows(itemName, names, *rows, positions);
  } catch (const DbException& error) {
    // The new table stays, without rows.
    ReportDaoException(error);
  }
  return true;
}

bool CDragItem::CopyQueryDef(DbDatabase& source, DbDatabase& target) {
  DbQueryDef query = source.queryDef(itemName);
  query.sql = source.portableSql(query);
  if (!ChooseName(target)) return false;
  query.name = itemName;
  target.createQuery(query);
  return true;
}
