/*
 * Checks a structure that keeps a row of neighbouring clusters and updates their radius as they
 * merge and split. A plain vector of profiles and a parallel vector of node handles mirror each
 * change, and vekClusterMeasures recomputes the expected radius from the profiles. Handles stay in
 * row order, so walking the structure must yield the same sequence.
 */
#include "transform/vekPartitionRadius.h"

#include <gtest/gtest.h>

#include <bit>

#include "runtime/CrtRandom.h"

namespace {

vekClassProfile randomProfile(int labels) {
  vekClassProfile p;
  for (int l = 0; l < labels; ++l) {
    p.counts.push_back(crt::rand() % 4);
    p.size += p.counts.back();
  }
  // Gives an empty profile one example, so that a cluster has a nonzero size and label shares can
  // be formed.
  if (p.size == 0) p.size = p.counts[0] = 1;
  return p;
}

// Both profiles need the same number of labels, since the loop runs over those of the first.
vekClassProfile sum(const vekClassProfile& a, const vekClassProfile& b) {
  vekClassProfile s = a;
  for (std::size_t l = 0; l < s.counts.size(); ++l) s.counts[l] += b.counts[l];
  s.size += b.size;
  return s;
}

}  // namespace

// Clusters merge and split at random; after every change the kept radius must be the one
// counted afresh, to the last bit.
TEST(vekPartitionRadius, EqualsTheRadiusCountedAfresh) {
  crt::srand(11);
  const vekClusterMeasures measures({0, 2, 3});
  for (int formula = 0; formula < 5; ++formula) {
    for (int round = 0; round < 40; ++round) {
      vekPartitionRadius radius(measures, formula, true);
      std::vector<vekClassProfile> profiles;
      std::vector<int> nodes;
      for (int i = 0, n = 1 + crt::rand() % 12; i < n; ++i) {
        profiles.push_back(randomProfile(4));
        nodes.push_back(radius.append(profiles.back().counts, profiles.back().size));
      }
      for (int step = 0; step < 30; ++step) {
        const auto at = static_cast<std::size_t>(crt::rand()) % profiles.size();
        // Merging needs a right neighbour; otherwise the step splits, so at least one cluster
        // remains.
        if (crt::rand() % 2 && at + 1 < profiles.size()) {
          profiles[at] = sum(profiles[at], profiles[at + 1]);
          profiles.erase(profiles.begin() + static_cast<std::ptrdiff_t>(at) + 1);
          nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(at) + 1);
          // The node absorbs its right neighbour and receives the summed counts. The neighbour's
          // handle leaves the row, which is why it is erased above.
          radius.merge(nodes[at], profiles[at].counts, profiles[at].size);
        } else {
          const vekClassProfile lower = randomProfile(4), upper = randomProfile(4);
          profiles[at] = upper;
          profiles.insert(profiles.begin() + static_cast<std::ptrdiff_t>(at), lower);
          // The split returns a new node for the lower part, placed before the old one, which
          // keeps its handle and becomes the upper part.
          nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(at),
                       radius.split(nodes[at], lower.counts, lower.size, upper.counts, upper.size));
        }
        ASSERT_EQ(radius.clusterCount(), static_cast<int>(profiles.size()));
        // Comparing bits demands the identical double, so an update that drifts by rounding fails.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(radius.radius()),
                  std::bit_cast<std::uint64_t>(measures.radius(profiles, formula)))
            << formula << " " << round << " " << step;
      }
      std::size_t i = 0;
      for (int node = radius.first(); node != vekPartitionRadius::none; node = radius.next(node), ++i) {
        ASSERT_EQ(node, nodes[i]);
        ASSERT_EQ(radius.size(node), profiles[i].size);
        if (i > 0) {
          ASSERT_EQ(radius.previous(node), nodes[i - 1]);
        }
        // The last node has no right neighbour to measure a distance to.
        if (i + 1 < profiles.size()) {
          ASSERT_EQ(radius.nextMvdm(node), measures.mvdm(profiles[i], profiles[i + 1]));
        }
      }
    }
  }
}

TEST(vekPartitionRadius, MvdmOfNeighboursWithoutTracking) {
  const vekClusterMeasures measures({0, 1});
  vekPartitionRadius partition(measures, 0, false);
  const int a = partition.append({3, 1}, 4);
  const int b = partition.append({1, 3}, 4);
  // The shares of the first label are 3/4 and 1/4, those of the second the reverse; both differ by
  // 0.5.
  EXPECT_DOUBLE_EQ(partition.nextMvdm(a), 0.5);
  EXPECT_EQ(partition.next(a), b);
  partition.merge(a, {4, 4}, 8);
  EXPECT_EQ(partition.clusterCount(), 1);
  EXPECT_EQ(partition.next(a), vekPartitionRadius::none);
}
