/*
 * Checks the first and last of ten class colours, and that label 10 and the unknown label share
 * one colour.
 */
#include "visualiser/model/CPCPalette.h"

#include <gtest/gtest.h>

#include "visualiser/rtz/rtzUnknown.h"

TEST(CPCPaletteTest, TenClassesHaveTheirColoursAndEveryOtherIsViolet) {
  EXPECT_EQ(classColour(0), (CPCColour{255, 170, 213}));
  EXPECT_EQ(classColour(9), (CPCColour{0, 0, 160}));
  EXPECT_EQ(classColour(10), (CPCColour{128, 0, 255}));
  EXPECT_EQ(classColour(rtzUnknownLabel), (CPCColour{128, 0, 255}));
}
