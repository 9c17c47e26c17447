#pragma once
#include <string>

// A record source: a cursor over rows whose fields have names, kinds and text values.
// The base is a source with no fields and no rows.
class CVEKRecordset {
 public:
  // Field kinds.
  enum Kind { Text = 0, Boolean = 1, Integer = 2, Real = 3, Binary = 4, Date = 5, Other = -1 };

  virtual ~CVEKRecordset() = default;
  virtual bool isAttached() const { return false; }
  virtual int getFieldCount() { return 0; }
  virtual std::string getFieldName(int) { return {}; }
  virtual int getFieldType(int) { return Other; }
  virtual bool moveFirst() { return false; }
  virtual bool moveNext() { return false; }
  // The value of field i in the current row; "?" for a missing value.
  virtual std::string getFieldValue(int) { return {}; }
  virtual void release() {}
  virtual int getOption() const { return -1; }
};
