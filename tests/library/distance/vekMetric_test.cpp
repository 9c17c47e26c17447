/*
 * Exercises vekMetric from its creator and factory through training, distance calls and text
 * records. The tests build a creator, ask it for a metric and train that on a small in-memory
 * dataset, after which the metric holds a column for each visible feature other than the class.
 * distance() and distanceWithin() are then checked against sums worked by hand, while the factory
 * tests pass creators and trained columns through streams and compare exact text or error
 * messages. The last test lays samples out in a block and requires the block distances to equal
 * distance() bit for bit.
 */
#include "distance/vekMetric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

#include "library/distance/DistanceTestData.h"
#include "library/support/vekTestMetric.h"
#include "distance/vekContinuousDistance.h"
#include "distance/vekLanes.h"
#include "distance/vekMVDMDistance.h"
#include "distance/vekOverlayDistance.h"

namespace {

using testdata::example;
using testdata::missing;

const vekMetric::Factory& metricFactory() { return vekMetric::Factory::instance(); }

// Pairs ODC1 with the overlay distance ODD1, so the tests that use it depend on no class
// statistics. Both distance creators are handed over as unique_ptr and belong to the new creator.
std::unique_ptr<vekMetric::Creator> creatorOf(double power, bool ignoreMissing, bool normalize = false) {
  return std::make_unique<vekMetric::Creator>(
      std::make_unique<DistanceUtils::ContCreator>(DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(),
                                                   normalize),
      std::make_unique<DistanceUtils::OverlayCreator>(DistanceUtils::OverlayFactoryOf<vekOverlayDistance1>::instance()),
      power, ignoreMissing);
}

// Three continuous features on 0..100; examples at 0 and at (3, 4, 12) give the column
// distances 3, 4 and 12.
struct ThreeColumns : ::testing::Test {
  ThreeColumns() {
    for (const char* name : {"a", "b", "c"}) testdata::continuous(data, name);
    testdata::rows(data, {{0, 0, 0}, {100, 100, 100}});
  }
  // The creator is a temporary that dies at the end of the first statement, so the metric has to
  // carry its own means of making column distances when train() runs afterwards.
  std::unique_ptr<vekMetric> trained(double power, bool ignoreMissing = false) {
    auto metric = creatorOf(power, ignoreMissing)->createMetric();
    metric->train(data);
    return metric;
  }
  vekDataSet data;
  vekExample origin = example({0, 0, 0});
  vekExample point = example({3, 4, 12});
};

// The full distance is sqrt(9 + 16 + 144) = 13. With limit 4 the running value is 3 after the
// first column and 5 after the second, so the call ends there and returns the partial distance 5,
// which already exceeds the limit. Limit 20 is not passed, so the result is the exact 13.
TEST_F(ThreeColumns, WorkedExample) {
  auto metric = trained(2);
  EXPECT_DOUBLE_EQ(metric->distance(origin, point), 13);
  EXPECT_DOUBLE_EQ(metric->distanceWithin(origin, point, 4), 5);  // stops after the second column
  EXPECT_DOUBLE_EQ(metric->distanceWithin(origin, point, 20), 13);
}

// The limit is given as a distance, not as a powered sum. For power 3 and limit 3.5 the bound on
// the sum is 42.875: the first column gives 27, the second brings it to 91, and the partial result
// is cbrt(91), about 4.5.
TEST_F(ThreeColumns, OtherPowers) {
  EXPECT_DOUBLE_EQ(trained(1)->distance(origin, point), 19);
  EXPECT_DOUBLE_EQ(trained(1)->distanceWithin(origin, point, 5), 7);
  EXPECT_NEAR(trained(3)->distance(origin, point), std::cbrt(27 + 64 + 1728), 1e-12);
  EXPECT_NEAR(trained(3)->distanceWithin(origin, point, 3.5), std::cbrt(27 + 64), 1e-12);
}

TEST_F(ThreeColumns, WeightsScaleTheColumnTerms) {
  // Set before trained(), because training fills in the column weights. The weight multiplies the
  // powered term, 0.25 * 144 = 36; scaling the difference before squaring would give 9 instead.
  data.getFeatures().getFeature(2)->setWeight(0.25);
  EXPECT_DOUBLE_EQ(trained(2)->distance(origin, point), std::sqrt(9 + 16 + 36));
}

// In this mode distanceWithin() averages the powered terms over the columns where both values are
// present, takes no root and does not stop at the limit. The first pair shares only column 0,
// giving 2 * 2 / 1 = 4; the second pair shares no column and gets 1; the third gives 169 / 3
// although the limit is 0.
TEST_F(ThreeColumns, IgnoreMissingAveragesTheComparableColumns) {
  auto metric = trained(2, true);
  EXPECT_TRUE(metric->isIgnoreMissing());
  EXPECT_DOUBLE_EQ(metric->distanceWithin(example({0, missing, 5}), example({2, 1, missing}), 0), 4);
  EXPECT_DOUBLE_EQ(metric->distanceWithin(example({missing, 1, 5}), example({2, missing, missing}), 0), 1);
  EXPECT_DOUBLE_EQ(metric->distanceWithin(origin, point, 0), (9 + 16 + 144) / 3.0);
  // The flag leaves distance() alone: ODC1 takes a missing value as half the width.
  EXPECT_DOUBLE_EQ(metric->distance(example({0, missing, 0}), example({0, 0, 0})), 50);
}

// An untrained metric has no columns to average, so the result is the fixed 1.0 instead of a
// division by zero.
TEST(Metric, NoColumnsUnderIgnoreMissingGivesOne) {
  auto metric = creatorOf(2, true)->createMetric();
  EXPECT_FALSE(metric->isTrained());
  EXPECT_EQ(metric->distanceWithin(example({1}), example({2}), 3), 1.0);
}

TEST(Metric, TrainsOneColumnPerVisibleFeatureInVisibleOrder) {
  vekDataSet data;
  testdata::continuous(data, "x", 2.0);
  testdata::continuous(data, "hidden");
  testdata::nominal(data, "n", {"a", "b"}, 0.5);
  testdata::nominal(data, "class", {"p", "q"});
  testdata::rows(data, {{0, 0, 0, 0}, {10, 5, 1, 1}});
  data.setClassIndex(3);
  data.getFeatures().hideFeature(1);
  // Moves feature 2 to the front of the order, so that the columns come out as features 2 and 0. A
  // metric that walked the features by schema index would produce them the other way round.
  data.getFeatures().getOrder().placeAt(2, 0);

  auto metric = creatorOf(2, false)->createMetric();
  metric->train(data);
  const auto& columns = metric->getColumns();
  ASSERT_EQ(columns.size(), 2u);
  // A column stores the schema index of its feature, not its position in the visible order;
  // distances use it to pick the value out of a sample.
  EXPECT_EQ(columns[0].feature, 2);
  EXPECT_EQ(columns[0].weight, 0.5);
  EXPECT_NE(dynamic_cast<const vekOverlayDistance1*>(columns[0].distance.get()), nullptr);
  EXPECT_EQ(columns[1].feature, 0);
  EXPECT_EQ(columns[1].weight, 2.0);
  EXPECT_NE(dynamic_cast<const vekContinuousDistance1*>(columns[1].distance.get()), nullptr);
  EXPECT_TRUE(metric->isTrained());
  metric->clear();
  EXPECT_FALSE(metric->isTrained());
}

// Clearing the source must not disturb the copy, so the trained columns and the creator are
// duplicated and not shared. Assignment also replaces the power: with the old power of 1 the last
// distance would be 19 instead of 13.
TEST_F(ThreeColumns, CopiesAreIndependent) {
  auto metric = trained(2);
  vekMetric copy(*metric);
  metric->clear();
  EXPECT_DOUBLE_EQ(copy.distance(origin, point), 13);
  EXPECT_NE(&copy.getCreator(), &metric->getCreator());
  vekMetric assigned(*creatorOf(1, true));
  assigned = copy;
  EXPECT_EQ(assigned.getPower(), 2);
  EXPECT_DOUBLE_EQ(assigned.distance(origin, point), 13);
}

// The constructor taking references clones both distance creators, while the one taking unique_ptr
// adopts them and throws std::invalid_argument when one is null. Factories are shared instances,
// so a clone is a different object that still reports the same factory address.
TEST(MetricCreator, ClonesOrTakesItsDistanceCreators) {
  DistanceUtils::ContCreator continuous(DistanceUtils::ContFactoryOf<vekContinuousDistance2>::instance(), true);
  MVDMUiliities::Creator discrete(3);
  vekMetric::Creator creator(continuous, discrete, 1.5, true);
  EXPECT_NE(&creator.getContinuous(), &continuous);
  EXPECT_EQ(&creator.getContinuous().getFactory(), &continuous.getFactory());
  EXPECT_EQ(creator.getPower(), 1.5);
  EXPECT_TRUE(creator.isIgnoreMissing());
  auto metric = creator.createMetric();
  EXPECT_EQ(metric->getPower(), 1.5);
  EXPECT_NE(&metric->getCreator().getDiscrete(), &creator.getDiscrete());
  EXPECT_EQ(&creator.clone()->getFactory(), &metricFactory());
  EXPECT_THROW(vekMetric::Creator(nullptr, discrete.duplicate(), 2, false), std::invalid_argument);
}

TEST(MetricFactory, NameListAndDefaultCreator) {
  EXPECT_EQ(metricFactory().getShortName(), "OM");
  EXPECT_EQ(metricFactory().getLongName(), "Metric");
  EXPECT_FALSE(metricFactory().isAbstract());
  EXPECT_EQ(metricFactory().createParams(FactoryParams::MatricList())->getCount(), 0);

  auto list = metricFactory().createDefaultParams();
  // The cast to a reference throws std::bad_cast if the factory returns another list type, which
  // ends the test before any parameter is read.
  auto& params = dynamic_cast<FactoryParams::MatricList&>(*list);
  ASSERT_EQ(params.getCount(), 4);
  const char* names[] = {"Continuous distance", "Discrete distance", "Power", "Ignore Misssing"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(params.getParam(i)->getName(), names[i]);
    EXPECT_EQ(params.getParam(i)->getDescription(), names[i]);
  }
  EXPECT_EQ(params.continuous.getChosen()->getShortName(), "ODC1");
  EXPECT_EQ(params.discrete.getChosen()->getShortName(), "ODDVDM");
  EXPECT_NE(dynamic_cast<const FactoryParams::ContDistList*>(params.continuous.getParams()), nullptr);
  EXPECT_NE(dynamic_cast<const FactoryParams::MVDMList*>(params.discrete.getParams()), nullptr);
  EXPECT_FALSE(params.continuous.allowsNone());
  EXPECT_EQ(params.power.getValue(), 2.0);
  EXPECT_EQ(params.power.getMin(), 1.0);
  EXPECT_FALSE(params.ignoreMissing.getValue());

  auto creator = creatorAs<vekMetric::Creator>(metricFactory().createCreator(params));
  std::ostringstream out;
  metricFactory().writeCreator(out, *creator);
  // The fields are the power, the ignore-missing flag, the continuous factory's short name with
  // its normalize flag, then the discrete factory's short name with its own data. For ODDVDM that
  // data is q, here 1.
  EXPECT_EQ(out.str(), "2\n0\nODC1\n0\nODDVDM\n1\n");
}

TEST(MetricFactory, CreatorFollowsTheList) {
  FactoryParams::MatricList params;
  params.continuous.select(&DistanceUtils::ContFactoryOf<vekContinuousDistance3>::instance());
  // Done after select(), so that the flag lands in the parameter list that goes with ODC3.
  dynamic_cast<FactoryParams::ContDistList&>(*params.continuous.getParams()).normalize.set(true);
  params.discrete.select(&DistanceUtils::OverlayFactoryOf<vekOverlayDistance2>::instance());
  params.power.set(1);
  params.ignoreMissing.set(true);
  auto converted = metricFactory().convertParams(params);
  auto creator = creatorAs<vekMetric::Creator>(metricFactory().createCreator(*converted));
  std::ostringstream out;
  metricFactory().writeCreator(out, *creator);
  // The record ends right after ODD2, since an overlay distance writes no field of its own, unlike
  // ODDVDM with its q.
  EXPECT_EQ(out.str(), "1\n1\nODC3\n1\nODD2\n");
  // A list of another type carries no metric settings, so the conversion falls back to the
  // defaults, seen here by the power of 2.
  EXPECT_EQ(dynamic_cast<FactoryParams::MatricList&>(*metricFactory().convertParams(FactoryParams::List()))
                .power.getValue(),
            2.0);
}

// Fields may be separated by any whitespace, as the newline record and the single-line one show.
// Names are matched without regard to case, but the factory found reports its own spelling.
TEST(MetricFactory, ReadsCreatorRecordsIgnoringCase) {
  std::istringstream in("1.5\n1\nodc3\n1\nodd1\n");
  auto creator = metricFactory().readCreator(in);
  EXPECT_EQ(creator->getPower(), 1.5);
  EXPECT_TRUE(creator->isIgnoreMissing());
  EXPECT_EQ(creator->getContinuous().getFactory().getShortName(), "ODC3");
  EXPECT_TRUE(dynamic_cast<const DistanceUtils::ContCreator&>(creator->getContinuous()).isNormalized());
  EXPECT_EQ(creator->getDiscrete().getFactory().getShortName(), "ODD1");
  std::istringstream mvdm("2 0 ODC1 0 ODDVDM 2.5");
  EXPECT_EQ(dynamic_cast<const MVDMUiliities::Creator&>(metricFactory().readCreator(mvdm)->getDiscrete()).getQ(), 2.5);
}

// Covers an unknown name, the family names ODC, ODD and OD, a discrete factory in the continuous
// place and the reverse, and a record that ends before the discrete name. They share one message
// because each fails in the factory lookup.
TEST(MetricFactory, CreatorRecordsNamingNoConcreteFactoryAreRefused) {
  for (const char* record : {"2 0 ODC9 0 ODD1", "2 0 ODC 0 ODD1", "2 0 ODC1 0 ODD", "2 0 ODD1 0 ODD1",
                             "2 0 ODC1 0 ODC1 0", "2 0 ODC1 0", "2 0 OD 0 ODD1"}) {
    std::istringstream in(record);
    try {
      metricFactory().readCreator(in);
      ADD_FAILURE() << record;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Couldn't locate the factory") << record;
    }
  }
  std::istringstream noPower("x");
  EXPECT_THROW(metricFactory().readCreator(noPower), std::runtime_error);
}

// Continuous feature 0 and nominal feature 1, trained with the default creator.
struct StoredMetric : ::testing::Test {
  StoredMetric() {
    testdata::continuous(data, "x", 1.5);
    testdata::nominal(data, "v", {"a", "b"});
    testdata::nominal(data, "class", {"p", "q"});
    testdata::rows(data, {{0, 0, 0}, {10, 1, 1}});
    data.setClassIndex(2);
    auto list = metricFactory().createDefaultParams();
    creator = creatorAs<vekMetric::Creator>(metricFactory().createCreator(*list));
  }
  vekDataSet data;
  std::unique_ptr<vekMetric::Creator> creator;
};

TEST_F(StoredMetric, ObjectRecordRoundTrip) {
  auto metric = creator->createMetric();
  metric->train(data);
  std::ostringstream out;
  metricFactory().writeObject(out, *metric);
  // The column count comes first. A continuous column is written as c, feature index and weight,
  // followed by its least and greatest training values; a nominal one as d, index and weight,
  // followed by the braced MVDM data. No factory is named, so a reader must be a metric whose
  // creator makes the same kinds of distance.
  EXPECT_EQ(out.str(),
            "2\nc 0  1.5\n0 \n10 \nd 1  1\n{1\n{0 2{1 1 }}\n2{r{1 2{0 1 }}\n\nr{1 2{1 0 }}\n\n}}");

  auto read = creator->createMetric();
  std::istringstream in(out.str());
  metricFactory().readObject(in, *read, &data.getFeatures());
  ASSERT_EQ(read->getColumns().size(), 2u);
  EXPECT_EQ(read->getColumns()[0].weight, 1.5);
  const vekExample a = example({2, 0, 0}), b = example({7, 1, 0});
  EXPECT_DOUBLE_EQ(read->distance(a, b), metric->distance(a, b));
  // The x values 2 and 7 give 1.5 * 25 = 37.5. The values a and b occur with different classes
  // only, which gives a nominal distance of 1, so the result is sqrt(38.5).
  EXPECT_DOUBLE_EQ(read->distance(a, b), std::sqrt(1.5 * 25 + 1));
}

TEST_F(StoredMetric, MalformedObjectRecordsLeaveTheMetricUntrained) {
  // The schema has features 0 to 2, of which 0 is continuous and 1 and 2 have two codes each. The
  // records fail at successive stages: count, column type, feature index, then the MVDM data and
  // its fit to the feature.
  struct Case {
    const char* record;
    const char* message;
  } cases[] = {
      {"-1", "Invalid number of distance columns"},
      {"x", "Invalid number of distance columns"},
      {"4", "Invalid number of distance columns"},  // more columns than the schema has features
      {"1 x 0 1", "Wrong distance type"},
      {"2 c 0 1 0 10 x 1 1", "Wrong distance type"},
      {"1 c zero 1", "Error reading the key"},
      {"1 c -1 1 0 10", "Error reading the key"},
      {"1 c 3 1 0 10", "Error reading the key"},
      {"1 d 1 1 x", "{ expected! during MVDM loading"},
      {"2 c 0 1 0 10", "Wrong distance type"},
      {"1 d 0 1 {1 {0 0 {}} 0 {}}}", "The MVDM distance needs a nominal feature"},
      {"1 d 1 1 {1 {0 3 {1 1 1}} 0 {}}}", "The MVDM table does not fit the feature's codes"},
      {"1 d 1 1 {1 {0 0 {}} 3 {- - -}}}", "The MVDM table does not fit the feature's codes"},
      {"1 d 1 1 {1 {0 0 {}} 1 {r {0 3 {1 1 1}}}}}", "The MVDM table does not fit the feature's codes"},
  };
  for (const Case& c : cases) {
    auto metric = creator->createMetric();
    std::istringstream in(c.record);
    try {
      metricFactory().readObject(in, *metric, &data.getFeatures());
      ADD_FAILURE() << c.record;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message) << c.record;
    }
    // Also holds when an earlier column was read well, as in the record whose second column has
    // type x: a failed read leaves no partial set of columns behind.
    EXPECT_FALSE(metric->isTrained()) << c.record;
  }
}

// Index 7 passes because there is no feature count to compare it with, so a caller that omits the
// schema has to know that the indices fit its samples.
TEST_F(StoredMetric, WithoutASchemaOnlyNegativeIndicesAreRefused) {
  auto metric = creator->createMetric();
  std::istringstream in("1 c 7 1 0 10");
  metricFactory().readObject(in, *metric);
  EXPECT_EQ(metric->getColumns()[0].feature, 7);
  std::istringstream negative("1 c -2 1 0 10");
  EXPECT_THROW(metricFactory().readObject(negative, *creator->createMetric()), std::runtime_error);
}

TEST(MetricFactory, LookupOfOMFromTheMetricFactoryFindsItself) {
  EXPECT_EQ(metricFactory().findByShortName("om"), &metricFactory());
}

}  // namespace

namespace {

// Stricter than ==, since it tells 0.0 from -0.0. Two NaNs count as equal here only when their
// bits agree, so the caller handles NaN separately.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Side by side, every distance is the plain one to the last bit: for every power, continuous
// distance and nominal distance, with coarse and fine values, missing and infinite values, a
// constant column, a column with no present value at all and one whose width overflows; on 16-byte lanes, on the
// wider ones where the processor has them, and one by one for the centres left over.
TEST(Metric, DistancesSideBySideAreThePlainDistances) {
  // A fixed seed gives the same rows on each run with a given standard library, so a mismatch can
  // be reproduced.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coarse(0, 4);
  std::uniform_real_distribution<double> share(0, 1);
  vekDataSet data;
  for (const char* name : {"a", "b", "constant", "empty", "huge"}) testdata::continuous(data, name);
  testdata::nominal(data, "n", {"x", "y", "z"});
  testdata::nominal(data, "class", {"A", "B"}, 2.0);
  data.setClassIndex(6);
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 60; ++i) {
    std::vector<double> row{coarse(random) * 0.5, coarse(random) + share(random), 3.0, missing, 0.0,
                            static_cast<double>(coarse(random) % 3), static_cast<double>(coarse(random) % 2)};
    // About +-1e308: a width beyond the greatest double.
    row[4] = (i % 2 ? -1 : 1) * (1 + row[1] / 8) * 1e308;
    // Comes after row[4] is derived from row[1]; in the other order a missing or infinite value
    // would get into the huge column. As built, row[1] is below 5, so the factor is below 1.625
    // and the value stays finite, while the width between the two signs overflows.
    for (std::size_t f : {0u, 1u, 5u})
      if (share(random) < 0.1) row[f] = missing;
    if (i % 17 == 5) row[1] = std::numeric_limits<double>::infinity();
    rows.push_back(row);
  }
  for (const auto& row : rows) data.addItem(vekTest::sampleOf(row), 1.0);
  const DistanceUtils::ContFactory* continuous[] = {&DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(),
                                                    &DistanceUtils::ContFactoryOf<vekContinuousDistance2>::instance(),
                                                    &DistanceUtils::ContFactoryOf<vekContinuousDistance3>::instance()};
  int compared = 0;
  for (double power : {1.0, 2.0, 3.0})
    for (int continuousKind = 0; continuousKind < 3; ++continuousKind)
      for (bool normalize : {false, true})
        for (bool mvdm : {false, true}) {
          auto metric =
              vekTest::metricCreator(power, mvdm, false, normalize, *continuous[continuousKind])->createMetric();
          metric->train(data);
          // A 16-byte lane holds two doubles, so 8 samples fill the lanes exactly while 1, 3 and
          // 19 leave one over for the one-by-one path.
          for (std::size_t count : {1u, 3u, 8u, 19u}) {
            // Shared switch, set before layOut() so that the layout and the distances run under
            // the same setting. Over the four flag pairs it is on for two and off for two, each
            // time once with MVDM and once with overlay.
            vekLanes::wideAllowed() = normalize == mvdm;  // each width with either kind of difference
            std::vector<const double*> arrays;
            // Since 7 and 60 have no common factor, the samples of a block are distinct. For count
            // 3 they are items 3, 10 and 17.
            for (std::size_t i = 0; i < count; ++i) arrays.push_back(data.getItem((i * 7 + count) % rows.size()).sample.data());
            vekMetricBlock block;
            metric->layOut(arrays.data(), arrays.size(), block);
            ASSERT_EQ(block.size(), count);
            std::vector<double> distances(count);
            for (const auto& item : data.items()) {
              metric->distancesTo(block, item.sample.data(), distances.data());
              for (std::size_t i = 0; i < count; ++i) {
                const double plain = metric->distance(arrays[i], item.sample.data());
                // Infinities must match exactly, but for NaN it is enough that both are NaN, since
                // its sign and payload may depend on the order of operations.
                ASSERT_TRUE(sameBits(distances[i], plain) || (std::isnan(plain) && std::isnan(distances[i])))
                    << power << " " << continuousKind << normalize << mvdm << ": " << distances[i] << " vs " << plain;
                ++compared;
              }
            }
          }
        }
  // Leaves the wider lanes allowed for whatever runs later in the same process.
  vekLanes::wideAllowed() = true;
  // There are 3 * 3 * 2 * 2 = 36 metrics, 60 items and 1 + 3 + 8 + 19 = 31 samples per item. The
  // count shows that no loop was silently empty.
  EXPECT_EQ(compared, 36 * 60 * 31);
}
