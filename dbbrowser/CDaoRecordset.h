#pragma once
#include <memory>
#include <string>
#include <vector>

#include "dbbrowser/engine/DbDatabase.h"

// A stored query opened by name, with the values of its parameters: the values set here
// are the ones the query runs with.
class CDaoQueryDef {
 public:
  CDaoQueryDef(DbDatabase& database, const std::string& name)
      : database_(database), def_(database.queryDef(name)), values_(def_.parameters.size(), DbVariant::null()) {}
  DbDatabase& GetDatabase() const { return database_; }
  const std::string& GetName() const { return def_.name; }
  const std::string& GetSQL() const { return def_.sql; }
  int GetParameterCount() const { return static_cast<int>(def_.parameters.size()); }
  const DbParameterInfo& GetParameterInfo(int i) const { return def_.parameters.at(static_cast<std::size_t>(i)); }
  const DbVariant& GetParamValue(int i) const { return values_.at(static_cast<std::size_t>(i)); }
  void SetParamValue(int i, DbVariant value) { values_.at(static_cast<std::size_t>(i)) = std::move(value); }
  const std::vector<DbVariant>& GetParamValues() const { return values_; }

 private:
  DbDatabase& database_;
  DbQueryDef def_;
  std::vector<DbVariant> values_;
};

// A recordset on a table or a stored query of an open database, with the beginning- and
// end-of-file marks of a cursor: on opening it stands on the first row.
class CDaoRecordset {
 public:
  explicit CDaoRecordset(DbDatabase& database) : database_(database) {}

  void OpenTable(const std::string& name);
  void OpenQuery(const CDaoQueryDef& query);
  bool IsOpen() const { return rows_ != nullptr; }
  // Before the first row: true for a source without rows.
  bool IsBOF() const { return !rows_ || bof_; }
  bool IsEOF() const { return !rows_ || eof_; }
  void MoveFirst();
  void MoveNext();
  int GetFieldCount() const;
  const DbFieldInfo& GetFieldInfo(int i) const;
  const DbVariant& GetFieldValue(int i) const;
  // The value's text in full precision.
  std::string GetFieldText(int i) const;
  void Close() { rows_.reset(); }

 private:
  void Opened(std::unique_ptr<DbRecordset> rows);
  void CheckRow() const;

  DbDatabase& database_;
  std::unique_ptr<DbRecordset> rows_;
  bool bof_ = true;
  bool eof_ = true;
};
