/*
 * Computes a colour table from a pixel format: logicalPalette cuts each entry's index into red,
 * green and blue bit fields, and paletteComponent widens each field to a full byte by table
 * lookup. The fixed colours are written over the result last, and only for the layout their
 * indices were worked out for.
 */
#include "views3d/LogicalPalette.h"

namespace {

// Field values spread evenly over 0 .. 255 and rounded: in three bits, 2 becomes 2 * 255 / 7 =
// 72.86, so 73.
const unsigned char oneBit[] = {0, 255};
const unsigned char twoBits[] = {0, 85, 170, 255};
const unsigned char threeBits[] = {0, 36, 73, 109, 146, 182, 219, 255};

struct FixedColour {
  int index;
  PaletteEntry colour;
};
// The colours the system keeps in every palette, at the entries nearest to them.
const FixedColour fixedColours[] = {{3, {128, 0, 0, 0}},       {24, {0, 128, 0, 0}},      {27, {128, 128, 0, 0}},
                                    {64, {0, 0, 128, 0}},      {67, {128, 0, 128, 0}},    {88, {0, 128, 128, 0}},
                                    {173, {192, 192, 192, 0}}, {181, {192, 220, 192, 0}}, {236, {166, 202, 240, 0}},
                                    {247, {255, 251, 240, 0}}, {164, {160, 160, 164, 0}}, {91, {128, 128, 128, 0}}};

}  // namespace

// In the 3-3-2 layout, index 181 (binary 10110101) has red 5, green 6 and blue 2, giving 182, 219
// and 170. A width other than 1 to 3 bits gives 0.
unsigned char paletteComponent(int index, int bits, int shift) {
  const int v = index >> shift;
  switch (bits) {
    case 1:
      return oneBit[v & 1];
    case 2:
      return twoBits[v & 3];
    case 3:
      return threeBits[v & 7];
    default:
      return 0;
  }
}

std::vector<PaletteEntry> logicalPalette(const PixelColourBits& format) {
  if (!format.needsPalette) return {};
  std::vector<PaletteEntry> entries(std::size_t{1} << format.colourBits);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int index = static_cast<int>(i);
    entries[i] = {paletteComponent(index, format.redBits, format.redShift),
                  paletteComponent(index, format.greenBits, format.greenShift),
                  paletteComponent(index, format.blueBits, format.blueShift), 0};
  }
  // Under another layout the same indices would stand for unrelated colours, and with fewer than 8
  // bits index 247 would lie outside the table.
  const bool threeThreeTwo = format.colourBits == 8 && format.redBits == 3 && format.redShift == 0 &&
                             format.greenBits == 3 && format.greenShift == 3 && format.blueBits == 2 &&
                             format.blueShift == 6;
  if (threeThreeTwo)
    for (const FixedColour& fixed : fixedColours) entries[static_cast<std::size_t>(fixed.index)] = fixed.colour;
  return entries;
}
