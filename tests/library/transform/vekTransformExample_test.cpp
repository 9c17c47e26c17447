/*
 * Trains an equal-width discretizer with two bins on a two-row dataset, then maps single samples
 * and single values through it, checking that the source sample keeps its values. The fixture
 * trains in its constructor, so each test starts with a freshly trained transform.
 */
#include <gtest/gtest.h>

#include "library/support/vekTestData.h"
#include "transform/vekTransform.h"
#include "transform/vekFeatDiscretizeEL.h"

using namespace vekTest;

namespace {

// Equal-width bins of feature 0 (0..10 in two bins); feature 1 is nominal and stays.
struct Discretized : ::testing::Test {
  // Feature 0 holds 0 and 10, so the two bins meet at 5: 7.5 maps to code 1 and 2.0 to code 0.
  Discretized() : data(makeDataSet({continuous("x"), nominal("n", {"a", "b"})}, {{0, 0}, {10, 1}})) {
    transform = TransformUtils::Creator(FeatDiscretizeELUtils::Creator(2)).createTransform();
    transform->train(*data);
  }
  std::unique_ptr<vekDataSet> data;
  std::unique_ptr<vekTransform> transform;
};

}  // namespace

TEST_F(Discretized, TransformedCopyLeavesTheExampleAlone) {
  vekSample example(2);
  example[0] = 7.5;
  example[1] = 1;
  const vekSample copy = transform->transformedCopy(example);
  EXPECT_FALSE(copy.sharesBodyWith(example));
  EXPECT_EQ(copy[0], 1.0);
  EXPECT_EQ(copy[1], 1.0);
  EXPECT_EQ(example[0], 7.5);

  vekSample target;
  transform->copyAndTransform(example, target);
  EXPECT_EQ(target[0], 1.0);
  EXPECT_EQ(example[0], 7.5);
}

TEST_F(Discretized, TransformValueByFeature) {
  EXPECT_EQ(transform->transformValue(0, 2.0), 0.0);
  EXPECT_EQ(transform->transformValue(1, 2.0), 2.0);  // no column transform for feature 1
  EXPECT_TRUE(vekValue::isMissing(transform->transformValue(0, missing())));
}
