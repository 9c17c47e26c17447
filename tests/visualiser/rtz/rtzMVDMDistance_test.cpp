/*
 * Checks the distances between the values of a nominal feature against a table worked out the slow
 * way from the same training set. Each case becomes a calibrated set, fullTable derives the
 * expected entries from it, and the class must give the same numbers both by value and by index. A
 * second test reads a table in text form over the computed one and follows which source answers
 * each pair, up to the state after clear.
 */
#include "visualiser/rtz/rtzMVDMDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "visualiser/support/TrainingSets.h"

using visualiserTest::calibratedSet;

namespace {

const double U = rtzUnknownDouble;
const rtzLabel UL = rtzUnknownLabel;

struct Entry {
  double u, v, distance;
};

// The whole table of feature 0 built from the definition: labels and values in order of
// first appearance, P(c | v) from the counts, and every pair's entry 0.5 x the sum over the
// labels of |P(c | u) - P(c | v)|^p.

std::vector<Entry> fullTable(const rtzVectorTS& set, double power) {
  std::vector<rtzLabel> labels;
  std::vector<double> values;
  // Finds x in the list or appends it, so indices follow first appearance. The test compares
  // doubles exactly, and summing the labels in another order could round differently.
  auto position = [](auto& list, auto x, auto same) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (same(list[i], x)) return i;
    list.push_back(x);
    return list.size() - 1;
  };
  // NaN is not equal to itself, so under a plain == every unknown item would open a row of its own
  // instead of sharing one.
  const auto sameValue = [](double a, double b) { return std::isnan(a) ? std::isnan(b) : a == b; };
  std::vector<std::vector<double>> counts;
  for (std::size_t n = 0; n < set.getItemCount(); ++n) {
    const std::size_t c = position(labels, set.getLabel(n), [](rtzLabel a, rtzLabel b) { return a == b; });
    const std::size_t v = position(values, set.getItem(n)[0], sameValue);
    counts.resize(values.size());
    // A row grows only as far as the highest label index it has met, which is why probability
    // gives 0 past a row's end.
    counts[v].resize(std::max(counts[v].size(), c + 1), 0.0);
    counts[v][c] += 1.0;
  }
  auto probability = [&](std::size_t v, std::size_t c) {
    double total = 0;
    for (double count : counts[v]) total += count;
    return c < counts[v].size() ? counts[v][c] / total : 0.0;
  };
  std::vector<Entry> table;
  for (std::size_t v = 0; v < values.size(); ++v)
    for (std::size_t u = 0; u < values.size(); ++u) {
      double sum = 0;
      for (std::size_t c = 0; c < labels.size(); ++c) sum += std::pow(std::fabs(probability(u, c) - probability(v, c)), power);
      // In the first case below, value 0 has P = (1, 0) and value 1 has P = (0.5, 0.5): power 1
      // gives 0.5 x (0.5 + 0.5) = 0.5, power 2 gives 0.5 x (0.25 + 0.25) = 0.25.
      table.push_back({values[u], values[v], u == v ? 0.0 : 0.5 * sum});
    }
  return table;
}

}  // namespace

TEST(rtzMVDMDistance, DistancesFromTheLabelCountsEqualTheFullTable) {
  struct Case {
    const char* name;
    std::vector<double> values;
    std::vector<rtzLabel> labels;
  };
  const Case cases[] = {
      {"two labels, an unknown value", {0, 0, 1, 1, U, 2}, {0, 0, 0, 1, 1, 1}},
      {"three labels in odd proportions", {3, 1, 3, 2, 1, 1, 2, 3, 3}, {2, 0, 1, 1, 2, 0, 2, 0, 0}},
      {"labels with gaps and an unknown label", {5, 6, 5, 7, U, 6}, {4, 0, UL, 4, 0, 2}},
      {"one value", {1, 1, 1}, {0, 1, 1}},
      {"every value once", {9, 8, 7, 6, 5}, {0, 1, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    std::vector<rtzItem> items;
    for (double v : c.values) items.push_back({v});
    const rtzVectorTS set = calibratedSet({rtzVectorTS::nominalType}, items, c.labels);
    for (double power : {1.0, 2.0}) {
      const rtzMVDMDistance distance(0, set, power);
      for (const Entry& e : fullTable(set, power)) {
        EXPECT_EQ(distance.valueDistance(e.u, e.v), e.distance) << c.name << " " << power;
        EXPECT_EQ(distance.distanceAt(distance.indexOf(e.u), distance.indexOf(e.v)), e.distance) << c.name << " " << power;
      }
    }
  }
}

TEST(rtzMVDMDistance, ReadDistancesTakePrecedenceAndPairsReadNowhereAreMissing) {
  const rtzVectorTS set = calibratedSet({rtzVectorTS::nominalType}, {{0}, {1}, {1}}, {0, 0, 1});
  rtzMVDMDistance distance(0, set, 1.0);
  // Value 0 gets an entry for 1 only; value 4, absent from the training set, gets one for 0.
  std::istringstream text("<\n< 0 < < 1 0.25 > > >\n< 4 < < 0 0.75 > > >\n>");
  distance.read(text);
  EXPECT_EQ(distance.valueDistance(0, 1), 0.25);  // the row read replaces the computed one
  EXPECT_EQ(distance.valueDistance(1, 0), 0.5);   // computed
  EXPECT_EQ(distance.valueDistance(4, 0), 0.75);
  EXPECT_EQ(distance.valueDistance(0, 4), 1.0);   // no entry: different values
  EXPECT_TRUE(std::isnan(distance.distanceAt(distance.indexOf(0), distance.indexOf(4))));
  distance.clear();
  EXPECT_EQ(distance.indexOf(0), rtzMVDMDistance::npos);
  EXPECT_EQ(distance.valueDistance(1, 1), 0.0);
}
