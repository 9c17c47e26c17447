/*
 * Pins down how a double carries a value that may be missing: a NaN marks it, "?" is its text, and
 * the comparison helpers give it a fixed place. A NaN is unequal even to itself, so sorting and
 * matching have to go through these helpers and not the plain operators.
 */
#include "dataset/vekValue.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>

namespace {

const double missing = getMissingValue();

TEST(vekValue, TheMissingConstantIsANaNWithAllBitsSet) {
  // The bits are compared because == on a NaN is false. isMissing is wider than this one pattern
  // and takes the quiet NaN too.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(missing), ~std::uint64_t{0});
  EXPECT_TRUE(vekValue::isMissing(missing));
  EXPECT_TRUE(vekValue::isMissing(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(vekValue::isMissing(0.0));
}

TEST(vekValue, CodesAreTruncatedTowardZero) {
  EXPECT_EQ(vekValue::toCode(2.9), 2);
  EXPECT_EQ(vekValue::toCode(-1.5), -1);
  EXPECT_EQ(vekValue::toDouble(2.5), 2.5);
}

TEST(vekValue, LessSortsMissingFirstAndGreaterLast) {
  EXPECT_TRUE(vekValue::less(missing, 1.0));
  EXPECT_FALSE(vekValue::less(1.0, missing));
  // Sorting needs a strict order, in which no value comes before its equal.
  EXPECT_FALSE(vekValue::less(missing, missing));
  EXPECT_TRUE(vekValue::less(1.0, 2.0));
  EXPECT_FALSE(vekValue::less(2.0, 2.0));
  // This mirrors less with its arguments swapped, so a descending sort puts missing values last.
  EXPECT_TRUE(vekValue::greater(1.0, missing));
  EXPECT_FALSE(vekValue::greater(missing, 1.0));
  EXPECT_TRUE(vekValue::greater(2.0, 1.0));
}

TEST(vekValue, IsSameValueTreatsTwoMissingValuesAsSame) {
  EXPECT_TRUE(isSameValue(missing, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(isSameValue(missing, 0.0));
  EXPECT_FALSE(isSameValue(0.0, missing));
  EXPECT_TRUE(isSameValue(1.5, 1.5));
  EXPECT_FALSE(isSameValue(1.5, 2.5));
}

TEST(vekValue, NoneIndexIsAnyNegativeIndex) {
  EXPECT_TRUE(isNoneIndex(-1));
  EXPECT_TRUE(isNoneIndex(-7));
  EXPECT_FALSE(isNoneIndex(0));
}

TEST(vekValue, ReadValueTakesAQuestionMarkOrANumber) {
  std::istringstream in("?  3.5 x");
  double a = 0, b = 0, c = 7;
  EXPECT_TRUE(readValue(in, a));
  EXPECT_TRUE(vekValue::isMissing(a));
  EXPECT_TRUE(readValue(in, b));
  EXPECT_EQ(b, 3.5);
  EXPECT_FALSE(readValue(in, c));  // failure shows in the stream only
}

TEST(vekValue, WriteValueWritesTheDefaultFormatAndABlank) {
  std::ostringstream out;
  writeValue(out, missing);
  writeValue(out, 3.14159265);
  writeValue(out, 2.0);
  EXPECT_EQ(out.str(), "? 3.14159 2 ");
}

}  // namespace
