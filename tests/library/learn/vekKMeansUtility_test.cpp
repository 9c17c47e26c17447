/*
 * Runs k-means on small datasets whose clusters can be worked out by hand, then on random ones
 * where only agreement between search modes is checked. The hand-made cases go through a fixture
 * that builds the data, trains a metric on it and records which examples became seeds. Since seeds
 * are drawn from the C runtime generator, cases that depend on the draw fix it first or accept
 * either cluster order. The last test turns each run's result into text and expects the same
 * string from all three ways of searching.
 */
#include "learn/vekKMeansUtility.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <string>

#include "library/support/vekTestData.h"
#include "library/support/vekTestMetric.h"
#include "learn/vekWorkTeam.h"
#include "runtime/CrtRandom.h"
#include "runtime/NumberText.h"

using namespace vekTest;

namespace {

// Records which examples seeded the clusters.
class SeedRecorder : public vekKMeansUtility {
 public:
  using vekKMeansUtility::vekKMeansUtility;
  // Addresses, not values, so that equal rows stay distinguishable. Nothing clears the list, so a
  // second run on the same object would append to it.
  std::vector<const vekExample*> seeds;

 protected:
  std::unique_ptr<vekKMeansCluster> newCluster(const vekExample& example) override {
    seeds.push_back(&example);
    return vekKMeansUtility::newCluster(example);
  }
};

struct KMeansRun {
  explicit KMeansRun(const std::vector<std::vector<double>>& rows)
      : data(makeDataSet({continuous("x")}, rows)), metric(trainedMetric(*data)), kmeans(*metric) {}
  int run(int k) { return kmeans.run(data->items().begin(), data->items().end(), k); }
  std::vector<double> members(std::size_t cluster) const {
    std::vector<double> values;
    for (const vekExample* e : kmeans.getClusters().at(cluster)->currentMembers()) values.push_back(e->sample[0]);
    return values;
  }
  double centre(std::size_t cluster) const { return kmeans.getClusters().at(cluster)->getCentre().sample[0]; }

  // The declaration order matters: the metric is trained on the data and the utility is built on
  // the metric, and members are initialised in this order.
  std::unique_ptr<vekDataSet> data;
  std::unique_ptr<vekMetric> metric;
  SeedRecorder kmeans;
};

}  // namespace

TEST(vekKMeansUtility, AtLeastAsManyClustersAsExamplesGivesOneEach) {
  KMeansRun r({{1}, {2}, {3}, {4}, {5}});
  EXPECT_EQ(r.run(10), 5);
  ASSERT_EQ(r.kmeans.getClusters().size(), 5u);
  for (std::size_t c = 0; c < 5; ++c) {
    // Clusters come in example order here: cluster 0 holds 1, cluster 4 holds 5.
    EXPECT_EQ(r.members(c), std::vector<double>{static_cast<double>(c + 1)});
    EXPECT_EQ(r.kmeans.getClusters()[c]->currentSum(), 0.0);
  }
  EXPECT_EQ(r.run(5), 5);
}

// Values whose plain sum overflows have their finite mean as the centre too.
TEST(vekKMeansUtility, OneClusterHoldsEveryExampleAroundTheirCentre) {
  struct Case {
    std::vector<double> values;
    // The second case sums to 4.2e308, above the largest double (about 1.8e308), while its mean
    // 1.4e308 is representable.
    double centre;
  } cases[] = {{{1, 2, 6}, 3.0}, {{1e308, 1.5e308, 1.7e308}, 1.4e308}};
  for (const Case& c : cases)
    for (int k : {1, 0}) {
      std::vector<std::vector<double>> rows;
      for (double v : c.values) rows.push_back({v});
      KMeansRun r(rows);
      // A k of 0 is treated like 1 and does not give an empty result.
      EXPECT_EQ(r.run(k), 1);
      EXPECT_EQ(r.members(0), c.values);
      EXPECT_DOUBLE_EQ(r.centre(0), c.centre);
    }
}

TEST(vekKMeansUtility, SeedsComeFromAllButTheLastExample) {
  crt::srand(5);
  KMeansRun r({{0}, {1}, {100}});
  EXPECT_EQ(r.run(2), 2);
  // As a set, because the order of the draw does not matter for this check. With three examples
  // and k = 2, the first two are the only candidates.
  const std::set<const vekExample*> seeds(r.kmeans.seeds.begin(), r.kmeans.seeds.end());
  EXPECT_EQ(seeds, (std::set<const vekExample*>{&r.data->getItem(0), &r.data->getItem(1)}));
  // 1 starts with 100 and moves to 0 in the next pass; the pass after moves nothing.
  EXPECT_EQ(r.members(0), (std::vector<double>{0, 1}));
  EXPECT_EQ(r.members(1), (std::vector<double>{100}));
  EXPECT_DOUBLE_EQ(r.centre(0), 0.5);
  // The last pass measured against centre 0.5: 0.5^2 twice.
  EXPECT_DOUBLE_EQ(r.kmeans.getClusters()[0]->currentSum(), 0.5);
}

TEST(vekKMeansUtility, SeedsAvoidExamplesWithMissingValues) {
  // Two seeds out of ten rows would often miss the first row by luck, so one run would prove
  // little.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    crt::srand(seed);
    KMeansRun r({{missing()}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}});
    r.run(2);
    for (const vekExample* s : r.kmeans.seeds) EXPECT_NE(s, &r.data->getItem(0)) << seed;
  }
}

TEST(vekKMeansUtility, AnExampleHalfwayBetweenTwoCentresStaysUnassigned) {
  crt::srand(1);
  // The last example is never a seed, so the centres start at 0 and 10 and 5 is exactly 5 away
  // from both.
  KMeansRun r({{0}, {10}, {5}});
  EXPECT_EQ(r.run(2), 2);
  const auto& unassigned = r.kmeans.getUnassigned().currentMembers();
  ASSERT_EQ(unassigned.size(), 1u);
  EXPECT_EQ(unassigned[0], &r.data->getItem(2));
}

TEST(vekKMeansUtility, EqualSeedsLeaveAClusterEmpty) {
  crt::srand(1);
  KMeansRun r({{3}, {3}, {8}});
  EXPECT_EQ(r.run(2), 2);
  // Both seeds are 3. The two 3s go to the first cluster, while 8, at distance 5 from both
  // centres, is left unassigned. The empty cluster still counts in the returned 2.
  EXPECT_EQ(r.members(0), (std::vector<double>{3, 3}));
  EXPECT_TRUE(r.members(1).empty());
  EXPECT_EQ(r.kmeans.getUnassigned().currentMembers().size(), 1u);
}

TEST(vekKMeansUtility, SeparatedGroupsAreFound) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    crt::srand(seed);
    KMeansRun r({{0}, {100}, {1}, {101}, {2}, {102}, {3}});
    EXPECT_EQ(r.run(2), 2);
    auto first = r.members(0), second = r.members(1);
    // Which group becomes cluster 0 depends on the draw, so the pair is put in order before
    // comparing.
    if (first.front() > second.front()) std::swap(first, second);
    EXPECT_EQ(first, (std::vector<double>{0, 1, 2, 3})) << seed;
    EXPECT_EQ(second, (std::vector<double>{100, 101, 102})) << seed;
  }
}

TEST(vekKMeansUtility, NearlyEqualAndNearlyZero) {
  EXPECT_TRUE(isNearlyZero(9e-6));
  EXPECT_FALSE(isNearlyZero(2e-5));
  EXPECT_TRUE(isNearlyEqual(1.0, 1.000009));
  EXPECT_FALSE(isNearlyEqual(1.0, 1.00002));
  EXPECT_TRUE(isNearlyEqual(1000.0, 1000.005));  // relative
  EXPECT_FALSE(isNearlyEqual(0.5, 0.50002));
}

namespace {

// Everything a run leaves, to the last bit: each cluster's centre, members and sum, and the
// unassigned examples.
std::string describeRun(const vekKMeansUtility& kmeans, const vekDataSet& data) {
  std::string text;
  const auto positionsOf = [&](const vekKMeansCluster& cluster) {
    // Positions in the dataset tell repeated rows apart, which their values could not. The
    // subtraction needs every member to point into this dataset's own items.
    for (const vekExample* e : cluster.currentMembers()) text += std::to_string(e - &data.getItem(0)) + " ";
  };
  for (const auto& cluster : kmeans.getClusters()) {
    for (std::size_t f = 0; f < cluster->getCentre().sample.size(); ++f)
      text += crt::formatRoundTrip(cluster->getCentre().sample[f]) + ",";
    text += crt::formatRoundTrip(cluster->currentSum()) + ":";
    positionsOf(*cluster);
    text += "|";
  }
  positionsOf(kmeans.getUnassigned());
  return text;
}

}  // namespace

// The side-by-side search, alone or on a work team, clusters as measuring every centre one
// after another: on coarse random values (many exact and near ties), repeated rows, missing
// values and a nominal column, for several k and metrics. The nearest centre of an example
// is the first among equals either way.
TEST(vekKMeansUtility, SideBySideSearchClustersAsThePlainSearch) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coarse(0, 5);
  std::uniform_real_distribution<double> share(0, 1);
  // Declared outside the rounds so that it outlives every utility that is handed its address.
  vekWorkTeam team(4);
  int nearestCompared = 0;
  for (int round = 0; round < 24; ++round) {
    std::vector<std::vector<double>> rows;
    const int n = std::uniform_int_distribution<int>(2, 300)(random);
    for (int i = 0; i < n; ++i) {
      if (!rows.empty() && share(random) < 0.15) {
        rows.push_back(rows[std::uniform_int_distribution<std::size_t>(0, rows.size() - 1)(random)]);
        continue;
      }
      std::vector<double> row{coarse(random) * 1.0, coarse(random) + (round % 2 ? share(random) : 0.0),
                              static_cast<double>(coarse(random) % 3)};
      for (double& v : row)
        if (round % 3 == 0 && share(random) < 0.05) v = missing();
      rows.push_back(row);
    }
    auto data = makeDataSet({continuous("x"), continuous("y"), nominal("n", {"a", "b", "c"})}, rows);
    auto metric = trainedMetric(*data, round % 4 == 0 ? 1.0 : 2.0, round % 5 == 0);
    // With n as low as 2, a k of 7 or 40 can also reach the case of one cluster per example.
    const int k = std::array<int, 4>{2, 3, 7, 40}[static_cast<std::size_t>(round % 4)];
    std::string described[3];
    // 0 is the plain search, 1 side by side without a team, 2 side by side on the team.
    for (int way = 0; way < 3; ++way) {
      vekKMeansUtility kmeans(*metric);
      kmeans.setPlainSearch(way == 0);
      kmeans.setWorkTeam(way == 2 ? &team : nullptr);
      // Reseeded before each way so that all three draw the same seeds; otherwise the results
      // could differ for that reason alone.
      crt::srand(static_cast<unsigned>(round));
      kmeans.run(data->items().begin(), data->items().end(), k);
      described[way] = describeRun(kmeans, *data);
      if (way == 1)
        for (const auto& item : data->items()) {
          std::size_t plain = 0;
          const auto& clusters = kmeans.getClusters();
          // The strict comparison below keeps the lowest index among equally near centres, the
          // rule nearestCentre must match.
          for (std::size_t c = 1; c < clusters.size(); ++c)
            if (metric->distance(clusters[c]->getCentre(), item) < metric->distance(clusters[plain]->getCentre(), item))
              plain = c;
          ASSERT_EQ(kmeans.nearestCentre(item), plain) << round;
          ++nearestCompared;
        }
    }
    EXPECT_EQ(described[1], described[0]) << round;
    EXPECT_EQ(described[2], described[0]) << round;
  }
  // Guards against the inner comparison passing because it hardly ran.
  EXPECT_GT(nearestCompared, 1000);
}
