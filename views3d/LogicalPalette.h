#pragma once
#include <vector>

// The logical palette an 8-bit display needs for OpenGL's RGB colours. Qt's surfaces are
// true-colour, so nothing uses it; it is kept as data for the day a palette display comes.
struct PaletteEntry {
  unsigned char red = 0;
  unsigned char green = 0;
  unsigned char blue = 0;
  unsigned char flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};

// How a pixel format lays out its colours.
struct PixelColourBits {
  int colourBits = 24;
  int redBits = 8, redShift = 16;
  int greenBits = 8, greenShift = 8;
  int blueBits = 8, blueShift = 0;
  bool needsPalette = false;
};

// One colour component of palette entry i: the bits at shift spread over 0 .. 255.
unsigned char paletteComponent(int index, int bits, int shift);
// 2^colourBits entries for a format that needs a palette (none otherwise); on the 3-3-2
// format twelve entries are the system's fixed colours.
std::vector<PaletteEntry> logicalPalette(const PixelColourBits& format);
