/*
 * Checks how a palette index is split into bit fields and spread to bytes, and when fixed colours
 * replace those spread entries.
 */
#include "views3d/LogicalPalette.h"

#include <gtest/gtest.h>

TEST(LogicalPaletteTest, ComponentsSpreadTheirBitsOverTheByteRange) {
  // The field is cut out by shift and width, then scaled so its largest value gives 255: index 5
  // in three bits is 5 * 255 / 7 = 182. The four and eight bit rows expect 0.
  const struct {
    int index, bits, shift, expected;
  } cases[] = {{0, 1, 0, 0},   {1, 1, 0, 255},    {6, 1, 1, 255}, {2, 2, 0, 170}, {0xC0, 2, 6, 255},
               {5, 3, 0, 182}, {0x38, 3, 3, 255}, {3, 3, 3, 0},   {7, 4, 0, 0},   {7, 8, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(paletteComponent(c.index, c.bits, c.shift), c.expected) << c.index << " " << c.bits << " " << c.shift;
}

TEST(LogicalPaletteTest, ATrueColourFormatNeedsNone) { EXPECT_TRUE(logicalPalette(PixelColourBits{}).empty()); }

TEST(LogicalPaletteTest, TheThreeThreeTwoPaletteHoldsTheTwelveFixedColours) {
  const PixelColourBits format{8, 3, 0, 3, 3, 2, 6, true};
  const std::vector<PaletteEntry> palette = logicalPalette(format);
  ASSERT_EQ(palette.size(), 256u);
  const struct {
    // These entries differ from their spread colours: 173 has red 5, green 5 and blue 2, which
    // would spread to 182, 182, 170.
    int index;
    PaletteEntry colour;
  } fixed[] = {{3, {128, 0, 0, 0}},       {24, {0, 128, 0, 0}},      {27, {128, 128, 0, 0}},
               {64, {0, 0, 128, 0}},      {67, {128, 0, 128, 0}},    {88, {0, 128, 128, 0}},
               {173, {192, 192, 192, 0}}, {181, {192, 220, 192, 0}}, {236, {166, 202, 240, 0}},
               {247, {255, 251, 240, 0}}, {164, {160, 160, 164, 0}}, {91, {128, 128, 128, 0}}};
  for (const auto& f : fixed) EXPECT_EQ(palette[f.index], f.colour) << f.index;
  // The others are the spread components: entry i is red i & 7, green i >> 3 & 7, blue i >> 6.
  EXPECT_EQ(palette[0], (PaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(palette[1], (PaletteEntry{36, 0, 0, 0}));
  EXPECT_EQ(palette[8 * 5], (PaletteEntry{0, 182, 0, 0}));
  // Red 2 of 7 is 72.86, so 73 shows that components are rounded, not cut off.
  EXPECT_EQ(palette[128 + 2], (PaletteEntry{73, 0, 170, 0}));
  EXPECT_EQ(palette[255], (PaletteEntry{255, 255, 255, 0}));
}

TEST(LogicalPaletteTest, AnotherPaletteFormatKeepsItsSpreadColours) {
  const PixelColourBits format{8, 2, 6, 3, 3, 3, 0, true};
  const std::vector<PaletteEntry> palette = logicalPalette(format);
  ASSERT_EQ(palette.size(), 256u);
  // With blue in the low three bits, index 3 is blue 109, not the fixed dark red of the 3-3-2
  // layout.
  EXPECT_EQ(palette[3], (PaletteEntry{0, 0, 109, 0}));
}
