/*
 * Checks the text helpers that trim, escape, split and store the fields of a line-based format.
 * Two local helpers carry much of the load: one cuts a line with both forms of nextToken and
 * demands equal results, the other drains a stream through readLine. The escaping and vector tests
 * compare the exact text written, then feed such text back to the reader, so writer and parser are
 * held to one another. Broken vectors are told by the message of the std::runtime_error, not just
 * by its type.
 */
#include "dataset/vekStoredText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

// The tokens of a line, cut by each form of nextToken; all must agree.
std::vector<std::string> tokensOf(std::string line) {
  std::vector<std::string> tokens, views;
  // This views the characters of line, so the view loop has to finish before the string form below
  // starts to take tokens off line itself.
  std::string_view rest(line);
  std::string_view view;
  // An unescaped token lives here and a later call may overwrite it, which is why the loop copies
  // each view into a string at once.
  std::string scratch;
  while (nextToken(rest, view, scratch)) views.emplace_back(view);
  std::string token;
  while (nextToken(line, token)) tokens.push_back(token);
  EXPECT_EQ(views, tokens);
  return tokens;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  std::string line;
  while (readLine(in, line)) lines.push_back(line);
  // The failing call at the end of the stream must clear line and not leave the last text in it.
  EXPECT_TRUE(line.empty());
  return lines;
}

using Texts = std::vector<std::string>;

TEST(vekStoredText, TrimRemovesBlanksTabsAndLineEnds) {
  EXPECT_EQ(trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(trimLeft(" \ta "), "a ");
  EXPECT_EQ(trimRight(" a \n"), " a");
  EXPECT_EQ(trim(" \t\r\n"), "");
}

TEST(vekStoredText, EscapingMarksSeparatorsAndBackslashes) {
  std::ostringstream out;
  writeEscaped(out, "a b,c;d/e\tf\\g");
  // The 13 characters grow to 19: the blank, comma, semicolon, slash, tab and backslash each gain
  // one backslash in front.
  EXPECT_EQ(out.str(), "a\\ b\\,c\\;d\\/e\\\tf\\\\g");
  for (char c : std::string("\t\n\r ,/;")) EXPECT_TRUE(isSeparator(c)) << int(c);
  EXPECT_FALSE(isSeparator('\\'));
  // A backslash cuts no token, but left bare it would be read back as the start of an escape.
  EXPECT_TRUE(needsEscape('\\'));
  EXPECT_FALSE(needsEscape('a'));
}

TEST(vekStoredText, NextTokenCutsTokensAtSeparators) {
  struct Case {
    const char* line;
    Texts tokens;
  };
  // The literals double their backslashes: "a\\,b,c" is the text a\,b,c, whose first comma belongs
  // to the token while the second ends it. In "a\\\\,b" two backslashes make one literal
  // backslash, so the comma after them still cuts.
  const Case cases[] = {
      {"a,b;c d", {"a", "b", "c", "d"}},
      {"a ,b", {"a"}},          // the blank is not consumed; the comma then starts the line
      {"1,,3,", {"1"}},         // an empty field ends the tokens
      {"a/b", {"a"}},           // so does a slash
      {",a", {}},
      {"", {}},
      {"a\\,b,c", {"a,b", "c"}},
      {"a\\\\,b", {"a\\", "b"}},
      {"x\\ y\t z", {"x y", "z"}},
      {"end\\", {"end"}},       // a backslash at the very end adds nothing
      {"a,\t b", {"a", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokensOf(c.line), c.tokens) << c.line;
}

TEST(vekStoredText, NextTokenLeavesTheLineAsItWasWhenItFindsNone) {
  std::string line = " ,a";
  std::string token = "old";
  EXPECT_FALSE(nextToken(line, token));
  EXPECT_EQ(line, " ,a");
  EXPECT_EQ(token, "");

  std::string_view rest = "ab, cd";
  EXPECT_TRUE(nextToken(rest, token));
  EXPECT_EQ(token, "ab");
  // The comma and the blank after it are both gone, so the next call starts right at its token.
  EXPECT_EQ(rest, "cd");
}

TEST(vekStoredText, AViewTokenPointsIntoTheLineUnlessItHoldsAnEscape) {
  const std::string line = "plain,es\\,caped rest";
  std::string_view rest(line), token;
  std::string scratch;
  ASSERT_TRUE(nextToken(rest, token, scratch));
  EXPECT_EQ(token, "plain");
  EXPECT_EQ(token.data(), line.data());
  ASSERT_TRUE(nextToken(rest, token, scratch));
  EXPECT_EQ(token, "es,caped");
  // Dropping the backslash leaves text that is no slice of the line, so it has to be built in
  // scratch.
  EXPECT_EQ(token.data(), scratch.data());
  EXPECT_EQ(rest, "rest");
}

TEST(vekStoredText, EscapedTextReadsBackAsOneToken) {
  const std::string text = "a b,c;d/e\tf\\g";
  std::ostringstream out;
  writeEscaped(out, text);
  EXPECT_EQ(tokensOf(out.str()), Texts{text});
}

TEST(vekStoredText, ReadLineSkipsEmptyAndSlashLinesAndTrims) {
  EXPECT_EQ(linesOf("  a  \n\n/ comment\n  // more\nb"), (Texts{"a", "b"}));
  // A # starts a comment for skipComments but is plain text for readLine.
  EXPECT_EQ(linesOf("#not a comment here\n"), (Texts{"#not a comment here"}));
  EXPECT_EQ(linesOf(""), Texts{});
  EXPECT_EQ(linesOf("/only\n"), Texts{});
}

TEST(vekStoredText, ReadLineTakesEveryPairOfLineEndCharactersAsOneEnd) {
  // CR LF, LF CR, CR CR and LF LF each end one line; a third one ends an empty line.
  EXPECT_EQ(linesOf("a\r\nb\n\rc\r\rd\n\ne"), (Texts{"a", "b", "c", "d", "e"}));
  // A lone CR ends the line without swallowing the ordinary character after it.
  EXPECT_EQ(linesOf("a\rb\rc"), (Texts{"a", "b", "c"}));
}

TEST(vekStoredText, SkipCommentsStopsAtTheFirstOtherCharacter) {
  std::istringstream in("  # one\n\t#two\n  x # not skipped");
  skipComments(in);
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "x # not skipped");
}

TEST(vekStoredText, VectorsOfTextsWriteAndReadBack) {
  std::ostringstream out;
  writeVector(out, {"a", "b", "?"});
  EXPECT_EQ(out.str(), "< a\tb\t?\t>");
  std::istringstream in(out.str() + " after");
  // The old element shows that reading replaces the contents and does not append.
  Texts texts{"old"};
  readVector(in, texts);
  EXPECT_EQ(texts, (Texts{"a", "b", "?"}));
  std::string after;
  in >> after;
  EXPECT_EQ(after, "after");

  std::istringstream empty("  <\n>");
  readVector(empty, texts);
  EXPECT_TRUE(texts.empty());
}

TEST(vekStoredText, VectorsOfNumbersWriteAndReadBack) {
  std::ostringstream out;
  writeDoubleVector(out, {1.5, 3.14159265, -2});
  // The default stream precision of six significant digits shortens 3.14159265, so the round trip
  // gives back 3.14159.
  EXPECT_EQ(out.str(), "< 1.5\t3.14159\t-2\t>");
  std::istringstream in(out.str());
  std::vector<double> numbers;
  readDoubleVector(in, numbers);
  EXPECT_EQ(numbers, (std::vector<double>{1.5, 3.14159, -2}));
}

TEST(vekStoredText, BrokenVectorsFailWithOneMessage) {
  for (const char* text : {"", "a b >", "< a b", "<", "x"}) {
    std::istringstream in(text);
    Texts texts;
    try {
      readVector(in, texts);
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Error reading the vector") << text;
    }
  }
  for (const char* text : {"< 1 ? >", "< 1 2", "1 2 >", "< x >"}) {
    std::istringstream in(text);
    std::vector<double> numbers;
    try {
      readDoubleVector(in, numbers);
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Error reading the vector") << text;
    }
  }
}

}  // namespace

TEST(vekStoredText, MessageQuotesCutLongTextsAtEightyCharacters) {
  const std::string eighty(80, 'a');
  EXPECT_EQ(messageQuote(""), "");
  EXPECT_EQ(messageQuote(eighty), eighty);
  // Eighty characters pass whole; the 81st is replaced by three dots, giving 83.
  EXPECT_EQ(messageQuote(eighty + "b"), eighty + "...");
}
