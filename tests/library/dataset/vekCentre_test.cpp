#include "dataset/vekCentre.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>

#include "library/support/vekTestData.h"
#include "library/support/vekTestMetric.h"

using namespace vekTest;

namespace {

struct Centre {
  double value;
  vekDeviationAcc acc;
};

Centre centreOf(vekDataSet& data, vekFeatureIndex feature, const vekDistance& distance) {
  Centre c;
  c.value = calcCentre(feature, data.itemsBegin(), data.itemsEnd(), distance, c.acc);
  return c;
}

// A distance whose centre kind is unknown.
class OddKind : public vekContinuousDistance1 {
 public:
  OddKind() : vekContinuousDistance1(false) {}
  int kind() const override { return 7; }
};

}  // namespace

TEST(vekCentre, MeanOfThePresentValuesWithItsSpread) {
  auto data = makeDataSet({continuous("x")}, {{1}, {missing()}, {3}});
  vekContinuousDistance1 odc1(false);
  odc1.train(0, *data, 0);
  const Centre c = centreOf(*data, 0, odc1);
  EXPECT_DOUBLE_EQ(c.value, 2.0);
  EXPECT_DOUBLE_EQ(c.acc.sum, 2.0);
  EXPECT_EQ(c.acc.count, 2u);
  EXPECT_DOUBLE_EQ(c.acc.deviation(), 1.0);
}

TEST(vekCentre, AConstantColumnHasNoSpreadNotNaN) {
  auto data = makeDataSet({continuous("x")}, {{0.1}, {0.1}, {0.1}, {0.1}, {0.1}, {0.1}, {0.1}});
  vekContinuousDistance1 odc1(false);
  const Centre c = centreOf(*data, 0, odc1);
  EXPECT_GE(c.acc.sum, 0.0);
  EXPECT_FALSE(std::isnan(c.acc.deviation()));
  EXPECT_NEAR(c.acc.deviation(), 0.0, 1e-12);
}

TEST(vekCentre, NoPresentValueGivesMissingAndLeavesTheAccumulator) {
  auto data = makeDataSet({continuous("x"), nominal("n", {"a"})}, {{missing(), missing()}});
  vekContinuousDistance1 odc1(false);
  vekOverlayDistance1 odd1;
  for (auto [feature, distance] : {std::pair<int, const vekDistance*>{0, &odc1}, {1, &odd1}}) {
    vekDeviationAcc acc{5.0, 3};
    EXPECT_TRUE(vekValue::isMissing(calcCentre(feature, data->itemsBegin(), data->itemsEnd(), *distance, acc)));
    EXPECT_EQ(acc.sum, 5.0);
    EXPECT_EQ(acc.count, 3u);
  }
  EXPECT_EQ(vekDeviationAcc().deviation(), 0.0);
}

TEST(vekCentre, OverlayCentreIsTheMostCentralObservedValue) {
  vekOverlayDistance1 odd1;
  {
    auto data = makeDataSet({nominal("n", {"a", "b"})}, {{0}, {0}, {1}, {missing()}});
    const Centre c = centreOf(*data, 0, odd1);
    EXPECT_EQ(c.value, 0.0);
    EXPECT_DOUBLE_EQ(c.acc.sum, 1.0);
    EXPECT_EQ(c.acc.count, 3u);
    EXPECT_DOUBLE_EQ(c.acc.deviation(), std::sqrt(1.0 / 3));
  }
  {
    auto data = makeDataSet({nominal("n", {"a", "b"})}, {{1}, {0}});
    EXPECT_EQ(centreOf(*data, 0, odd1).value, 1.0);  // equal scores: the first met
  }
}

TEST(vekCentre, MVDMCentreIsTheTableCodeNearestToAllValues) {
  // x, x, x in class p; y in class q; one missing value in class p.
  auto data = makeDataSet({nominal("n", {"x", "y"}), nominal("c", {"p", "q"})},
                          {{0, 0}, {0, 0}, {0, 0}, {1, 1}, {missing(), 0}}, 1);
  vekMVDMDistance mvdm(1.0);
  mvdm.train(0, *data, 0);
  const Centre c = centreOf(*data, 0, mvdm);
  EXPECT_EQ(c.value, 0.0);
  EXPECT_DOUBLE_EQ(c.acc.sum, 1.0);  // only y is away from x; the missing value is like x
  EXPECT_EQ(c.acc.count, 5u);        // every value counts, the missing one too
}

namespace {

// The centre taken the plain way, as a reference: every code with a row of the full table
// is scored by its summed squared distances to all values of the column, in example order;
// the first with the strictly smallest score wins and its score is the spread.
Centre tableCentre(vekDataSet& data, const vekMVDMDistance& mvdm) {
  const vekVDMTable table = mvdm.getTable();
  Centre c{missing(), {}};
  for (std::size_t code = 0; code < table.rows.size(); ++code) {
    if (!table.rows[code]) continue;
    double sum = 0;
    for (const vekExample& item : data.items()) {
      const double d = mvdm.distance(static_cast<double>(code), item.sample[0]);
      sum += d * d;
    }
    if (vekValue::isMissing(c.value) || sum < c.acc.sum) c = {static_cast<double>(code), {sum, 0}};
  }
  c.acc.count = static_cast<unsigned>(data.getItemCount());
  return c;
}

}  // namespace

TEST(vekCentre, MVDMCentreAgreesWithTheTableBasedOne) {
  // Columns held whole by the learned distance (few codes) and answered on demand (many),
  // with codes never seen and missing values, learned and read back from their record.
  for (int values : {7, 40, 300}) {
    auto data = makeDataSet({nominal("n", {}), nominal("c", {"a", "b", "c"})}, {}, 1);
    for (int i = 0; i < values * 3; ++i) {
      double v = (i * 11) % (values + 3);  // the three highest codes are missing values here
      if (v >= values || static_cast<int>(v) % 6 == 5) v = missing();
      addRows(*data, {{v, static_cast<double>((i * i + i / 7) % 3)}});
    }
    vekMVDMDistance trained(1.0);
    trained.train(0, *data, 0);
    std::stringstream record;
    trained.write(record);
    vekMVDMDistance read;
    read.read(record);
    for (const vekMVDMDistance* mvdm : {&trained, &read}) {
      const Centre expected = tableCentre(*data, *mvdm);
      const Centre c = centreOf(*data, 0, *mvdm);
      EXPECT_EQ(c.value, expected.value) << values;
      EXPECT_EQ(c.acc.sum, expected.acc.sum) << values;
      EXPECT_EQ(c.acc.count, expected.acc.count) << values;
    }
  }
}

TEST(vekCentre, SamplesOfAClassGroupWorkLikeExamples) {
  auto data = makeDataSet({continuous("x"), nominal("c", {"p", "q"})}, {{1, 0}, {5, 1}, {3, 0}}, 1);
  vekContinuousDistance1 odc1(false);
  const auto& group = data->getClassIndexMap().groups.at(0.0);
  vekDeviationAcc acc;
  EXPECT_DOUBLE_EQ(calcCentre(0, group.begin(), group.end(), odc1, acc), 2.0);
}

TEST(vekCentre, AnUnknownKindHasNoCentre) {
  auto data = makeDataSet({continuous("x")}, {{1}});
  OddKind odd;
  EXPECT_TRUE(vekValue::isMissing(centreOf(*data, 0, odd).value));
}

// Several means in one walk are each feature's own mean and spread to the last bit,
// missing values and a feature with none present included, over examples and over a member
// list in an order of its own.
TEST(vekCentre, MeansTogetherAreEachFeaturesOwnMean) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> value(-50, 50);
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 200; ++i)
    rows.push_back({value(random), i % 3 ? value(random) : missing(), missing(), std::floor(value(random))});
  auto data = makeDataSet({continuous("a"), continuous("b"), continuous("none"), continuous("c")}, rows);
  std::vector<const vekExample*> members;
  for (std::size_t i = 0; i < data->getItemCount(); ++i) members.push_back(&data->getItem((i * 37) % 200));
  const std::vector<vekFeatureIndex> features{3, 0, 2, 1};
  std::vector<double> means;
  std::vector<vekDeviationAcc> accs;
  calcMeanCentres(features, members.begin(), members.end(), means, accs);
  ASSERT_EQ(means.size(), 4u);
  for (std::size_t j = 0; j < features.size(); ++j) {
    vekDeviationAcc acc;
    const vekFeatValueIter<std::vector<const vekExample*>::const_iterator> begin(members.begin(), features[j]),
        end(members.end(), features[j]);
    const double mean = calcMeanCentre(begin, end, acc);
    EXPECT_EQ(std::memcmp(&mean, &means[j], sizeof mean), 0) << j;
    EXPECT_EQ(std::memcmp(&acc.sum, &accs[j].sum, sizeof acc.sum), 0) << j;
    EXPECT_EQ(acc.count, accs[j].count) << j;
  }
  EXPECT_TRUE(std::isnan(means[2]));
}

// Values whose plain sum overflows still have their mean as the centre, alone and together.
TEST(vekCentre, MeanOfHugeValuesStaysFinite) {
  struct Case {
    std::vector<double> values;
    double mean;
  } cases[] = {{{DBL_MAX, missing(), DBL_MAX}, DBL_MAX}, {{1e308, 1.5e308, missing()}, 1.25e308},
               {{1e308, 1.5e308, 1.7e308}, 1.4e308},
               {{-DBL_MAX, -DBL_MAX}, -DBL_MAX}, {{1, HUGE_VAL}, HUGE_VAL}};
  for (const Case& c : cases) {
    std::vector<std::vector<double>> rows;
    for (double v : c.values) rows.push_back({v});
    auto data = makeDataSet({continuous("x")}, rows);
    vekContinuousDistance1 odc1(false);
    odc1.train(0, *data, 0);
    EXPECT_DOUBLE_EQ(centreOf(*data, 0, odc1).value, c.mean);
    std::vector<double> means;
    std::vector<vekDeviationAcc> accs;
    calcMeanCentres({0}, data->itemsBegin(), data->itemsEnd(), means, accs);
    EXPECT_DOUBLE_EQ(means[0], c.mean);
  }
}

// Squared deviations of huge values overflow; the spread is kept in a unit of their size.
TEST(vekCentre, SpreadOfHugeValuesStaysFinite) {
  auto data = makeDataSet({continuous("x")}, {{-1e300}, {missing()}, {1e300}});
  vekContinuousDistance1 odc1(false);
  odc1.train(0, *data, 0);
  const Centre c = centreOf(*data, 0, odc1);
  EXPECT_EQ(c.value, 0);
  EXPECT_EQ(c.acc.count, 2u);
  EXPECT_DOUBLE_EQ(c.acc.deviation(), 1e300);
  std::vector<double> means;
  std::vector<vekDeviationAcc> accs;
  calcMeanCentres({0}, data->itemsBegin(), data->itemsEnd(), means, accs);
  EXPECT_DOUBLE_EQ(accs[0].deviation(), 1e300);
}
