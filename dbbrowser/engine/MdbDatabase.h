#pragma once
#include <map>

#include "dbbrowser/engine/DbDatabase.h"

class SqliteDatabase;

// An Access ".mdb" file through mdbtools, read-only: tables with their fields and
// indexes, relations, and stored queries with their SQL text rebuilt from the file's
// query table. A stored query runs over the file's tables copied into an in-memory
// SQLite database, where its SQL is of a form SQLite accepts after translation.
class MdbDatabase : public DbDatabase {
 public:
  explicit MdbDatabase(const std::string& path);
  ~MdbDatabase() override;

  bool isReadOnly() const override { return true; }
  std::vector<DbTableInfo> tables() override;
  DbTableDef tableDef(const std::string& name) override;
  std::vector<DbRelationInfo> relations() override;
  std::vector<DbQueryDef> queries() override;
  std::string portableSql(const DbQueryDef& query) const override;
  std::unique_ptr<DbRecordset> openTable(const std::string& name, bool readAhead = true) override;
  std::unique_ptr<DbRecordset> openQuery(const std::string& name, const std::vector<DbVariant>& values) override;

  void createQuery(const DbQueryDef&) override { refuseAccessWrite(); }
  void setQuerySql(const std::string&, const std::string&) override { refuseAccessWrite(); }
  void deleteQuery(const std::string&) override { refuseAccessWrite(); }
  void deleteTable(const std::string&) override { refuseAccessWrite(); }
  void createTable(const std::string&, const std::vector<DbFieldInfo>&) override { refuseAccessWrite(); }
  void insertRows(const std::string&, const std::vector<std::string>&, DbRecordset&, const std::vector<int>&) override {
    refuseAccessWrite();
  }

 private:
  class Recordset;
  [[noreturn]] void refuseAccessWrite() const;
  // The file's tables copied once, and its parameterless queries as views over them.
  SqliteDatabase& workCopy();

  // The catalog as read once at opening; tables open from its entries (reading it again
  // would free the entries of tables already open).
  struct CatalogEntry {
    std::string name;
    int type;
    long flags;
    long id;
    void* entry;  // the MdbCatalogEntry
  };
  void* tableEntry(const std::string& name) const;
  void* mdb_ = nullptr;  // the MdbHandle of mdbtools
  std::vector<CatalogEntry> catalog_;
  std::vector<DbQueryDef> queries_;
  bool queriesRead_ = false;
  std::unique_ptr<SqliteDatabase> work_;
};
