#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The database engines' object model as the browser sees it: field types by their
// numbers (Text 10, Memo 12, Boolean 1, ...), values as variants, the definitions of
// tables, indexes, relations and stored queries, and the engines' errors.

namespace dbType {
inline constexpr int Boolean = 1;
inline constexpr int Byte = 2;
inline constexpr int Integer = 3;
inline constexpr int Long = 4;
inline constexpr int Currency = 5;
inline constexpr int Single = 6;
inline constexpr int Double = 7;
inline constexpr int Date = 8;
inline constexpr int Binary = 9;
inline constexpr int Text = 10;
inline constexpr int LongBinary = 11;
inline constexpr int Memo = 12;
inline constexpr int Guid = 15;
}  // namespace dbType

// A field or parameter value, tagged with its variant type number.
struct DbVariant {
  enum : unsigned short {
    Empty = 0,
    Null = 1,
    I2 = 2,
    I4 = 3,  // holds 64 bits here: engines count past 2^31
    R4 = 4,
    R8 = 5,
    Cy = 6,
    Date = 7,  // days since 1899-12-30, the time as the fraction
    Bstr = 8,
    Bool = 11,
    Decimal = 14,
    UI1 = 17,
    Array = 0x2000,
    ByRef = 0x4000
  };

  unsigned short type = Empty;
  std::int64_t integer = 0;  // I2, I4, Bool, UI1
  double real = 0;           // R4, R8, Cy, Date
  std::string text;          // Bstr; the bytes of an array of UI1

  static DbVariant null() { return make(Null); }
  static DbVariant ofInteger(unsigned short type, std::int64_t value) {
    DbVariant v = make(type);
    v.integer = value;
    return v;
  }
  static DbVariant ofReal(unsigned short type, double value) {
    DbVariant v = make(type);
    v.real = value;
    return v;
  }
  static DbVariant ofText(std::string value) {
    DbVariant v = make(Bstr);
    v.text = std::move(value);
    return v;
  }
  static DbVariant ofBytes(std::string bytes) {
    DbVariant v = make(Array | UI1);
    v.text = std::move(bytes);
    return v;
  }
  bool isNull() const { return type == Empty || type == Null; }

 private:
  static DbVariant make(unsigned short type) {
    DbVariant v;
    v.type = type;
    return v;
  }
};

struct DbFieldInfo {
  std::string name;
  int type = dbType::Text;
  long size = 0;  // characters of a text, bytes of a binary; 0 when the engine sets it
};

struct DbIndexInfo {
  std::string name;
  std::vector<std::string> fields;
  bool unique = false;
};

// Object attribute bits: system objects are hidden from the tree.
inline constexpr long dbSystemObject = 0x80000002L;

struct DbTableInfo {
  std::string name;
  long attributes = 0;
};

struct DbTableDef {
  std::string name;
  long attributes = 0;
  std::vector<DbFieldInfo> fields;
  std::vector<DbIndexInfo> indexes;
};

struct DbRelationInfo {
  std::string name;
  std::string table;
  std::string foreignTable;
  long attributes = 0;
};

struct DbParameterInfo {
  std::string name;
  int type = dbType::Text;
};

// Query types: a select query, and hidden queries (those a form or report keeps for
// itself), which the tree leaves out.
inline constexpr int dbQuerySelect = 0;
inline constexpr int dbQueryHidden = 5;

struct DbQueryDef {
  std::string name;
  int type = dbQuerySelect;
  std::string sql;
  std::vector<DbParameterInfo> parameters;
};

// An error of an engine: its description, and its number when the engine gives one
// (0: no error information, only a status code).
class DbException : public std::runtime_error {
 public:
  explicit DbException(const std::string& description, int number = 0, long status = 0)
      : std::runtime_error(description), number_(number), status_(status) {}
  bool hasErrorInfo() const { return number_ != 0; }
  int number() const { return number_; }
  long status() const { return status_; }
  const char* description() const { return what(); }

 private:
  int number_;
  long status_;
};

// Error numbers of the layer's own checks.
namespace dbError {
inline constexpr int ReadOnly = 3027;       // "the database is read-only"
inline constexpr int NotFound = 3265;       // "item not found in this collection"
inline constexpr int Exists = 3010;         // "table already exists"
inline constexpr int NotRunnable = 3305;    // a query this engine cannot run
inline constexpr int BadQuery = 3129;       // not one select statement
inline constexpr int NotADatabase = 3343;   // unrecognised database format
inline constexpr int CannotOpen = 3044;     // the file cannot be opened
inline constexpr int Engine = 3146;         // an error reported by SQLite
}  // namespace dbError
