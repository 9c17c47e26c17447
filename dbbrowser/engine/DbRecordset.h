#pragma once
#include <string>
#include <vector>

#include "dbbrowser/engine/DbTypes.h"

// A forward cursor over the rows of a table or a query; fields and values by position.
class DbRecordset {
 public:
  virtual ~DbRecordset() = default;
  virtual const std::vector<DbFieldInfo>& fields() const = 0;
  // Moves to the next row (the first one on the first call); false past the last row.
  virtual bool fetch() = 0;
  // Back before the first row.
  virtual void rewind() = 0;
  // Field i of the current row; the reference holds until the next fetch.
  virtual const DbVariant& value(int field) const = 0;
  // Its text in full precision (as the dataset reader takes it).
  virtual std::string valueText(int field) const;
};
