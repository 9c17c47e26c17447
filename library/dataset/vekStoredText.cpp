/*
 * Reads and writes the plain text of stored records at three levels: lines, tokens within a line,
 * and bracketed vectors taken straight from a stream. readLine delivers a trimmed line, from whose
 * front repeated nextToken calls cut fields, undoing the backslashes that appendEscaped put in.
 * Both directions consult one table of stop characters, which keeps them in step. Vectors bypass
 * that escaping: their elements are parsed by the stream between "<" and ">", and malformed input
 * throws std::runtime_error.
 */
#include "dataset/vekStoredText.h"

#include <cctype>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "dataset/vekValue.h"

// The view points into the caller's characters, so it lasts only as long as they do. On all-blank
// text first reaches last, the second loop does nothing and the result is empty.
std::string_view trimView(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && isLineBlank(text[first])) ++first;
  while (last > first && isLineBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string trimLeft(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && isLineBlank(text[first])) ++first;
  return std::string(text.substr(first));
}

std::string trimRight(std::string_view text) {
  std::size_t last = text.size();
  while (last > 0 && isLineBlank(text[last - 1])) --last;
  return std::string(text.substr(0, last));
}

std::string trim(std::string_view text) { return std::string(trimView(text)); }

std::string messageQuote(std::string_view text) {
  constexpr std::size_t longest = 80;
  if (text.size() <= longest) return std::string(text);
  return std::string(text.substr(0, longest)) + "...";
}

namespace {
// Characters that end a run of plain token characters, and that an escape marks: the
// separators and the backslash.
struct TokenStops {
  bool stops[256] = {};
  constexpr TokenStops() {
    // The index goes through unsigned char because a plain char may be negative for bytes above
    // 127.
    for (char c : {'\t', '\n', '\r', ' ', ',', '/', ';', '\\'}) stops[static_cast<unsigned char>(c)] = true;
  }
  bool operator()(char c) const { return stops[static_cast<unsigned char>(c)]; }
};
constexpr TokenStops isTokenStop;
}  // namespace

void writeEscaped(std::ostream& out, std::string_view text) { out << escaped(text); }

std::string escaped(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  appendEscaped(result, text);
  return result;
}

void appendEscaped(std::string& out, std::string_view text) {
  // Runs without an escaped character are appended whole.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isTokenStop(text[i])) continue;
    out.append(text.data() + run, i - run);
    out += '\\';
    // The run restarts at the escaped character itself, so it is copied after the backslash: "a,b"
    // appends "a", the backslash, then ",b".
    run = i;
  }
  out.append(text.data() + run, text.size() - run);
}


bool nextToken(std::string_view& rest, std::string_view& token, std::string& scratch) {
  const char* const first = rest.data();
  const char* const last = first + rest.size();
  const char* p = first;
  while (p != last && !isTokenStop(*p)) ++p;
  if (p != last && *p == '\\') {
    // Escaped characters: the token is built in scratch, a backslash taking the next
    // character literally and plain runs copied whole.
    scratch.assign(first, p);
    for (;;) {
      // A backslash that ends the text has nothing to take, so it is dropped and the token ends
      // there.
      if (++p == last) break;
      scratch += *p++;
      const char* run = p;
      while (p != last && !isTokenStop(*p)) ++p;
      scratch.append(run, static_cast<std::size_t>(p - run));
      if (p == last || *p != '\\') break;
    }
    token = scratch;
  } else {
    token = std::string_view(first, static_cast<std::size_t>(p - first));
  }
  if (p == first) return false;
  // The length counts raw characters, backslashes included, not those of the token: for a\,b,c the
  // token is a,b but four characters are cut, then the comma, and c remains.
  cutToken(rest, static_cast<std::size_t>(p - first));
  return true;
}

void cutToken(std::string_view& rest, std::size_t length) {
  const char* p = rest.data() + length;
  const char* const last = rest.data() + rest.size();
  // One delimiter at most goes, so "a;;b" leaves ";b" and the next nextToken returns false at the
  // empty field. The length must not exceed the size of rest.
  if (p != last && (*p == ',' || *p == ';')) ++p;
  while (p != last && isLineBlank(*p)) ++p;
  rest.remove_prefix(static_cast<std::size_t>(p - rest.data()));
}

bool nextToken(std::string_view& rest, std::string& token) {
  std::string_view view;
  // token doubles as the scratch buffer: after an escape the view already lies in it, otherwise
  // the characters still have to be copied from rest.
  const bool found = nextToken(rest, view, token);
  if (!found) token.clear();
  else if (view.data() != token.data()) token.assign(view);
  return found;
}

bool nextToken(std::string& line, std::string& token) {
  std::string_view rest(line);
  if (!nextToken(rest, token)) return false;
  // rest is a view into line, so line may change only now that token holds its own copy; the two
  // must be distinct strings.
  line.erase(0, line.size() - rest.size());
  return true;
}

bool readLine(std::istream& in, std::string& line) {
  std::streambuf* buffer = in.rdbuf();
  using traits = std::char_traits<char>;
  for (;;) {
    line.clear();
    int c = buffer->sbumpc();
    if (traits::eq_int_type(c, traits::eof())) {
      in.setstate(std::ios::eofbit);
      return false;
    }
    while (!traits::eq_int_type(c, traits::eof()) && c != '\n' && c != '\r') {
      line += traits::to_char_type(c);
      c = buffer->sbumpc();
    }
    if (traits::eq_int_type(c, traits::eof())) {
      in.setstate(std::ios::eofbit);
    } else {
      // CR LF, LF CR, CR CR and LF LF each end one line.
      const int after = buffer->sgetc();
      // Swallowing the second LF of a pair loses nothing, since an empty line would be skipped
      // anyway.
      if (after == '\n' || after == '\r') buffer->sbumpc();
    }
    line = trim(line);
    if (!line.empty() && line.front() != '/') return true;
    if (traits::eq_int_type(c, traits::eof())) {
      line.clear();
      return false;
    }
  }
}

void skipComments(std::istream& in) {
  for (;;) {
    in >> std::ws;
    if (in.peek() != '#') return;
    std::string discarded;
    std::getline(in, discarded);
  }
}

void writeVector(std::ostream& out, const std::vector<std::string>& texts) {
  out << "< ";
  // The tab after each text keeps the closing ">" a word of its own. Texts go out unescaped, so
  // they must hold no whitespace for readVector to get them back whole.
  for (const auto& t : texts) out << t << '\t';
  out << '>';
}

namespace {
// Reads the opening "<"; then calls readElement for each word until a ">" begins one.
template <class ReadElement>
void readBracketed(std::istream& in, ReadElement readElement) {
  char c;
  if (!(in >> c) || c != '<') throw std::runtime_error("Error reading the vector");
  for (;;) {
    in >> std::ws;
    const int next = in.peek();
    if (next == std::char_traits<char>::eof()) throw std::runtime_error("Error reading the vector");
    if (next == '>') {
      in.get();
      return;
    }
    // Elements stored before a failure stay in the caller's vector when this throws.
    if (!readElement()) throw std::runtime_error("Error reading the vector");
  }
}
}  // namespace

void readVector(std::istream& in, std::vector<std::string>& texts) {
  texts.clear();
  readBracketed(in, [&] {
    std::string word;
    if (!(in >> word)) return false;
    texts.push_back(std::move(word));
    return true;
  });
}

void writeDoubleVector(std::ostream& out, const std::vector<double>& numbers) {
  out << "< ";
  for (double v : numbers) out << v << '\t';
  out << '>';
}

void readDoubleVector(std::istream& in, std::vector<double>& numbers) {
  numbers.clear();
  readBracketed(in, [&] {
    double v;
    if (!(in >> v)) return false;
    numbers.push_back(v);
    return true;
  });
}

void writeValueVector(std::ostream& out, const std::vector<double>& values) {
  out << "< ";
  for (double v : values) {
    if (vekValue::isMissing(v))
      out << '?';
    else
      out << v;
    out << '\t';
  }
  out << '>';
}

void readValueVector(std::istream& in, std::vector<double>& values) {
  values.clear();
  readBracketed(in, [&] {
    double v;
    if (!readValue(in, v)) return false;
    values.push_back(v);
    return true;
  });
}

void writeIntVector(std::ostream& out, const std::vector<int>& numbers) {
  out << "< ";
  for (int v : numbers) out << v << '\t';
  out << '>';
}

void readIntVector(std::istream& in, std::vector<int>& numbers) {
  numbers.clear();
  readBracketed(in, [&] {
    unsigned v;
    if (!(in >> v)) return false;
    numbers.push_back(static_cast<int>(v));
    return true;
  });
}
