/*
 * Checks vekFeatureAttr, the descriptor that turns the text of one column into the stored double
 * and back. A continuous feature reads and formats numbers, while a nominal one stores the
 * position of the text in a code list that it owns and that parseValue extends. In both kinds "?"
 * stands for a missing value.
 */
#include "dataset/vekFeatureAttr.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

vekFeatureAttr continuous() { return vekFeatureAttr("x", vekFeatureAttr::Continuous, 1.0, 0); }
vekFeatureAttr nominal() { return vekFeatureAttr("c", vekFeatureAttr::Nominal, 1.0, 0); }

TEST(vekFeatureAttr, AMadeDescriptorHasNoCodesNoFlagsAndGeneralFormat) {
  const vekFeatureAttr f("name", vekFeatureAttr::Nominal, 0.5, 3);
  EXPECT_EQ(f.getName(), "name");
  EXPECT_EQ(f.getType(), 1);
  EXPECT_EQ(f.getWeight(), 0.5);
  EXPECT_EQ(f.getIndex(), 3);
  EXPECT_FALSE(f.isHidden());
  EXPECT_FALSE(f.isClass());
  EXPECT_EQ(f.getDecimals(), -1);
  EXPECT_EQ(f.getCodeCount(), 0);
  EXPECT_FALSE(f.hasCodes());
  // A continuous feature needs no codes and answers true, although its getCodes is null. Test the
  // pointer before using the list.
  EXPECT_TRUE(continuous().hasCodes());
}

TEST(vekFeatureAttr, CodeListsAreOwnedAndCopiedWithTheDescriptor) {
  vekFeatureAttr f = nominal();
  // Makes an empty list: hasCodes turns true while the count is still 0.
  f.prepareCodes();
  ASSERT_TRUE(f.hasCodes());
  EXPECT_EQ(f.getCodeCount(), 0);
  f.setCodes(std::make_unique<vekCodeList>(vekCodeList{"a", "b"}));
  vekFeatureAttr copy = f;
  // A shared list would show this third code in f as well.
  copy.getCodes()->push_back("c");
  EXPECT_EQ(f.getCodeCount(), 2);
  EXPECT_EQ(copy.getCodeCount(), 3);
  vekFeatureAttr assigned = continuous();
  assigned = f;
  EXPECT_EQ(assigned.getCodeCount(), 2);
  EXPECT_NE(assigned.getCodes(), f.getCodes());
  EXPECT_TRUE(assigned.hasSameType(f));
  EXPECT_FALSE(assigned.hasSameType(continuous()));
  f.dropCodes();
  EXPECT_FALSE(f.hasCodes());

  vekFeatureAttr plain = continuous();
  plain.prepareCodes();  // only nominal features get a list
  EXPECT_EQ(plain.getCodes(), nullptr);
}

TEST(vekFeatureAttr, NominalTextsGrowTheCodeListInOrderOfFirstOccurrence) {
  vekFeatureAttr f = nominal();
  // Parsing changes the descriptor: the unknown text "b" is appended and its position, 0, is the
  // value. The same text later gives the same number.
  EXPECT_EQ(f.parseValue("b"), 0);
  EXPECT_EQ(f.parseValue("a"), 1);
  EXPECT_EQ(f.parseValue("b"), 0);
  // The question mark is recognised before the list is touched and never becomes a code.
  EXPECT_TRUE(vekValue::isMissing(f.parseValue("?")));
  EXPECT_EQ(f.getCodes()->texts(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(f.parseValue("B"), 2);  // exact, case-sensitive
}

TEST(vekFeatureAttr, ContinuousTextsMustBeWhollyANumber) {
  vekFeatureAttr f = continuous();
  EXPECT_EQ(f.parseValue("12"), 12);
  // Blanks around a number are allowed; the list below shows that anything else left over is an
  // error.
  EXPECT_EQ(f.parseValue("  12 "), 12);
  EXPECT_EQ(f.parseValue("-1.5e2"), -150);
  EXPECT_TRUE(vekValue::isMissing(f.parseValue("?")));
  EXPECT_TRUE(vekValue::isMissing(f.parseValue("  ?")));
  for (const char* bad : {"12abc", "abc", "", "1 2", "?x", "1,5"}) {
    try {
      f.parseValue(bad);
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), std::string("wrong digital value: ") + bad);
    }
  }
}

TEST(vekFeatureAttr, FormatValueGivesTheCodeOrTheNumber) {
  vekFeatureAttr f = continuous();
  EXPECT_EQ(f.formatValue(getMissingValue()), "?");
  // Decimals of -1 mean six significant digits; from 0 upwards the value is the number of digits
  // after the point.
  EXPECT_EQ(f.formatValue(3.14159), "3.14159");
  f.setDecimals(2);
  EXPECT_EQ(f.formatValue(3.14159), "3.14");
  f.setDecimals(12);
  EXPECT_EQ(f.formatValue(3.14159), "3.141590000000");
  f.setDecimals(0);
  EXPECT_EQ(f.formatValue(2.4), "2");
  f.setDecimals(16);
  // 1e308 has 309 digits before the point, so with the point and 16 decimals the text is 326
  // characters long. Formatting must not assume a short buffer.
  EXPECT_EQ(f.formatValue(1e308).size(), 309u + 1 + 16);

  vekFeatureAttr n = nominal();
  n.parseValue("red");
  n.parseValue("green");
  EXPECT_EQ(n.formatValue(1), "green");
  EXPECT_EQ(n.formatValue(getMissingValue()), "?");
}

}  // namespace
