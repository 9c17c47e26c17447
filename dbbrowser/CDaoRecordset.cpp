/*
 * Keeps a cursor's begin and end marks over a row source that is fetched row by row. Opening and
 * moving set the end mark before the fetch, whose answer then corrects it, and CheckRow relies on
 * that mark to refuse values when there is no row.
 */
#include "dbbrowser/CDaoRecordset.h"

// The source is opened before Opened runs, so when that throws, the earlier rows and marks stay in
// place.
void CDaoRecordset::OpenTable(const std::string& name) { Opened(database_.openTable(name)); }

void CDaoRecordset::OpenQuery(const CDaoQueryDef& query) {
  Opened(database_.openQuery(query.GetName(), query.GetParamValues()));
}

void CDaoRecordset::Opened(std::unique_ptr<DbRecordset> rows) {
  rows_ = std::move(rows);
  eof_ = bof_ = true;
  eof_ = !rows_->fetch();
  bof_ = eof_;
}

void CDaoRecordset::MoveFirst() {
  if (!rows_) throw DbException("Operation is not supported: the recordset is closed.", 3219);
  // A fetch that fails leaves the recordset past its end, never on a stale row.
  eof_ = bof_ = true;
  rows_->rewind();
  eof_ = !rows_->fetch();
  bof_ = eof_;
}

void CDaoRecordset::MoveNext() {
  CheckRow();
  eof_ = true;
  // Only an empty source has both marks set: after a one-row source is passed, IsEOF is true and
  // IsBOF false, which tells "read through" from "had no rows".
  bof_ = false;
  eof_ = !rows_->fetch();
}

int CDaoRecordset::GetFieldCount() const {
  if (!rows_) throw DbException("Operation is not supported: the recordset is closed.", 3219);
  return static_cast<int>(rows_->fields().size());
}

const DbFieldInfo& CDaoRecordset::GetFieldInfo(int i) const {
  if (i < 0 || i >= GetFieldCount()) throw DbException("Item not found in this collection: field " + std::to_string(i) + ".", dbError::NotFound);
  return rows_->fields()[static_cast<std::size_t>(i)];
}

const DbVariant& CDaoRecordset::GetFieldValue(int i) const {
  CheckRow();
  if (i < 0 || i >= static_cast<int>(rows_->fields().size())) GetFieldInfo(i);  // throws
  return rows_->value(i);
}

std::string CDaoRecordset::GetFieldText(int i) const {
  CheckRow();
  if (i < 0 || i >= static_cast<int>(rows_->fields().size())) GetFieldInfo(i);  // throws
  return rows_->valueText(i);
}

void CDaoRecordset::CheckRow() const {
  if (IsEOF()) throw DbException("No current record.", 3021);
}
