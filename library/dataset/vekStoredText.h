#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The text primitives every stored record of the library is read and written with.

// TAB, LF, CR, blank, comma, slash and semicolon.
inline bool isSeparator(char c) {
  return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',' || c == '/' || c == ';';
}
inline bool needsEscape(char c) { return isSeparator(c) || c == '\\'; }
inline bool isLineBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimLeft(std::string_view text);
std::string trimRight(std::string_view text);
std::string trim(std::string_view text);
std::string_view trimView(std::string_view text);

// A piece of input for an error message: at most its first 80 characters, followed by
// "..." when it is longer (a malformed file may hold a token of any length).
std::string messageQuote(std::string_view text);

void writeEscaped(std::ostream& out, std::string_view text);
std::string escaped(std::string_view text);
void appendEscaped(std::string& out, std::string_view text);

// Cuts the next token off the front of the rest of a line: characters up to a separator,
// a backslash taking the next one literally; one comma or semicolon after it is consumed
// and leading blanks of the rest are skipped. False (rest untouched) when the rest is
// empty or starts with a separator.
bool nextToken(std::string_view& rest, std::string& token);
// The same without a copy: the token is a view into the rest, or into scratch when it holds
// a backslash; valid while both are.
bool nextToken(std::string_view& rest, std::string_view& token, std::string& scratch);
// Cuts a token of the given length off the front of the rest as nextToken does, with the one
// comma or semicolon and the blanks after it.
void cutToken(std::string_view& rest, std::size_t length);
// The same on a line held as a string, which loses the token.
bool nextToken(std::string& line, std::string& token);

// Next trimmed line that is neither empty nor starts with "/"; false at the end.
bool readLine(std::istream& in, std::string& line);
// Skips whitespace and whole lines whose first non-blank character is "#".
void skipComments(std::istream& in);

void writeVector(std::ostream& out, const std::vector<std::string>& texts);
void readVector(std::istream& in, std::vector<std::string>& texts);
void writeDoubleVector(std::ostream& out, const std::vector<double>& numbers);
void readDoubleVector(std::istream& in, std::vector<double>& numbers);
// A number vector that may hold missing values, each written and read as "?".
void writeValueVector(std::ostream& out, const std::vector<double>& values);
void readValueVector(std::istream& in, std::vector<double>& values);
void writeIntVector(std::ostream& out, const std::vector<int>& numbers);
// Entries are read as unsigned decimal numbers.
void readIntVector(std::istream& in, std::vector<int>& numbers);
