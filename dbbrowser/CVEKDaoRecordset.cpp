/*
 * Adapts a CDaoRecordset to the record-source interface that a dataset reader pulls from: attach
 * or open, ask for the fields, then moveFirst, the values and moveNext until it answers false. The
 * recordset is borrowed and its own marks decide when the rows end; row_ only counts moves for the
 * progress report.
 */
#include "dbbrowser/CVEKDaoRecordset.h"

#include "dbbrowser/CDaoRecordset.h"

int CVEKDaoRecordset::kindOfType(int type) {
  switch (type) {
    case dbType::Text:
    case dbType::Memo: return Text;
    case dbType::Boolean:
    case dbType::Integer: return Boolean;
    case dbType::Long: return Integer;
    case dbType::Currency:
    case dbType::Single:
    case dbType::Double: return Real;
    case dbType::LongBinary:
    case dbType::Guid: return Binary;
    case dbType::Date: return Date;
    default: return Other;
  }
}

void CVEKDaoRecordset::attach(CDaoRecordset* recordset) {
  recordset_ = recordset;
  open_ = recordset && recordset->IsOpen();
}

// Runs either kind of opening under the same rules. A source without rows is closed again at once,
// so it answers false just like one that never opened.
template <class Open>
bool CVEKDaoRecordset::open(Open action) {
  if (!recordset_) return false;
  try {
    action();
    open_ = recordset_->IsOpen();
    if (recordset_->IsBOF()) {
      recordset_->Close();
      open_ = false;
    } else {
      row_ = 0;
    }
  } catch (const DbException&) {
    // The source stays as it was; the caller reads on and finds nothing.
  }
  return open_;
}

bool CVEKDaoRecordset::openTable(const std::string& name) {
  return open([&] { recordset_->OpenTable(name); });
}

bool CVEKDaoRecordset::openQuery(const CDaoQueryDef& query) {
  return open([&] { recordset_->OpenQuery(query); });
}

int CVEKDaoRecordset::getFieldCount() {
  try {
    // GetFieldCount throws on a closed recordset, so that case is answered with 0 beforehand.
    return recordset_ && recordset_->IsOpen() ? recordset_->GetFieldCount() : 0;
  } catch (const DbException&) {
    return 0;
  }
}

std::string CVEKDaoRecordset::getFieldName(int i) {
  try {
    return recordset_ ? recordset_->GetFieldInfo(i).name : std::string();
  } catch (const DbException&) {
    return {};
  }
}

int CVEKDaoRecordset::getFieldType(int i) {
  try {
    return recordset_ ? kindOfType(recordset_->GetFieldInfo(i).type) : Other;
  } catch (const DbException&) {
    return Other;
  }
}

bool CVEKDaoRecordset::moveFirst() {
  if (!recordset_ || !recordset_->IsOpen()) return false;
  recordset_->MoveFirst();
  row_ = 0;
  return !recordset_->IsBOF();
}

bool CVEKDaoRecordset::moveNext() {
  if (!recordset_ || !recordset_->IsOpen()) return false;
  recordset_->MoveNext();
  ++row_;
  // moveFirst sets row_ to 0, so with progressRows at 4096 the first report comes on the 4096th
  // move and the next on the 8192nd. The cancel is thrown rather than returned as false, which the
  // caller would take for the normal end of the rows.
  if (progress_ && row_ % progressRows == 0 && !progress_(row_)) throw ReadCancelled();
  return !recordset_->IsEOF();
}

std::string CVEKDaoRecordset::getFieldValue(int i) {
  if (!recordset_) return {};
  std::string text = recordset_->GetFieldText(i);
  if (text.empty() || text == "NULL") return "?";
  return text;
}

// Closes the attached recordset but keeps the pointer, so openTable or openQuery can use it again.
void CVEKDaoRecordset::close() {
  try {
    if (recordset_) recordset_->Close();
  } catch (const DbException&) {
  }
  open_ = false;
  row_ = -1;
}
