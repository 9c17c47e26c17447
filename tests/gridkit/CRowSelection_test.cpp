/*
 * Checks that selected rows are kept as a map from first to last row of each range, with
 * overlapping or adjacent ranges joined, so a million rows can be one entry.
 */
#include "gridkit/CRowSelection.h"

#include <gtest/gtest.h>

TEST(CRowSelection, KeepsDisjointRangesMergingNeighbours) {
  CRowSelection s;
  s.add(5, 7);
  s.add(1, 2);
  s.add(3, 3);  // touches both sides of 1-2, and 5 is not adjacent to 3
  EXPECT_EQ(s.ranges(), (std::map<long, long>{{1, 3}, {5, 7}}));
  s.add(4, 4);
  EXPECT_EQ(s.ranges(), (std::map<long, long>{{1, 7}}));
  s.add(2, 1000000);
  EXPECT_EQ(s.ranges(), (std::map<long, long>{{1, 1000000}}));
  EXPECT_TRUE(s.contains(999999));
  EXPECT_FALSE(s.contains(0));
}

TEST(CRowSelection, RemovingSplitsRanges) {
  CRowSelection s;
  s.add(1, 10);
  s.remove(4, 6);
  // Only row 10 is selected here; the part beyond it is ignored.
  s.remove(10, 20);
  EXPECT_EQ(s.ranges(), (std::map<long, long>{{1, 3}, {7, 9}}));
  EXPECT_EQ(s.rows(), (std::vector<long>{1, 2, 3, 7, 8, 9}));
  s.remove(0, 100);
  EXPECT_TRUE(s.empty());
}
