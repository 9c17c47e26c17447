/*
 * Checks the predicates that call a code an outlier when it occurs no more often than a limit, the
 * given share of the examples rounded down. The plain predicate counts over the whole range of
 * items, missing ones included in the total. The C variant counts within the example's own class
 * and never reports an example whose class is missing.
 */
#include "transform/IsOutLayerByFrecquency.h"

#include <gtest/gtest.h>

#include "library/support/vekTestData.h"

using namespace vekTest;

TEST(IsOutLayerByFrecquency, RareCodesAreOutliersMissingNever) {
  auto data = makeDataSet({nominal("f", {"a", "b"})}, {{0}, {0}, {0}, {1}, {missing()}});
  const vekFeatureAttr& f = *data->getFeatures().getFeature(0);
  struct Case {
    double share;
    std::vector<bool> expected;
  } cases[] = {
      {0.3, {false, false, false, true, false}},  // n = 5 with the missing one: limit 1
      {0.0, {false, false, false, false, false}},
      {0.6, {true, true, true, true, false}},  // limit 3
  };
  for (const auto& c : cases) {
    IsOutLayerByFrecquency predicate(f, data->itemsBegin(), data->itemsEnd(), c.share);
    EXPECT_EQ(verdicts(predicate, *data), c.expected) << c.share;
  }
}

TEST(IsOutLayerByFrecquency, WorkedExampleOfFourValues) {
  auto data = makeDataSet({nominal("f", {"a", "b"})}, {{0}, {0}, {0}, {1}});
  // 0.3 * 4 = 1.2 gives limit 1, so b with one occurrence is out and a with three stays.
  IsOutLayerByFrecquency predicate(*data->getFeatures().getFeature(0), data->itemsBegin(), data->itemsEnd(), 0.3);
  EXPECT_EQ(verdicts(predicate, *data), (std::vector<bool>{false, false, false, true}));
}

TEST(IsOutLayerByFrecquencyC, ATypicalValueRareWithinItsClassIsAnOutlier) {
  // Value a is common overall but occurs once in class y.
  auto data = makeDataSet({nominal("f", {"a", "b"}), nominal("c", {"x", "y"})},
                          {{0, 0}, {0, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 1}, {1, missing()}}, 1);
  // Class y has four examples, hence limit 1, and its single a meets it. Over all eight examples
  // the limit is 2 and a occurs four times.
  IsOutLayerByFrecquencyC predicate(*data->getFeatures().getFeature(0), *data, 0.3);
  EXPECT_EQ(verdicts(predicate, *data), (std::vector<bool>{false, false, false, true, false, false, false, false}));
  IsOutLayerByFrecquency overall(*data->getFeatures().getFeature(0), data->itemsBegin(), data->itemsEnd(), 0.3);
  EXPECT_FALSE(overall.test(data->getItem(3)));
}

TEST(IsOutLayerByFrecquencyC, AContinuousClassIsKeyedByItsValues) {
  auto data = makeDataSet({nominal("f", {"a", "b"}), continuous("c")},
                          {{0, 2.5}, {0, 2.5}, {0, 2.5}, {1, 2.5}, {1, 7.0}}, 1);
  // Class 7.0 has one example, so its limit is 0 and its b stays.
  IsOutLayerByFrecquencyC predicate(*data->getFeatures().getFeature(0), *data, 0.3);
  EXPECT_EQ(verdicts(predicate, *data), (std::vector<bool>{false, false, false, true, false}));
}

TEST(IsOutLayerByFrecquencyC, ADatasetWithoutClassHasNoOutliers) {
  auto data = makeDataSet({nominal("f", {"a", "b"})}, {{0}, {1}});
  // Counted over the whole column, both codes would be outliers here: the limit would be 1 and
  // each occurs once.
  IsOutLayerByFrecquencyC predicate(*data->getFeatures().getFeature(0), *data, 0.9);
  EXPECT_EQ(verdicts(predicate, *data), (std::vector<bool>{false, false}));
}
