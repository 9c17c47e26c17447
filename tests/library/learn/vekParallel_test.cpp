/*
 * Runs counting and throwing callbacks over index ranges with several thread counts, and checks
 * that each element is handled once and that a failure reaches the caller. forRanges and forPieces
 * both call back with a half-open range; forPieces also fixes where each piece starts. The thread
 * count is global state, set at the start of a test and reset by the fixture.
 */
#include "learn/vekParallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Restores the default thread count after each test.
class vekParallelTest : public ::testing::Test {
 protected:
  void TearDown() override { vekParallel::setThreadCount(0); }
};

}  // namespace

TEST_F(vekParallelTest, RangesCoverEveryElementOnce) {
  for (int threads : {1, 3, 8}) {
    vekParallel::setThreadCount(threads);
    std::vector<int> hits(1001, 0);
    vekParallel::forRanges(hits.size(), 10, [&](std::size_t first, std::size_t last) {
      // The plain increments need no lock only because no two ranges share an element.
      for (std::size_t i = first; i < last; ++i) ++hits[i];
    });
    for (int h : hits) ASSERT_EQ(h, 1) << threads;
  }
  int calls = 0;
  vekParallel::forRanges(0, 1, [&](std::size_t, std::size_t) { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST_F(vekParallelTest, TheEarliestFailingRangeDecides) {
  vekParallel::setThreadCount(4);
  try {
    vekParallel::forRanges(400, 1, [](std::size_t first, std::size_t) {
      // Three of the four ranges, from 100, 200 and 300, throw, perhaps in any order in time. The
      // lowest start has to win, so the message is the same on each run.
      if (first >= 100) throw std::runtime_error("range " + std::to_string(first));
    });
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "range 100");
  }
}

TEST_F(vekParallelTest, PiecesCoverEveryElementOnceInWholePieces) {
  for (int threads : {1, 3, 8}) {
    vekParallel::setThreadCount(threads);
    std::vector<int> hits(1001, 0);
    std::vector<int> starts(1001, 0);
    vekParallel::forPieces(hits.size(), 10, [&](std::size_t first, std::size_t last) {
      ++starts[first];
      // Pieces start at multiples of 10 whatever the thread count, and only the last is shorter:
      // 1000 to 1001.
      EXPECT_EQ(last, std::min<std::size_t>(first + 10, 1001));
      for (std::size_t i = first; i < last; ++i) ++hits[i];
    });
    for (std::size_t i = 0; i < hits.size(); ++i) {
      ASSERT_EQ(hits[i], 1) << threads;
      ASSERT_EQ(starts[i], i % 10 == 0 ? 1 : 0) << threads;
    }
  }
  int calls = 0;
  vekParallel::forPieces(0, 4, [&](std::size_t, std::size_t) { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST_F(vekParallelTest, AFailingPieceStopsTheRestAndIsRethrown) {
  for (int threads : {1, 4}) {
    vekParallel::setThreadCount(threads);
    std::atomic<int> started{0};
    try {
      vekParallel::forPieces(4000, 1, [&](std::size_t first, std::size_t) {
        // Counted before the throw, so the failing piece is included, and atomic because pieces
        // run on several threads at once.
        ++started;
        if (first == 0) throw std::runtime_error("piece 0");
        // The other pieces take long enough that the failure is seen before they all ran,
        // however the threads are scheduled.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      });
      FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "piece 0");
    }
    EXPECT_LT(started, 4000) << threads;
  }
}
