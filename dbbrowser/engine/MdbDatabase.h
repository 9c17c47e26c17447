#pragma once
#include <map>

#include "dbbrowser/engine/DbDatabase.h"
#include "dbbrowser/engine/MdbProtocol.h"

class MdbReaderProcess;
class SqliteDatabase;

// An Access ".mdb" file, read-only: tables with their fields and indexes, relations, and
// stored queries with their SQL text rebuilt from the file's query table. The file is read
// by the reader program in a process of its own (MdbReaderProcess), so a damaged file that
// defeats libmdb costs a message, never the workbench. A stored query runs over the file's
// tables copied into an in-memory SQLite database, where its SQL is of a form SQLite
// accepts after translation.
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
  // One request to the reader, which is started again when an earlier request stopped it.
  std::string ask(const mdbProtocol::Writer& request);
  // A request whose answer the recordset takes later; one at a time, collected before any
  // other request since answers come in order.
  void sendAhead(Recordset* owner, const mdbProtocol::Writer& request);
  void collectAhead();
  // Decodes an answer; a garbled one stops the reader and throws.
  template <class Decode>
  auto decode(const std::string& answer, Decode read);
  std::vector<mdbProtocol::CatalogEntry> openFile();
  const std::string& tableName(const std::string& name) const;
  // The file's tables copied once, and its parameterless queries as views over them.
  SqliteDatabase& workCopy();
  // Why a query cannot run when the engine misses one of the refused queries, or empty.
  std::string refusalThrough(const std::string& engineMessage, int depth = 0) const;

  std::unique_ptr<MdbReaderProcess> reader_;
  unsigned generation_ = 0;  // counts the readers started
  Recordset* ahead_ = nullptr;  // the recordset whose request is on its way
  std::vector<mdbProtocol::CatalogEntry> catalog_;
  std::vector<DbQueryDef> queries_;
  bool queriesRead_ = false;
  std::unique_ptr<SqliteDatabase> work_;
  // The queries the work copy could not hold, with the reason.
  std::map<std::string, std::string> refused_;
};
