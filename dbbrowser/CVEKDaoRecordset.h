#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "dataset/CVEKRecordset.h"

class CDaoQueryDef;
class CDaoRecordset;

// The record source over a database recordset. Errors of the engine while it opens or
// describes the recordset become empty answers; an error while the rows are read (a
// damaged file, a lock, a query that fails on a row) throws, so that the read fails whole
// rather than ending early. It neither closes nor deletes the recordset it is given.
class CVEKDaoRecordset : public CVEKRecordset {
 public:
  bool isAttached() const override { return recordset_ != nullptr; }
  int getFieldCount() override;
  std::string getFieldName(int i) override;
  int getFieldType(int i) override;
  bool moveFirst() override;
  bool moveNext() override;
  // Values in full precision for the dataset; "?" for null, empty or "NULL".
  std::string getFieldValue(int i) override;
  void release() override {}
  int getOption() const override { return option_; }

  // Each returns whether the recordset is open on at least one row.
  bool openTable(const std::string& name);
  bool openQuery(const CDaoQueryDef& query);
  void setOption(int option) { option_ = option; }
  void attach(CDaoRecordset* recordset);
  void close();
  // Told the number of rows read every progressRows rows; when it answers false the read
  // is cancelled (moveNext throws ReadCancelled).
  void setProgress(std::function<bool(long rows)> progress) { progress_ = std::move(progress); }
  static constexpr int progressRows = 4096;

  // A field type number as a field kind.
  static int kindOfType(int type);

 private:
  template <class Open>
  bool open(Open action);

  int option_ = -1;
  CDaoRecordset* recordset_ = nullptr;
  int row_ = -1;
  bool open_ = false;
  std::function<bool(long rows)> progress_;
};

// A read that the user cancelled.
class ReadCancelled : public std::runtime_error {
 public:
  ReadCancelled() : std::runtime_error("The read was cancelled.") {}
};
