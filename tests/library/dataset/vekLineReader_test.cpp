/*
 * Reads small in-memory texts through a vekLineReader at several chunk sizes and compares the
 * lines that come out. Either \r or \n ends a line, outer blanks are trimmed, and empty lines and
 * lines starting with a slash are dropped.
 */
#include "dataset/vekLineReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::vector<std::string> linesOf(std::istream& in, std::size_t chunk, const std::string& stopAt = "") {
  vekLineReader reader(in, chunk);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.next(line)) {
    if (line == stopAt) break;
    // Copies the text, because the reader is local and gone once the lines are returned.
    lines.emplace_back(line);
  }
  return lines;
}

using Texts = std::vector<std::string>;

TEST(vekLineReader, FollowsTheLineRulesWhateverTheChunkSize) {
  const std::string text = "  a  \r\n\n/ skipped\nb\n\rc\r\rd\n\ne\rf\r\n\r\ng";
  // One-byte chunks split every \r\n pair, while 1024 takes the whole text at once.
  for (std::size_t chunk : {1u, 2u, 3u, 5u, 1024u}) {
    std::istringstream in(text);
    EXPECT_EQ(linesOf(in, chunk), (Texts{"a", "b", "c", "d", "e", "f", "g"})) << chunk;
  }
}

TEST(vekLineReader, ReadsLinesLongerThanTheChunk) {
  const std::string longLine(10000, 'x');
  std::istringstream in(longLine + "\nshort");
  EXPECT_EQ(linesOf(in, 16), (Texts{longLine, "short"}));
}

TEST(vekLineReader, GivesBackWhatItReadAheadWhenStoppedEarly) {
  std::istringstream in("a\nSTOP\nrest of the record\n");
  // The chunk exceeds the whole text, so getline finds the rest only if the reader returns its
  // surplus.
  EXPECT_EQ(linesOf(in, 1024, "STOP"), Texts{"a"});
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "rest of the record");
}

}  // namespace
