/*
 * Builds quoted SQL text by doubling the quote character inside it, so that it's becomes 'it''s'
 * and stays one literal.
 */
#include "dbbrowser/engine/SqlText.h"

namespace {

std::string quoted(const std::string& text, char quote) {
  std::string out(1, quote);
  for (char c : text) {
    if (c == quote) out += quote;
    out += c;
  }
  return out + quote;
}

}  // namespace

std::string quoteIdentifier(const std::string& name) { return quoted(name, '"'); }
std::string quoteString(const std::string& text) { return quoted(text, '\''); }
