/*
 * Checks three distances over one continuous column, which differ in how they treat missing
 * values, and the factories and creators that make, store and read them. Training reduces a column
 * to its minimum and maximum; distances between present values are absolute differences, divided
 * by the width of that range and capped at 1 when normalizing. The first class answers a missing
 * value with half the width, the second with the farthest the other value could be, the third with
 * 0. Most tests train a distance through trainedOn() and run a table of cases through expectAll().
 * A distance needs its range, from training or a stored record, before its results mean anything.
 */
#include "distance/vekContinuousDistance.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <sstream>

#include "library/distance/DistanceTestData.h"

namespace {

using testdata::missing;

// A distance of class D trained on a column with the given values.
template <class D>
D trainedOn(std::initializer_list<double> values, bool normalize) {
  // The data set ends with this function, so the returned distance has to work from what training
  // stored in it.
  vekDataSet data;
  testdata::continuous(data, "x");
  for (double v : values) testdata::rows(data, {{v}});
  D distance(normalize);
  distance.train(0, data, 0.0);
  return distance;
}

// One pair of values with its expected distance; the text is printed when the check fails, to tell
// the rows of a table apart.
struct Case {
  const char* what;
  double a, b, expected;
};

void expectAll(const vekDistance& distance, std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(distance.distance(c.a, c.b), c.expected) << c.what;
}

TEST(ContinuousDistance, TrainingLearnsTheRangeOfPresentValues) {
  // Missing values are skipped wherever they stand, and the negative value shows that the minimum
  // does not start from 0.
  auto d = trainedOn<vekContinuousDistance1>({4, missing, -2, 10}, false);
  EXPECT_EQ(d.getMinimum(), -2);
  EXPECT_EQ(d.getMaximum(), 10);
  // With nothing to learn from, both ends stay missing, the state that ColumnWithoutPresentValues
  // measures distances in.
  auto none = trainedOn<vekContinuousDistance1>({missing, missing}, false);
  EXPECT_TRUE(vekValue::isMissing(none.getMinimum()));
  EXPECT_TRUE(vekValue::isMissing(none.getMaximum()));
}

TEST(ContinuousDistance, PessimisticOnZeroToTen) {
  // Inside the range |2 - 7| / 10 is 0.5, while |2 - 30| / 10 would be 2.8 and is cut to 1. A
  // missing value on either side, or on both, costs half the width.
  expectAll(trainedOn<vekContinuousDistance1>({0, 10}, true), {
                                                                  {"inside", 2, 7, 0.5},
                                                                  {"beyond the range, capped", 2, 30, 1},
                                                                  {"one missing", missing, 3, 0.5},
                                                                  {"both missing", missing, missing, 0.5},
                                                              });
  // Without normalizing there is no cap, so 28 stays as it is, and half the width is 5 in the
  // column's own units.
  expectAll(trainedOn<vekContinuousDistance1>({0, 10}, false), {
                                                                   {"inside", 2, 7, 5},
                                                                   {"beyond the range", 2, 30, 28},
                                                                   {"one missing", 3, missing, 5},
                                                                   {"both missing", missing, missing, 5},
                                                               });
}

// A missing value is taken to lie at the end of the range farther from the present one: 2 is 8
// away from 10, and 9 is 9 away from 0. When both are missing they are placed at opposite ends,
// which gives the whole width 10.
TEST(ContinuousDistance, OptimisticTakesTheFartherEnd) {
  expectAll(trainedOn<vekContinuousDistance2>({0, 10}, false), {
                                                                   {"below the middle", missing, 2, 8},
                                                                   {"above the middle", 9, missing, 9},
                                                                   {"at the middle", 5, missing, 5},
                                                                   {"both missing", missing, missing, 10},
                                                                   {"both present", 2, 7, 5},
                                                               });
  // For 25, outside the range, the farther end is 0, and 25 / 10 is capped at 1.
  expectAll(trainedOn<vekContinuousDistance2>({0, 10}, true), {
                                                                  {"below the middle", missing, 2, 0.8},
                                                                  {"outside, capped", missing, 25, 1},
                                                                  {"both missing", missing, missing, 1},
                                                              });
}

// Here a missing value adds nothing, whereas two present values are still measured as in the other
// classes.
TEST(ContinuousDistance, IgnoreMissingGivesZero) {
  expectAll(trainedOn<vekContinuousDistance3>({0, 10}, true), {
                                                                  {"one missing", missing, 2, 0},
                                                                  {"both missing", missing, missing, 0},
                                                                  {"both present", 2, 7, 0.5},
                                                              });
}

// Without a range there is no width to work with, so each class gives one fixed result, 0.5, 1 or
// 0. It holds even for two present values such as 1 and 5, and whether or not the distance
// normalizes.
TEST(ContinuousDistance, ColumnWithoutPresentValues) {
  for (bool normalize : {false, true}) {
    expectAll(trainedOn<vekContinuousDistance1>({missing}, normalize), {{"ODC1", 1, 5, 0.5}, {"ODC1", missing, 5, 0.5}});
    expectAll(trainedOn<vekContinuousDistance2>({missing}, normalize), {{"ODC2", 1, 5, 1}, {"ODC2", missing, missing, 1}});
    expectAll(trainedOn<vekContinuousDistance3>({missing}, normalize), {{"ODC3", 1, 5, 0}, {"ODC3", missing, 5, 0}});
  }
}

// The width is 0, so dividing by it would give 0/0 for equal values. Equal values are 0 apart and
// different ones 1, with no scale in between.
TEST(ContinuousDistance, NormalizedOnAConstantColumnIsZeroOrOne) {
  expectAll(trainedOn<vekContinuousDistance1>({3, 3}, true), {
                                                                 {"equal", 3, 3, 0},
                                                                 {"different", 3, 4, 1},
                                                                 {"one missing", missing, 3, 0.5},
                                                             });
  // Both ends of the range are 3, so a missing value stands for 3 itself: it is 0 from the
  // constant and 1 from 7.
  expectAll(trainedOn<vekContinuousDistance2>({3, 3}, true), {
                                                                 {"missing and the constant", missing, 3, 0},
                                                                 {"missing and another", 7, missing, 1},
                                                                 {"different", 3, 1, 1},
                                                             });
  // Not normalized, the same rule gives the plain difference |7 - 3| = 4.
  expectAll(trainedOn<vekContinuousDistance2>({3, 3}, false), {{"not normalized", missing, 7, 4}});
}

// Values about +-1e308, whose width max - min overflows: every distance is still the
// difference over the width (taken on halves), so none is 0/0 or inf/inf; infinite ends
// keep their plain quotients.
TEST(ContinuousDistance, HugeValuesWhoseWidthOverflows) {
  // The width 3e308 is above the largest double, about 1.8e308. Halving first keeps each step
  // finite: for the near pair, (0.75e308 - 0.5e308) / 1.5e308 = 1/6. The pair beyond the range has
  // a quotient above 1 and is capped.
  expectAll(trainedOn<vekContinuousDistance1>({-1.5e308, 1.5e308}, true), {
                                                                             {"the ends", -1.5e308, 1.5e308, 1},
                                                                             {"halfway", 0, 1.5e308, 0.5},
                                                                             {"near", 1e308, 1.5e308, 1.0 / 6},
                                                                             {"equal", 1e308, 1e308, 0},
                                                                             {"beyond, capped", -1.5e308, DBL_MAX, 1},
                                                                             {"infinite", HUGE_VAL, 0, 1},
                                                                             {"one missing", missing, 0, 0.5},
                                                                         });
  // Half the width, 1.5e308, still fits in a double although the width does not, so a missing
  // value gives a finite distance.
  expectAll(trainedOn<vekContinuousDistance1>({-1.5e308, 1.5e308}, false), {
                                                                              {"present", 0, 1e308, 1e308},
                                                                              {"one missing", missing, 0, 1.5e308},
                                                                          });
  // The middle is 0, so for 1e308 the farther end is -1.5e308, and 2.5e308 / 3e308 = 5/6.
  expectAll(trainedOn<vekContinuousDistance2>({-1.5e308, 1.5e308}, true), {
                                                                             {"from the lower end", missing, -1.5e308, 1},
                                                                             {"above the middle", 1e308, missing, 5.0 / 6},
                                                                         });
  // The ends' sum overflows, so the middle is taken from their halves.
  expectAll(trainedOn<vekContinuousDistance2>({1e308, 1.7e308}, true), {{"above the middle", missing, 1.6e308, 6.0 / 7}});
  // The middle is 1.35e308, so 1.6e308 is measured from the lower end: 6e307, which is 6/7 of the
  // width 7e307 when normalized.
  expectAll(trainedOn<vekContinuousDistance2>({1e308, 1.7e308}, false), {{"above the middle", missing, 1.6e308, 6e307}});
  // With an infinite width a finite difference becomes 1 / inf = 0.
  expectAll(trainedOn<vekContinuousDistance1>({0, HUGE_VAL}, true), {{"an infinite end", 1, 2, 0}});
}

// The 0.8 depends on everything a clone has to carry: the range 0 to 10, the normalize flag and
// the rule for missing values. Losing the flag would give 8, and the first class would give 0.5.
TEST(ContinuousDistance, CloneKeepsRangeAndClass) {
  auto d = trainedOn<vekContinuousDistance2>({0, 10}, true);
  auto copy = d.clone();
  EXPECT_EQ(&copy->getFactory(), &d.getFactory());
  EXPECT_DOUBLE_EQ(copy->distance(missing, 2), 0.8);
  EXPECT_EQ(copy->kind(), vekDistance::MeanCentre);
}

// Tests compare factories by address, which relies on instance() returning the same object at each
// call.
const DistanceUtils::ContFactory& odc1() { return DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(); }

// The names are compared as exact strings, so a changed name shows up here. The parent check
// places the three factories directly under the factory of vekCDistance.
TEST(ContinuousDistanceFactory, NamesAndPlace) {
  struct Name {
    const vekDistance::Factory& factory;
    const char* shortName;
    const char* longName;
  };
  for (const Name& n : {Name{odc1(), "ODC1", "Euclidian, Pesimistic"},
                        Name{DistanceUtils::ContFactoryOf<vekContinuousDistance3>::instance(), "ODC3",
                             "Euclidian, Ignore missing values"},
                        Name{DistanceUtils::ContFactoryOf<vekContinuousDistance2>::instance(), "ODC2",
                             "Euclidian, Optimistic"}}) {
    EXPECT_EQ(n.factory.getShortName(), n.shortName);
    EXPECT_EQ(n.factory.getLongName(), n.longName);
    EXPECT_FALSE(n.factory.isAbstract());
    EXPECT_EQ(n.factory.getParent(), &vekCDistance::Factory::instance());
  }
}

TEST(ContinuousDistanceFactory, ListAndCreator) {
  auto list = odc1().createDefaultParams();
  // Casting to a reference throws std::bad_cast if the factory hands out another kind of list, so
  // a wrong type fails the test at once.
  auto& params = dynamic_cast<FactoryParams::ContDistList&>(*list);
  EXPECT_EQ(params.normalize.getName(), "Normalize (fit in 0-1)");
  EXPECT_EQ(params.normalize.getDescription(), "Normalize the distance in the 0-1 interval");
  EXPECT_FALSE(params.normalize.getValue());
  // Switching away from the default false lets the checks below show that the value really travels
  // into the creator and into the copied list.
  params.normalize.set(true);
  auto creator = creatorAs<DistanceUtils::ContCreator>(odc1().createCreator(params));
  EXPECT_TRUE(creator->isNormalized());
  EXPECT_EQ(&creator->getFactory(), &odc1());
  auto copied = odc1().createParams(params);
  EXPECT_TRUE(dynamic_cast<FactoryParams::ContDistList&>(*copied).normalize.getValue());
  // A plain list has no normalize entry to take over, so the new list falls back to the default
  // false.
  EXPECT_FALSE(dynamic_cast<FactoryParams::ContDistList&>(*odc1().createParams(FactoryParams::List()))
                   .normalize.getValue());
}

TEST(ContinuousDistanceFactory, CreatorMakesDistancesOfItsClass) {
  DistanceUtils::ContCreator creator(DistanceUtils::ContFactoryOf<vekContinuousDistance2>::instance(), true);
  vekDataSet data;
  testdata::continuous(data, "x");
  testdata::nominal(data, "n", {"a"});
  testdata::rows(data, {{0, 0}, {10, 0}});
  // Feature 0 runs from 0 to 10, so a missing value against 2 gives 8 / 10 by the rule of the
  // second class, with the creator's normalize flag applied.
  auto trained = creator.createTrained(0, data);
  EXPECT_NE(dynamic_cast<vekContinuousDistance2*>(trained.get()), nullptr);
  EXPECT_DOUBLE_EQ(trained->distance(missing, 2), 0.8);
  auto empty = creator.createEmpty();
  // An untrained distance has no range yet. The cast to the first class works on an object of the
  // second because the second derives from it, which gives access to getMinimum.
  EXPECT_TRUE(vekValue::isMissing(dynamic_cast<vekContinuousDistance1&>(*empty).getMinimum()));
  EXPECT_TRUE(creator.accepts(*data.getFeatures().getFeature(0)));
  EXPECT_FALSE(creator.accepts(*data.getFeatures().getFeature(1)));
  // A duplicate shares the factory of its source, since the factory identifies the class of
  // distance to make.
  EXPECT_EQ(&creator.duplicate()->getFactory(), &creator.getFactory());
}

// The normalize flag is stored with the creator and the range with the distance, one value per
// line. Both records are needed to restore a working distance.
TEST(ContinuousDistanceFactory, StoredForms) {
  DistanceUtils::ContCreator creator(odc1(), true);
  std::ostringstream out;
  odc1().writeCreator(out, creator);
  EXPECT_EQ(out.str(), "1\n");

  auto d = trainedOn<vekContinuousDistance1>({0, 10}, true);
  std::ostringstream object;
  odc1().writeObject(object, d);
  EXPECT_EQ(object.str(), "0 \n10 \n");

  // The creator's flag comes first, then the minimum and maximum, with a question mark for a
  // missing value. The order of reads matters: the creator makes the empty distance, which is then
  // filled from the rest of the same stream.
  std::istringstream in("0\n? \n3.5 \n");
  auto read = odc1().readCreator(in);
  EXPECT_FALSE(dynamic_cast<DistanceUtils::ContCreator&>(*read).isNormalized());
  auto empty = read->createEmpty();
  odc1().readObject(in, *empty);
  auto& range = dynamic_cast<vekContinuousDistance1&>(*empty);
  EXPECT_TRUE(vekValue::isMissing(range.getMinimum()));
  EXPECT_EQ(range.getMaximum(), 3.5);
}

TEST(ContinuousDistanceFactory, MalformedRecordsAreReadErrors) {
  std::istringstream creator("yes");
  EXPECT_THROW(odc1().readCreator(creator), std::runtime_error);
  vekContinuousDistance1 d(false);
  // The minimum 1 can be read, so the error has to come from the second value: a half-read range
  // is not accepted.
  std::istringstream object("1 x");
  EXPECT_THROW(odc1().readObject(object, d), std::runtime_error);
}

}  // namespace
