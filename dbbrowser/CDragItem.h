#pragma once
#include <string>

class DbDatabase;

// A table or stored query dragged from a database tree. It travels only inside the
// process, since it names the source database and its connect string.
class CDragItem {
 public:
  enum Kind : unsigned short { Table = 2, Query = 10 };

  unsigned short kind = Table;
  std::string databaseName;
  std::string connect;
  std::string itemName;

  // Copies the item into the target under a name no table or query there has (asking
  // for a new one while it is taken); true when it was copied, with itemName the final
  // name. Errors of the engines are shown.
  bool DropOn(DbDatabase& target);

 private:
  bool ChooseName(DbDatabase& target);
  bool CopyTable(DbDatabase& source, DbDatabase& target);
  bool CopyQueryDef(DbDatabase& source, DbDatabase& target);
};
