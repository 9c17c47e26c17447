/*
 * Exercises the process-wide list of default seeds: filling it with random values, writing and
 * reading its text form, and guarding it while an evaluator uses it. The small helpers turn the
 * list into a string or a vector, so that a test can compare its state before and after an
 * operation. Since the list is global, the fixture empties it after each test.
 */
#include "evaluate/vekDefaultSeeds.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string seedText() {
  std::ostringstream out;
  writeSeeds(out);
  return out.str();
}

// The result is a copy, so it can be held against the list after later changes.
std::vector<int> seeds() {
  std::vector<int> list;
  for (int i = 0; i < getDefaultSeedCount(); ++i) list.push_back(getDefaultSeed(i));
  return list;
}

void readSeedText(const std::string& text) {
  std::istringstream in(text);
  readSeeds(in);
}

class DefaultSeedsTest : public ::testing::Test {
 protected:
  void TearDown() override { regenerateSeeds(0); }
};

TEST_F(DefaultSeedsTest, RegeneratesFreshSeedsOfAtLeastTwo) {
  ASSERT_TRUE(regenerateSeeds(3));
  ASSERT_EQ(getDefaultSeedCount(), 3);
  for (int seed : seeds()) {
    EXPECT_GE(seed, 2);
    // The bounds are those of a draw from 0 to 32767 raised by 2.
    EXPECT_LE(seed, 32769);
  }
}

TEST_F(DefaultSeedsTest, CountsBelowOneEmptyTheList) {
  for (int n : {0, -5}) {
    // The list is filled first, so that an empty list afterwards is the work of the second call.
    // That call reports success even for a negative count.
    ASSERT_TRUE(regenerateSeeds(4));
    EXPECT_TRUE(regenerateSeeds(n));
    EXPECT_EQ(getDefaultSeedCount(), 0);
  }
}

TEST_F(DefaultSeedsTest, AnEvaluatorCountsOnceHoweverOftenItMarks) {
  vekSeedsUse first, second;
  first.acquire();
  first.acquire();
  second.acquire();
  second.acquire();
  EXPECT_TRUE(seedsInUse());
  first.release();
  EXPECT_TRUE(seedsInUse());
  // Releasing a use that holds no mark must change nothing. If it lowered the count again, the
  // mark of the second use would be lost.
  first.release();
  EXPECT_TRUE(seedsInUse());
  second.release();
  EXPECT_FALSE(seedsInUse());
}

TEST_F(DefaultSeedsTest, RefusesToRegenerateWhileInUse) {
  ASSERT_TRUE(regenerateSeeds(2));
  const std::vector<int> before = seeds();
  {
    vekSeedsUse use;
    use.acquire();
    EXPECT_FALSE(regenerateSeeds(10));
    // Emptying counts as a change too and is refused like any other count.
    EXPECT_FALSE(regenerateSeeds(0));
    EXPECT_EQ(seeds(), before);
  }
  // The destructor gave the mark up.
  EXPECT_FALSE(seedsInUse());
  EXPECT_TRUE(regenerateSeeds(10));
}

TEST_F(DefaultSeedsTest, TextFormSeparatesEntriesByTabs) {
  readSeedText("<12 7>");
  // Each seed is followed by a tab, the last one included, so the closing bracket comes right
  // after a tab.
  EXPECT_EQ(seedText(), "< 12\t7\t>");
  regenerateSeeds(0);
  EXPECT_EQ(seedText(), "< >");
}

TEST_F(DefaultSeedsTest, TextFormReadsBack) {
  ASSERT_TRUE(regenerateSeeds(5));
  const std::vector<int> written = seeds();
  const std::string text = seedText();
  regenerateSeeds(0);
  readSeedText(text);
  EXPECT_EQ(seeds(), written);

  regenerateSeeds(0);
  readSeedText(seedText());
  EXPECT_EQ(getDefaultSeedCount(), 0);
}

TEST_F(DefaultSeedsTest, ReadsWithoutBlanksAndStopsAtTheClosingBracket) {
  // Reading has to end directly behind the bracket, so that other content can follow the seeds in
  // the same stream.
  std::istringstream in("<5 6>rest");
  readSeeds(in);
  EXPECT_EQ(seeds(), (std::vector<int>{5, 6}));
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "rest");
}

TEST_F(DefaultSeedsTest, MalformedTextFailsKeepingWhatWasRead) {
  struct Case {
    const char* text;
    std::vector<int> kept;
  };
  // The cases are a missing closing bracket, a missing opening one, an entry that is no number,
  // and no text at all. Seeds read before the error stay in the list.
  const Case cases[] = {{"< 5\t6", {5, 6}}, {"5 6 >", {}}, {"< 5 x >", {5}}, {"", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Old seeds are put in first to show that a failed read drops them, even when nothing new was
    // read.
    regenerateSeeds(3);
    try {
      readSeedText(c.text);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Error reading the vector");
    }
    EXPECT_EQ(seeds(), c.kept);
  }
}

TEST_F(DefaultSeedsTest, PositionsOutsideTheListAreRefused) {
  ASSERT_TRUE(regenerateSeeds(2));
  EXPECT_THROW(getDefaultSeed(2), std::out_of_range);
  EXPECT_THROW(getDefaultSeed(-1), std::out_of_range);
}

#if !defined(__SANITIZE_ADDRESS__)
// An absurd count is reported, not a crash, and the old seeds stay.
TEST_F(DefaultSeedsTest, ReportsSeedsThatDoNotFitInMemory) {
  // AddressSanitizer reserves a huge address range of its own, which does not go together with the
  // limit set below; hence the guard around this test.
  ASSERT_TRUE(regenerateSeeds(2));
  const std::vector<int> before = seeds();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
  // Only the soft limit is lowered. The hard limit stays, so an unprivileged process may raise the
  // soft one again.
  rlimit limited = saved;
  limited.rlim_cur = rlim_t{4} << 30;  // far below the 8 GiB asked for
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
  std::string message;
  try {
    regenerateSeeds(INT_MAX);
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  // The limit is lifted before the checks, because they may need memory themselves and later tests
  // must not inherit it.
  setrlimit(RLIMIT_AS, &saved);
  EXPECT_EQ(message, "Not enough memory for 2147483647 seeds");
  EXPECT_EQ(seeds(), before);
}
#endif

}  // namespace
