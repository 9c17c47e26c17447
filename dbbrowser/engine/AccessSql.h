#pragma once
#include <string>
#include <vector>

#include "dbbrowser/engine/DbTypes.h"

// Access SQL texts: a stored query's text rebuilt from the rows of the file's query table,
// and the translation of a text into SQL that SQLite accepts.

// One row of an Access file's query table (MSysQueries).
struct AccessQueryRow {
  int attribute = 0;
  std::string name1, name2, expression;
  int flag = 0;
};

// Query types in the Access file.
inline constexpr int accessSelectQuery = 1;
inline constexpr int accessUnionQuery = 9;

struct AccessQueryText {
  std::string sql;
  int accessType = accessSelectQuery;
  std::vector<DbParameterInfo> parameters;
};

AccessQueryText buildAccessQuery(const std::vector<AccessQueryRow>& rows);

// Names in brackets become quoted identifiers, a bracketed parameter name a numbered
// placeholder ("?1" for the first parameter), #date# literals and double-quoted strings
// become SQLite strings, Yes/No/True/False numbers, & the concatenation ||. Throws
// DbException when the text uses a form SQLite lacks (TRANSFORM, PIVOT, a Forms! name).
std::string translateAccessSql(const std::string& sql, const std::vector<DbParameterInfo>& parameters);
