#include "dbbrowser/engine/SqliteViewText.h"

#include <cctype>

namespace {

constexpr auto npos = std::string::npos;

bool isWordChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

// The first character at or after `at` that is neither blank nor in a comment.
std::size_t skipBlanks(const std::string& sql, std::size_t at) {
  for (;;) {
    while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
    if (sql.compare(at, 2, "--") == 0) {
      at = sql.find('\n', at);
    } else if (sql.compare(at, 2, "/*") == 0) {
      at = sql.find("*/", at + 2);
      if (at != npos) at += 2;
    } else {
      return at;
    }
    if (at == npos) return sql.size();
  }
}

// The end of the token at `at`: a quoted name or string with its doubled quotes, a
// parenthesised list with everything in it, a word, or one other character.
std::size_t tokenEnd(const std::string& sql, std::size_t at) {
  if (at >= sql.size()) return sql.size();
  const char c = sql[at];
  const char close = c == '"' ? '"' : c == '`' ? '`' : c == '\'' ? '\'' : c == '[' ? ']' : 0;
  if (close) {
    for (std::size_t i = at + 1; i < sql.size(); ++i) {
      if (sql[i] != close) continue;
      if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) ++i;
      else return i + 1;
    }
    return sql.size();
  }
  if (c == '(') {
    for (std::size_t i = skipBlanks(sql, at + 1); i < sql.size(); i = skipBlanks(sql, tokenEnd(sql, i)))
      if (sql[i] == ')') return i + 1;
    return sql.size();
  }
  if (!isWordChar(c)) return at + 1;
  while (at < sql.size() && isWordChar(sql[at])) ++at;
  return at;
}

bool isWord(const std::string& sql, std::size_t at, std::size_t end, const char* word) {
  std::size_t i = at;
  for (; i < end && *word; ++i, ++word)
    if (std::toupper(static_cast<unsigned char>(sql[i])) != *word) return false;
  return i == end && !*word;
}

}  // namespace

std::string selectOfCreateView(const std::string& create) {
  // CREATE [TEMP | TEMPORARY] VIEW [IF NOT EXISTS] [schema .] name [(columns)] AS select
  std::size_t at = skipBlanks(create, 0), end = tokenEnd(create, at);
  if (!isWord(create, at, end, "CREATE")) return create;
  bool named = false;
  for (at = skipBlanks(create, end); at < create.size(); at = skipBlanks(create, end)) {
    end = tokenEnd(create, at);
    if (!named) {
      if (isWord(create, at, end, "VIEW")) {
        named = true;
        // The name comes next, after IF NOT EXISTS.
        for (const char* word : {"IF", "NOT", "EXISTS"}) {
          const std::size_t next = skipBlanks(create, end);
          const std::size_t nextEnd = tokenEnd(create, next);
          if (!isWord(create, next, nextEnd, word)) break;
          end = nextEnd;
        }
        at = skipBlanks(create, end);
        end = tokenEnd(create, at);  // the name
        if (const std::size_t dot = skipBlanks(create, end); dot < create.size() && create[dot] == '.')
          end = tokenEnd(create, skipBlanks(create, dot + 1));
      }
      continue;
    }
    if (isWord(create, at, end, "AS")) return create.substr(skipBlanks(create, end));
    if (create[at] != '(') return create;
  }
  return create;
}
