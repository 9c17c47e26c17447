/*
 * Checks a table of counters per class label, its text form and the errors of its reader. Entries
 * come into being when first asked for and stay in label order, with the missing label, which
 * stands for the totals, in front. Writing follows that order, and reading first empties the
 * table.
 */
#include "learn/snmc/SNMCClassTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const double missing = getMissingValue();

std::string written(const SNMCClassTable& table) {
  std::ostringstream out;
  table.write(out);
  return out.str();
}

SNMCClassTable readFrom(const std::string& text) {
  std::istringstream in(text);
  SNMCClassTable table;
  table.read(in);
  return table;
}

// An empty result means the text was read without error, so a malformed text that is accepted
// shows up as a mismatch.
std::string readError(const std::string& text) {
  try {
    readFrom(text);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(SNMCClassTable, FindInsertsZeroEntriesKeptInLabelOrder) {
  SNMCClassTable table;
  table.find(2).size = 5;
  table.find(missing).right = 7;
  table.find(0).wrong = 1;
  // Asking for 2 again finds the same entry, not a new one with zeros.
  EXPECT_EQ(table.find(2).size, 5);
  ASSERT_EQ(table.size(), 3u);
  std::vector<double> labels;
  for (const auto& [label, info] : table) labels.push_back(info.label);
  EXPECT_TRUE(vekValue::isMissing(labels[0]));
  EXPECT_EQ(labels[1], 0);
  EXPECT_EQ(labels[2], 2);
  // Unlike find, lookup adds nothing and returns null for an unknown label.
  EXPECT_EQ(table.lookup(3), nullptr);
}

TEST(SNMCClassTable, WritesTotalsFirstAndReadsBack) {
  SNMCClassTable table;
  // The order is label, size, right, wrong.
  table.find(1) = {1, 4, 3, 1};
  table.find(0) = {0, 6, 5, 1};
  table.find(missing) = {missing, 10, 8, 2};
  const std::string text = written(table);
  EXPECT_EQ(text, "( < ?  10 8 2 > < 0  6 5 1 > < 1  4 3 1 > )");

  const SNMCClassTable back = readFrom(text);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back.lookup(missing)->size, 10);
  EXPECT_EQ(back.lookup(0)->right, 5);
  EXPECT_EQ(back.lookup(1)->wrong, 1);
}

TEST(SNMCClassTable, ReaderSkipsWhitespaceBetweenRecordsAndKeepsTheFirstOfALabel) {
  // One blank after a label, as tables written before had it, reads the same.
  const SNMCClassTable table = readFrom("\n  (\n< 0 6 5 1 >\n\t< 0 9 9 9 >   < ? 1 1 0 >\n)");
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.lookup(0)->size, 6);
  EXPECT_EQ(table.lookup(missing)->size, 1);
}

TEST(SNMCClassTable, MalformedTextsFail) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"< 0 1 1 0 > )", "Error reading the set"},
      {"", "Error reading the set"},
      {"( < 0 1 1 0 > ", "Error reading the set"},
      {"( < 0 1 1 > )", "Error Info"},
      {"( 0 1 1 0 > )", "Error Info"},
      {"( < 0 1 x 0 > )", "Error Info"},
      {"( < 0 -1 0 0 > )", "Error Info"},
      {"( < 0 1 1 0 ", "Error Info"},
  };
  for (const auto& c : cases) EXPECT_EQ(readError(c.text), c.message) << c.text;
}

TEST(SNMCClassTable, ReadingEmptiesTheTableFirst) {
  std::istringstream in("( )");
  SNMCClassTable table;
  // An old entry that has to be gone after reading an empty table.
  table.find(4);
  table.read(in);
  EXPECT_TRUE(table.empty());
}
