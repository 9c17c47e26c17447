#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbbrowser/engine/DbRecordset.h"
#include "dbbrowser/engine/DbTypes.h"

// An open database of either engine. Names of tables and queries share one namespace and
// are compared without regard to case, as both engines do. Every write on a read-only
// database throws a DbException saying so.
class DbDatabase {
 public:
  virtual ~DbDatabase() = default;

  // Opens the file with the engine its first bytes name, whatever its extension; a
  // SQLite file read-write unless asked otherwise, an Access file always read-only.
  static std::unique_ptr<DbDatabase> open(const std::string& path, bool readOnly = false);
  // A new empty SQLite database (the file must not exist yet).
  static std::unique_ptr<DbDatabase> create(const std::string& path);

  const std::string& getName() const { return path_; }
  // The engine's connect string; empty for a plain file of either engine.
  virtual std::string getConnect() const { return {}; }
  virtual bool isReadOnly() const = 0;

  virtual std::vector<DbTableInfo> tables() = 0;
  virtual DbTableDef tableDef(const std::string& name) = 0;
  virtual std::vector<DbRelationInfo> relations() = 0;
  virtual std::vector<DbQueryDef> queries() = 0;
  virtual DbQueryDef queryDef(const std::string& name);
  // The query's text as SQLite runs it.
  virtual std::string portableSql(const DbQueryDef& query) const { return query.sql; }
  // True when a table or a query has this name, in any case.
  bool nameTaken(const std::string& name);

  // Asked now and then while a statement runs long (reading, sorting): false stops the
  // statement with an error. An empty function removes it.
  virtual void setProgressHandler(std::function<bool()> keepGoing) { (void)keepGoing; }

  // readAhead lets an engine read a large table on other connections while the rows are
  // used; a copy within one database reads without it, since it writes meanwhile.
  virtual std::unique_ptr<DbRecordset> openTable(const std::string& name, bool readAhead = true) = 0;
  // Runs a stored query with one value per parameter, in the order of its definition.
  virtual std::unique_ptr<DbRecordset> openQuery(const std::string& name, const std::vector<DbVariant>& values) = 0;

  // Writes.
  virtual void createQuery(const DbQueryDef& query) = 0;
  virtual void setQuerySql(const std::string& name, const std::string& sql) = 0;
  virtual void deleteQuery(const std::string& name) = 0;
  virtual void deleteTable(const std::string& name) = 0;
  virtual void createTable(const std::string& name, const std::vector<DbFieldInfo>& fields) = 0;
  // Appends every row of the source to the table; the named fields of the table take the
  // source's fields of the same position in fieldsOfSource.
  virtual void insertRows(const std::string& table, const std::vector<std::string>& fieldNames, DbRecordset& source,
                          const std::vector<int>& fieldsOfSource) = 0;

 protected:
  explicit DbDatabase(std::string path) : path_(std::move(path)) {}
  [[noreturn]] void refuseWrite(const std::string& why = "it is open read-only") const;

 private:
  std::string path_;
};

// Names compared as the engines compare them: ASCII letters without regard to case.
bool sameDbName(const std::string& a, const std::string& b);
