#pragma once
#include <functional>

struct sqlite3;

#include "dbbrowser/engine/DbDatabase.h"

// A SQLite database: tables with their declared types mapped to the field type numbers,
// stored queries as views (a query with parameters keeps only its text), and the queries'
// names, types, texts and parameters in a table of the browser's own.
class SqliteDatabase : public DbDatabase {
 public:
  // The name of the browser's own table of stored queries.
  static constexpr const char* queryTable = "TesraQueryDefs";

  SqliteDatabase(const std::string& path, bool readOnly, bool create = false);
  // An in-memory database.
  SqliteDatabase();
  ~SqliteDatabase() override;

  bool isReadOnly() const override { return readOnly_; }
  void setProgressHandler(std::function<bool()> keepGoing) override;
  std::vector<DbTableInfo> tables() override;
  DbTableDef tableDef(const std::string& name) override;
  std::vector<DbRelationInfo> relations() override;
  std::vector<DbQueryDef> queries() override;
  std::unique_ptr<DbRecordset> openTable(const std::string& name, bool readAhead = true) override;
  std::unique_ptr<DbRecordset> openQuery(const std::string& name, const std::vector<DbVariant>& values) override;
  // Runs one select statement with values for its parameters, in order.
  std::unique_ptr<DbRecordset> openSql(const std::string& sql, const std::vector<DbVariant>& values);

  void createQuery(const DbQueryDef& query) override;
  void setQuerySql(const std::string& name, const std::string& sql) override;
  void deleteQuery(const std::string& name) override;
  void deleteTable(const std::string& name) override;
  void createTable(const std::string& name, const std::vector<DbFieldInfo>& fields) override;
  void insertRows(const std::string& table, const std::vector<std::string>& fieldNames, DbRecordset& source,
                  const std::vector<int>& fieldsOfSource) override;

  // A declared column type as a field type number and size ("TEXT(20)": Text, 20).
  static DbFieldInfo fieldOfDeclaredType(const std::string& name, const std::string& declared);
  static std::string declaredTypeOf(const DbFieldInfo& field);

 private:
  class Statement;
  class Recordset;
  class Transaction;

  Statement prepare(const std::string& sql) const;
  void execute(const std::string& sql);
  void ensureQueryTable();
  bool hasQueryTable() const;
  bool isView(const std::string& name) const;
  // The parameters of one select statement; throws when the text is anything else.
  std::vector<DbParameterInfo> checkQueryText(const std::string& sql) const;
  void storeQuery(const DbQueryDef& query);
  [[noreturn]] void fail(const std::string& what) const;
  static int onProgress(void* self);

  // The engine asks about going on after this many steps of its machine.
  static constexpr int progressSteps = 100000;

  sqlite3* db_ = nullptr;
  bool readOnly_;
  std::function<bool()> keepGoing_;
};
