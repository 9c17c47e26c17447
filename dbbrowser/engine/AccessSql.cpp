/*
 * Works in two independent steps: buildAccessQuery assembles Access SQL from query table rows, and
 * translateAccessSql rewrites such a text for SQLite. The parameter list links them, since its
 * order sets the placeholder numbers and the PARAMETERS clause written by the first step is
 * dropped by the second. Whatever the translation recognises as impossible in SQLite ends in a
 * DbException with dbError::NotRunnable.
 */
#include "dbbrowser/engine/AccessSql.h"

#include <cctype>
#include <cstdio>

#include "dbbrowser/engine/DbDatabase.h"
#include "dbbrowser/engine/SqlText.h"

namespace {

enum Attribute { Type = 1, Parameter = 2, Flags = 3, Input = 5, Column = 6, Join = 7, Where = 8, GroupBy = 9,
                 Having = 10, OrderBy = 11 };

// One character other than a letter, digit or underscore is enough for brackets: Order Details
// becomes [Order Details], while Orders stays bare.
std::string bracketed(const std::string& name) {
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return "[" + name + "]";
  return name;
}

std::string joinWord(int flag) {
  switch (flag) {
    case 2: return " LEFT JOIN ";
    case 3: return " RIGHT JOIN ";
    default: return " INNER JOIN ";
  }
}

// The FROM clause: joined inputs in a chain, the others after commas.
std::string fromClause(const std::vector<AccessQueryRow>& rows) {
  // Parallel lists: names[i] is what the query calls an input, its alias if it has one, and
  // texts[i] is how the FROM clause introduces it. Join rows must use the alias too, or the input
  // would be listed a second time after the chain.
  std::vector<std::string> names, texts;
  for (const auto& row : rows)
    if (row.attribute == Input && !row.name1.empty()) {
      names.push_back(row.name2.empty() ? row.name1 : row.name2);
      texts.push_back(bracketed(row.name1) + (row.name2.empty() ? "" : " AS " + bracketed(row.name2)));
    }
  const auto textOf = [&](const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (sameDbName(names[i], name)) return texts[i];
    return bracketed(name);
  };
  std::vector<std::string> inChain;
  std::string chain;
  const auto has = [&](const std::string& name) {
    for (const auto& n : inChain)
      if (sameDbName(n, name)) return true;
    return false;
  };
  for (const auto& row : rows) {
    if (row.attribute != Join) continue;
    if (chain.empty()) {
      // The first join opens the chain with both of its sides; later ones add one input each.
      chain = textOf(row.name1) + joinWord(row.flag) + textOf(row.name2) + " ON " + row.expression;
      inChain = {row.name1, row.name2};
    } else if (has(row.name1) && !has(row.name2)) {
      chain += joinWord(row.flag) + textOf(row.name2) + " ON " + row.expression;
      inChain.push_back(row.name2);
    } else {
      // Here the chain may already hold the right side of the join, so the sides swap and the
      // direction with them. With A and B in the chain, a row for C LEFT JOIN A is written as
      // RIGHT JOIN C, which still keeps all rows of C.
      const int mirrored = row.flag == 2 ? 3 : row.flag == 3 ? 2 : row.flag;
      chain += joinWord(has(row.name1) ? row.flag : mirrored) + textOf(has(row.name1) ? row.name2 : row.name1) +
               " ON " + row.expression;
      inChain.push_back(has(row.name1) ? row.name2 : row.name1);
    }
  }
  std::string from = chain;
  // Inputs that no join mentions follow after commas, as in A INNER JOIN B ON ..., C.
  for (const auto& name : names)
    if (!has(name)) from += (from.empty() ? "" : ", ") + textOf(name);
  return from;
}

std::string listOf(const std::vector<AccessQueryRow>& rows, int attribute, bool orderBy = false) {
  std::string list;
  for (const auto& row : rows)
    if (row.attribute == attribute) {
      list += (list.empty() ? "" : ", ") + row.expression;
      // In an ordering row name1 holds the direction, not a name; D in either case means
      // descending.
      if (orderBy && (row.name1 == "D" || row.name1 == "d")) list += " DESC";
    }
  return list;
}

// Takes the first row of the kind and ignores later ones; an empty result makes the caller leave
// the clause out.
std::string conditionOf(const std::vector<AccessQueryRow>& rows, int attribute) {
  for (const auto& row : rows)
    if (row.attribute == attribute) return row.expression;
  return {};
}

std::string typeName(int type) {
  switch (type) {
    case dbType::Boolean: return "Bit";
    case dbType::Byte: return "Byte";
    case dbType::Integer: return "Short";
    case dbType::Long: return "Long";
    case dbType::Currency: return "Currency";
    case dbType::Single: return "IEEESingle";
    case dbType::Double: return "IEEEDouble";
    case dbType::Date: return "DateTime";
    default: return "Text";
  }
}

// Access keeps parameter types in its own numbering.
int parameterType(int accessFlag) {
  // Codes 1 to 8 lead to the dbType constants of the same value; any other code counts as Text.
  switch (accessFlag) {
    case 1: return dbType::Boolean;
    case 2: return dbType::Byte;
    case 3: return dbType::Integer;
    case 4: return dbType::Long;
    case 5: return dbType::Currency;
    case 6: return dbType::Single;
    case 7: return dbType::Double;
    case 8: return dbType::Date;
    default: return dbType::Text;
  }
}

bool wordIs(const std::string& word, const char* keyword) { return sameDbName(word, keyword); }

// An Access date literal (month/day/year, as Access writes it) as ISO text.
std::string isoOfAccessDate(const std::string& text) {
  int m = 0, d = 0, y = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d", &m, &d, &y) != 3)
    throw DbException("The date #" + text + "# cannot be read.", dbError::NotRunnable);
  // Two-digit years below 30 fall in the 2000s, the others in the 1900s: 1/5/29 gives 2029-01-05
  // and 1/5/30 gives 1930-01-05.
  if (y < 100) y += y < 30 ? 2000 : 1900;
  char iso[48];
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", y, m, d);
  return iso;
}

}  // namespace

// Reads the type, flags and parameters in a first pass, since they shape the text from its start
// and their rows may stand anywhere. The clauses then follow in the order SQL demands, whatever
// the order of the rows.
AccessQueryText buildAccessQuery(const std::vector<AccessQueryRow>& rows) {
  AccessQueryText query;
  int flags = 0;
  std::string top;
  for (const auto& row : rows) {
    if (row.attribute == Type) query.accessType = row.flag;
    if (row.attribute == Flags) {
      flags = row.flag;
      top = row.name1;
    }
    // The order of these rows becomes the numbering of the placeholders, and so the order in which
    // values must be supplied.
    if (row.attribute == Parameter) query.parameters.push_back({row.name1, parameterType(row.flag)});
  }
  std::string sql;
  if (!query.parameters.empty()) {
    sql = "PARAMETERS ";
    for (std::size_t i = 0; i < query.parameters.size(); ++i)
      sql += (i ? ", " : "") + bracketed(query.parameters[i].name) + " " + typeName(query.parameters[i].type);
    sql += ";\n";
  }
  // In a union each input row carries a whole SELECT in its expression, and flag bit 1 means UNION
  // ALL. In other queries the same bit means all columns.
  if (query.accessType == accessUnionQuery) {
    std::string parts;
    for (const auto& row : rows)
      if (row.attribute == Input && !row.expression.empty())
        parts += (parts.empty() ? "" : (flags & 1 ? "\nUNION ALL " : "\nUNION ")) + row.expression;
    sql += parts;
  } else {
    std::string columns;
    for (const auto& row : rows)
      if (row.attribute == Column)
        columns += (columns.empty() ? "" : ", ") + row.expression + (row.name1.empty() ? "" : " AS " + bracketed(row.name1));
    // With flags 17, a top of 5 and one column Name, the text starts SELECT TOP 5 *, Name.
    if (flags & 1) columns = columns.empty() ? "*" : "*, " + columns;
    sql += "SELECT ";
    if (flags & 2) sql += "DISTINCT ";
    if (flags & 8 && !(flags & 2)) sql += "DISTINCTROW ";
    if (flags & 16 && !top.empty()) sql += "TOP " + top + (flags & 32 ? " PERCENT " : " ");
    sql += columns + "\nFROM " + fromClause(rows);
    if (const std::string where = conditionOf(rows, Where); !where.empty()) sql += "\nWHERE " + where;
    if (const std::string group = listOf(rows, GroupBy); !group.empty()) sql += "\nGROUP BY " + group;
    if (const std::string having = conditionOf(rows, Having); !having.empty()) sql += "\nHAVING " + having;
  }
  // Stands outside the branch because a union can be ordered as well.
  if (const std::string order = listOf(rows, OrderBy, true); !order.empty()) sql += "\nORDER BY " + order;
  query.sql = sql + ";";
  return query;
}

// Scans once from left to right. Strings, bracketed names and dates are consumed whole, so a
// keyword or & inside them is not translated.
std::string translateAccessSql(const std::string& sql, const std::vector<DbParameterInfo>& parameters) {
  std::string out;
  std::string limit;
  std::size_t i = 0;
  const auto parameterIndex = [&](const std::string& name) {
    // Counts from 1 as SQLite's numbered placeholders do, which leaves 0 free to mean that the
    // name is no parameter.
    for (std::size_t p = 0; p < parameters.size(); ++p)
      if (sameDbName(parameters[p].name, name)) return static_cast<int>(p) + 1;
    return 0;
  };
  const auto refuse = [](const std::string& what) {
    // Throws, so the code after a refuse call can rely on the position it has just checked.
    throw DbException("This query cannot be run on an Access file: SQLite has no " + what + ".", dbError::NotRunnable);
  };
  while (i < sql.size()) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = sql.find(c, i + 1);
      if (end == std::string::npos) refuse("unterminated string");
      out += quoteString(sql.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (c == '[') {
      const std::size_t end = sql.find(']', i + 1);
      if (end == std::string::npos) refuse("unterminated name");
      const std::string name = sql.substr(i + 1, end - i - 1);
      // A parameter wins over a column of the same name: with Min as the first parameter, [Min]
      // becomes ?1.
      if (const int p = parameterIndex(name)) out += "?" + std::to_string(p);
      else out += quoteIdentifier(name);
      i = end + 1;
    } else if (c == '#') {
      const std::size_t end = sql.find('#', i + 1);
      if (end == std::string::npos) refuse("unterminated date");
      out += quoteString(isoOfAccessDate(sql.substr(i + 1, end - i - 1)));
      i = end + 1;
    } else if (c == '!') {
      refuse("form references (Forms!...)");
    } else if (c == '&') {
      out += "||";
      ++i;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t end = i;
      // The exclamation mark counts as part of a word, so Forms!Main!Id is read as one and the
      // refusal can name it in full.
      while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_' || sql[end] == '!'))
        ++end;
      const std::string word = sql.substr(i, end - i);
      i = end;
      if (word.find('!') != std::string::npos) refuse("form references (" + word + ")");
      if (wordIs(word, "Yes") || wordIs(word, "True")) out += "1";
      else if (wordIs(word, "No") || wordIs(word, "False")) out += "0";
      else if (wordIs(word, "DISTINCTROW")) out += "DISTINCT";
      else if (wordIs(word, "TRANSFORM") || wordIs(word, "PIVOT")) refuse("crosstab queries");
      else if (wordIs(word, "PARAMETERS")) {
        // The declaration is known from the file; its text goes.
        const std::size_t semicolon = sql.find(';', i);
        if (semicolon == std::string::npos) refuse("parameter declaration without its end");
        i = semicolon + 1;
      } else if (wordIs(word, "TOP")) {
        std::size_t start = i;
        while (start < sql.size() && std::isspace(static_cast<unsigned char>(sql[start]))) ++start;
        std::size_t stop = start;
        while (stop < sql.size() && std::isdigit(static_cast<unsigned char>(sql[stop]))) ++stop;
        if (stop == start) refuse("TOP without a count");
        // SQLite limits rows at the end of the statement, so the count is held back until the scan
        // is done.
        limit = sql.substr(start, stop - start);
        i = stop;
        std::size_t next = i;
        while (next < sql.size() && std::isspace(static_cast<unsigned char>(sql[next]))) ++next;
        if (sql.compare(next, 7, "PERCENT") == 0) refuse("TOP PERCENT");
      } else out += word;
    } else {
      out += c;
      ++i;
    }
  }
  if (!limit.empty()) {
    // LIMIT has to come before the closing semicolon, so that and any trailing blanks are cut:
    // SELECT TOP 5 Name FROM T; ends in FROM T LIMIT 5.
    std::size_t end = out.size();
    while (end > 0 && (out[end - 1] == ';' || std::isspace(static_cast<unsigned char>(out[end - 1])))) --end;
    out = out.substr(0, end) + " LIMIT " + limit;
  }
  return out;
}
