/*
 * Checks the fixed order of the colour table and the way a class code is turned into an index from
 * 1 to 138, leaving out entries 0 and 139.
 */
#include "gridkit/NamedColours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

TEST(NamedColours, HoldsTheCssColoursInTheirFixedOrder) {
  EXPECT_STREQ(g_namedColours[0].name, "BLACK");
  EXPECT_EQ(g_namedColours[1].colour(), (RGBColour{0, 0, 255}));
  EXPECT_STREQ(g_namedColours[77].name, "MEDIUMSPRINGGREE");
  EXPECT_EQ(g_namedColours[77].colour(), (RGBColour{0x00, 0xFA, 0x9A}));
  EXPECT_STREQ(g_namedColours[138].name, "BURLYWOOD");
  EXPECT_STREQ(g_namedColours[139].name, "CORNSILK");
  for (const NamedColour& c : g_namedColours) EXPECT_GT(std::strlen(c.name), 2u);
  EXPECT_EQ((RGBColour{10, 200, 255}).complement(), (RGBColour{245, 55, 0}));
}

TEST(NamedColours, EveryFiniteClassCodeLandsInTheTable) {
  // A code is rounded down, wrapped by 138 and raised by 1: 2.7 becomes 2 and gives 3, while -0.5
  // becomes -1, wraps to 137 and gives 138.
  const struct {
    double code;
    std::size_t index;
  } cases[] = {{0, 1}, {1, 2}, {137, 138}, {138, 1}, {276, 1}, {2.7, 3}, {-1, 138}, {-138, 1}, {-0.5, 138}};
  for (const auto& c : cases) EXPECT_EQ(classColourIndex(c.code).value_or(0), c.index) << c.code;
  // Values such as 1e300 fit no integer type, so only the range is checked.
  for (double huge : {1e300, -1e300, 4.5e15}) {
    const auto index = classColourIndex(huge);
    ASSERT_TRUE(index);
    EXPECT_GE(*index, 1u);
    EXPECT_LE(*index, 138u);
  }
  EXPECT_FALSE(classColourIndex(std::nan("")));
  EXPECT_FALSE(classColourIndex(std::numeric_limits<double>::infinity()));
}
