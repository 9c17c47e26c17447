/*
 * Splits index ranges over teams of one and four threads and checks coverage, piece numbering and
 * reuse of one team for many jobs. The number of pieces depends only on the count and the piece
 * length, so callers can size one result slot per piece beforehand.
 */
#include "learn/vekWorkTeam.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

TEST(vekWorkTeam, PiecesCoverTheRangeOnceInIndexOrder) {
  EXPECT_EQ(vekWorkTeam::piecesFor(0, 64), 0u);
  EXPECT_EQ(vekWorkTeam::piecesFor(10, 64), 1u);
  EXPECT_EQ(vekWorkTeam::piecesFor(640, 64), 10u);
  for (unsigned size : {1u, 4u}) {
    vekWorkTeam team(size);
    const std::size_t count = 1000;
    std::vector<int> hits(count, 0);
    std::vector<std::size_t> firsts(vekWorkTeam::piecesFor(count, 64));
    team.forRanges(count, 64, [&](std::size_t begin, std::size_t end, unsigned piece) {
      // Each piece writes only its own slot, so the results need no lock.
      firsts[piece] = begin;
      for (std::size_t i = begin; i < end; ++i) ++hits[i];
    });
    EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), static_cast<long>(count));
    EXPECT_TRUE(std::is_sorted(firsts.begin(), firsts.end()));
    EXPECT_EQ(firsts.front(), 0u);
  }
}

TEST(vekWorkTeam, RepeatedShortScansEachSeeTheirOwnJob) {
  vekWorkTeam team(4);
  for (int round = 0; round < 2000; ++round) {
    const std::size_t count = 256 + static_cast<std::size_t>(round % 7);
    std::vector<long> sums(vekWorkTeam::piecesFor(count, 16), 0);
    team.forRanges(count, 16, [&](std::size_t begin, std::size_t end, unsigned piece) {
      // Adding the round makes a piece that ran with an earlier job's callback show up in the
      // total. In round 1 the count is 257, and 257 * 256 / 2 + 257 = 33153.
      for (std::size_t i = begin; i < end; ++i) sums[piece] += static_cast<long>(i) + round;
    });
    const long expected = static_cast<long>(count * (count - 1) / 2) + static_cast<long>(count) * round;
    ASSERT_EQ(std::accumulate(sums.begin(), sums.end(), 0L), expected);
  }
}
