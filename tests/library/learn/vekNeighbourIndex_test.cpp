#include "learn/vekNeighbourIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "distance/vekContinuousDistance.h"
#include "distance/vekLanes.h"
#include "distance/vekMVDMDistance.h"
#include "distance/vekOverlayDistance.h"
#include "library/support/vekTestData.h"

using namespace vekTest;

namespace {

// The plain loop: every candidate offered in order at its full distance.
vekNeighbourList plainNeighbours(const vekMetric& metric, const std::vector<const vekExample*>& candidates,
                                 const vekExample& target, int k, std::size_t skip) {
  vekNeighbourList list(k);
  for (std::size_t p = 0; p < candidates.size(); ++p)
    if (p != skip) list.offer(*candidates[p], metric.distance(*candidates[p], target));
  return list;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The index of the training set against the plain loop for k = 1, 5 and 50, for every
// testing example and, leaving itself out, every `step`-th training example; returns the
// number of searches compared.
int compareWithPlainLoop(const vekMetric& metric, const vekDataSet& training, const vekDataSet& testing,
                         std::size_t step) {
  std::vector<const vekExample*> candidates;
  for (const auto& item : training.items()) candidates.push_back(&item);
  const vekNeighbourIndex index(metric, candidates);
  int compared = 0;
  for (int k : {1, 5, 50}) {
    auto check = [&](const vekExample& target, std::size_t skip) {
      vekNeighbourList fast(k);
      index.findNeighbours(target, fast, skip);
      const vekNeighbourList plain = plainNeighbours(metric, candidates, target, k, skip);
      ASSERT_EQ(fast.size(), plain.size());
      for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(fast[i].example, plain[i].example) << "k " << k << " place " << i;
        ASSERT_TRUE(sameBits(fast[i].distance, plain[i].distance))
            << "k " << k << ": " << fast[i].distance << " " << plain[i].distance;
      }
      ++compared;
    };
    for (const auto& target : testing.items()) check(target, vekNeighbourIndex::none);
    for (std::size_t s = 0; s < candidates.size(); s += step) check(*candidates[s], s);
  }
  return compared;
}

struct Setting {
  double power;
  int continuousKind;  // 1, 2 or 3: pessimistic, optimistic, ignoring missing values
  bool normalize;
  bool mvdm;
  bool ignoreMissing;
};

std::unique_ptr<vekMetric::Creator> creatorFor(const Setting& s) {
  std::unique_ptr<vekDistance::Creator> continuous;
  switch (s.continuousKind) {
    case 1:
      continuous = std::make_unique<DistanceUtils::ContCreator>(
          DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(), s.normalize);
      break;
    case 2:
      continuous = std::make_unique<DistanceUtils::ContCreator>(
          DistanceUtils::ContFactoryOf<vekContinuousDistance2>::instance(), s.normalize);
      break;
    default:
      continuous = std::make_unique<DistanceUtils::ContCreator>(
          DistanceUtils::ContFactoryOf<vekContinuousDistance3>::instance(), s.normalize);
  }
  std::unique_ptr<vekDistance::Creator> discrete;
  if (s.mvdm)
    discrete = std::make_unique<MVDMUiliities::Creator>(1.0);
  else
    discrete = std::make_unique<DistanceUtils::OverlayCreator>(
        DistanceUtils::OverlayFactoryOf<vekOverlayDistance1>::instance());
  return std::make_unique<vekMetric::Creator>(std::move(continuous), std::move(discrete), s.power, s.ignoreMissing);
}

struct Shape {
  bool continuousOnly;  // no nominal columns
  bool wideCodes;       // a nominal column with codes up to 79
  bool emptyColumn;     // a continuous column without a present value in the training set
  double missingShare;
  // Continuous values: 0 whole numbers, 1 halves too, 2 finer ones too (the index holds
  // them as bytes, floats and doubles).
  int fineness = 2;
  bool huge = false;  // column c about +-1e308, so that its width overflows
};

// With that chance, appends a copy of an earlier row (ties for the searches) and says so.
bool repeatsAnEarlierRow(std::mt19937& random, std::vector<std::vector<double>>& values, double chance) {
  if (values.empty() || !(std::uniform_real_distribution<double>(0, 1)(random) < chance)) return false;
  values.push_back(values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)]);
  return true;
}

// Coarse values, so that equal distances are common, some missing values, some rows
// repeated.
std::unique_ptr<vekDataSet> randomSet(std::mt19937& random, int rows, const Shape& shape, bool training) {
  std::vector<Feature> features{continuous("a"), continuous("b"), continuous("c")};
  if (!shape.continuousOnly) {
    features.push_back(nominal("n", {"x", "y", "z"}));
    features.push_back(nominal("m", {"p", "q"}));
  }
  std::vector<std::string> wide;
  for (int c = 0; c < 80; ++c) wide.push_back("w" + std::to_string(c));
  if (shape.wideCodes) features.push_back(nominal("w", wide));
  features.push_back(nominal("class", {"A", "B", "C"}));
  std::uniform_int_distribution<int> coarse(0, 6);
  std::uniform_real_distribution<double> share(0, 1);
  std::vector<std::vector<double>> values;
  for (int i = 0; i < rows; ++i) {
    if (repeatsAnEarlierRow(random, values, 0.1)) continue;
    std::vector<double> row;
    for (std::size_t f = 0; f + 1 < features.size(); ++f) {
      double v;
      if (features[f].name == "w") {
        v = std::uniform_int_distribution<int>(0, 79)(random);
      } else if (f >= 3) {
        v = coarse(random) % (f == 3 ? 3 : 2);
      } else {
        v = shape.fineness == 0 ? coarse(random) : coarse(random) * 0.5;
        if (shape.fineness == 2 && share(random) < 0.3) v += share(random);
        if (!training && share(random) < 0.1) v += 8;     // beyond the training range
        if (shape.huge && f == 2) v = (i % 2 ? -1 : 1) * (1 + v / 8) * 1e308;  // beyond 6: infinite
      }
      const bool empty = shape.emptyColumn && training && f == 1;
      row.push_back(empty || share(random) < shape.missingShare ? missing() : v);
    }
    row.push_back(coarse(random) % 3);
    values.push_back(row);
  }
  return makeDataSet(features, values, static_cast<vekFeatureIndex>(features.size() - 1));
}

}  // namespace

// The index against the plain loop on many random sets: the same neighbours in the same
// order, at distances equal to the last bit, for every metric setting, with and without
// missing values and nominal columns (and columns the index lays out in no block: codes
// beyond 63, no present value, a width beyond the greatest double), and in a leave-one-out.
TEST(vekNeighbourIndex, LeavesWhatThePlainLoopLeaves) {
  std::mt19937 random(15);
  const Setting settings[] = {
      {2.0, 1, false, false, false}, {1.0, 1, true, true, false}, {3.0, 2, false, false, false},
      {2.0, 3, true, true, true},    {2.0, 2, true, false, true}, {1.5, 1, false, true, false},
  };
  int compared = 0;
  for (const Setting& setting : settings) {
    for (int round = 0; round < 18; ++round) {
      const int rows = std::uniform_int_distribution<int>(1, 700)(random);
      const Shape shape{round % 3 == 0, round % 6 == 5, round % 6 == 4, round % 4 == 0 ? 0.0 : 0.08, round / 2 % 3,
                        round % 5 == 2};
      auto training = randomSet(random, rows, shape, true);
      auto testing = randomSet(random, 30, shape, false);
      auto metric = creatorFor(setting)->createMetric();
      metric->train(*training);
      SCOPED_TRACE("power " + std::to_string(setting.power) + " kind " + std::to_string(setting.continuousKind) +
                   " rows " + std::to_string(rows));
      compared += compareWithPlainLoop(*metric, *training, *testing, 37);
    }
  }
  EXPECT_GT(compared, 7500);
}

namespace {

// Many continuous columns, each of a magnitude of its own: a few values repeated (ties),
// fine ones, some missing, testing values beyond the training range, and weights other
// than 1 when asked.
std::unique_ptr<vekDataSet> wideSet(std::mt19937& random, int rows, int columns, bool training, bool weighted) {
  std::vector<Feature> features;
  for (int c = 0; c < columns; ++c) features.push_back(continuous("c" + std::to_string(c)));
  features.push_back(nominal("class", {"A", "B"}));
  std::uniform_real_distribution<double> share(0, 1);
  std::vector<std::vector<double>> values;
  for (int i = 0; i < rows; ++i) {
    if (repeatsAnEarlierRow(random, values, 0.05)) continue;
    std::vector<double> row;
    for (int c = 0; c < columns; ++c) {
      const double magnitude = std::pow(10.0, c % 5 - 2);
      double v = share(random) < 0.5 ? std::floor(share(random) * 3) : share(random) * 3;
      if (!training && share(random) < 0.03) v += share(random) < 0.5 ? 5 : -5;
      row.push_back(share(random) < 0.03 ? missing() : magnitude * v);
    }
    row.push_back(i % 2);
    values.push_back(row);
  }
  auto data = makeDataSet(features, values, static_cast<vekFeatureIndex>(columns));
  if (weighted)
    for (int c = 0; c < columns; ++c) data->getFeatures().getFeature(c)->setWeight(c % 3 == 0 ? 0.5 : 1.0 + c % 2);
  return data;
}

}  // namespace

// Many dimensions, where the candidates are screened by lower bounds before the metric's
// own sums: the same neighbours and bits as the plain loop for each power (the common two,
// a whole and a fractional other), normalized or not, with unit and other weights, on the
// 16-byte lanes and on the wider ones where the processor has them.
TEST(vekNeighbourIndex, ManyDimensionsLeaveWhatThePlainLoopLeaves) {
  std::mt19937 random(31);
  const Setting settings[] = {
      {2.0, 1, true, false, false}, {1.0, 1, true, false, false}, {3.0, 3, true, false, false},
      {2.0, 2, true, false, false}, {2.5, 1, true, false, false}, {2.0, 1, false, false, false},
      {3.0, 1, false, false, false}, {1.5, 3, false, false, false},
  };
  int compared = 0;
  for (bool wide : {false, true}) {
    vekLanes::wideAllowed() = wide;
    for (const Setting& setting : settings) {
      for (int columns : {32, 77, 128}) {
        const bool weighted = columns == 77;
        // Many rows of 32 normalized columns under the square: a search there gives up bounding
        // nodes part way.
        const bool many = columns == 32 && setting.power == 2.0 && setting.normalize && wide;
        const int rows = many ? 3000 : std::uniform_int_distribution<int>(60, 250)(random);
        auto training = wideSet(random, rows, columns, true, weighted);
        auto testing = wideSet(random, 12, columns, false, weighted);
        auto metric = creatorFor(setting)->createMetric();
        metric->train(*training);
        SCOPED_TRACE("wide " + std::to_string(wide) + " power " + std::to_string(setting.power) + " kind " +
                     std::to_string(setting.continuousKind) + " columns " + std::to_string(columns));
        compared += compareWithPlainLoop(*metric, *training, *testing, many ? 300 : 29);
      }
    }
  }
  vekLanes::wideAllowed() = true;
  EXPECT_GT(compared, 1500);
}

TEST(vekNeighbourIndex, AListWithoutRoomTakesNothing) {
  auto training = makeDataSet({continuous("x"), nominal("class", {"A"})}, {{1, 0}, {2, 0}}, 1);
  auto metric = creatorFor({2.0, 1, false, false, false})->createMetric();
  metric->train(*training);
  const vekNeighbourIndex index(*metric, {&training->getItem(0), &training->getItem(1)});
  vekNeighbourList none(0);
  index.findNeighbours(training->getItem(0), none);
  EXPECT_TRUE(none.empty());
}
