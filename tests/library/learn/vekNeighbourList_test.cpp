/*
 * Offers examples at given distances to a list that keeps the k nearest, then checks who stays, in
 * what order, and which label their votes choose. The list refers to the offered examples by
 * address, so they must outlive it and must not move. The vote counting is also tested alone, with
 * labels and distances added directly.
 */
#include "learn/vekNeighbourList.h"

#include <gtest/gtest.h>

#include <vector>

#include "library/support/vekTestData.h"

using vekTest::missing;

namespace {

// Examples whose only value (feature 0) is the label.
std::vector<vekExample> labelled(const std::vector<double>& labels) {
  std::vector<vekExample> examples;
  for (double label : labels) {
    vekSample sample(1);
    sample[0] = label;
    examples.emplace_back(sample, 1.0);
  }
  return examples;
}

}  // namespace

TEST(vekNeighbourList, KeepsTheKNearestInOrderAndEarlierAmongEquals) {
  // The checks below compare addresses, so this vector must not grow once its examples have been
  // offered.
  const auto ex = labelled({0, 1, 2, 3, 4});
  vekNeighbourList list(3);
  // offer returns the position taken. The distances become 5, then 2 5, then 2 5 5.
  EXPECT_EQ(list.offer(ex[0], 5.0), 0);
  EXPECT_EQ(list.offer(ex[1], 2.0), 0);
  EXPECT_EQ(list.offer(ex[2], 5.0), 2);  // after the earlier 5
  EXPECT_TRUE(list.isFull());
  EXPECT_DOUBLE_EQ(list.admissionBound(), 5.0);
  EXPECT_EQ(list.offer(ex[3], 5.0), 3);  // as far as the last: refused
  // The list becomes 1 2 5. Of the two equal fives the later one, ex[2], falls out.
  EXPECT_EQ(list.offer(ex[4], 1.0), 0);  // drops the last
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].example, &ex[4]);
  EXPECT_EQ(list[1].example, &ex[1]);
  EXPECT_EQ(list[2].example, &ex[0]);
}

TEST(vekNeighbourList, CapacityZeroTakesNothingAndVotesMissing) {
  const auto ex = labelled({0});
  for (int k : {0, -1}) {
    vekNeighbourList list(k);
    // A refused offer returns the capacity itself, even when that is negative.
    EXPECT_EQ(list.offer(ex[0], 1.0), k);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(vekValue::isMissing(list.vote(0)));
  }
}

TEST(vekNeighbourList, VoteByVotesThenNearestThenSum) {
  const double A = 0, B = 1, C = 2;
  // In the fourth case A sums to 1 + 3 = 4 and B to 1 + 2 = 3. In the last, a missing label votes
  // like any other and wins the full tie against C.
  struct Case {
    std::vector<double> labels;
    std::vector<double> distances;
    double expected;
  } cases[] = {
      {{A, B, B}, {1, 2, 3}, B},        // more votes
      {{A, B}, {1, 2}, A},              // equal votes: the nearer voter
      {{B, A}, {1, 1}, A},              // full tie: the earlier label
      {{B, A, A, B}, {1, 1, 3, 2}, B},  // equal votes and minimum: the smaller sum
      {{C, missing()}, {2, 2}, missing()},
  };
  for (const auto& c : cases) {
    const auto ex = labelled(c.labels);
    vekNeighbourList list(static_cast<int>(ex.size()));
    for (std::size_t i = 0; i < ex.size(); ++i) list.offer(ex[i], c.distances[i]);
    EXPECT_TRUE(isSameValue(list.vote(0), c.expected)) << c.expected;
  }
}

TEST(vekClassVotes, DetectorOrderPrefersTheSmallerSum) {
  vekClassVotes votes;
  // A: votes 2, minimum 1, sum 5; B: votes 2, minimum 2, sum 4.
  votes.add(0, 1);
  votes.add(0, 4);
  votes.add(1, 2);
  votes.add(1, 2);
  // With two votes each, A wins on the minimum, 1 against 2, and B on the sum, 4 against 5.
  EXPECT_EQ(bestLabel(votes, vekVoteOrder::MinimumThenSum), 0);
  EXPECT_EQ(bestLabel(votes, vekVoteOrder::SumThenMinimum), 1);
  EXPECT_TRUE(vekValue::isMissing(bestLabel(vekClassVotes(), vekVoteOrder::SumThenMinimum)));
}

TEST(vekClassVotes, RemoveAverageVote) {
  vekClassVotes votes;
  votes.add(3, 1);
  votes.add(3, 5);
  // The average is (1 + 5) / 2 = 3, so one vote and a sum of 3 remain. The minimum is not
  // recomputed and stays 1.
  votes.removeAverageVote(3);
  const vekVoteRecord* record = votes.find(3);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->votes, 1);
  EXPECT_DOUBLE_EQ(record->sum, 3.0);
  EXPECT_DOUBLE_EQ(record->minimum, 1.0);
  votes.removeAverageVote(7);  // no such label: nothing happens
  EXPECT_EQ(votes.find(7), nullptr);
}
