#pragma once
#include <cstddef>
#include <optional>

struct RGBColour {
  unsigned char red = 0;
  unsigned char green = 0;
  unsigned char blue = 0;
  bool operator==(const RGBColour&) const = default;
  // Each of red, green and blue subtracted from 255.
  RGBColour complement() const {
    return {static_cast<unsigned char>(255 - red), static_cast<unsigned char>(255 - green),
            static_cast<unsigned char>(255 - blue)};
  }
};

struct NamedColour {
  unsigned char red, green, blue;
  char name[21];
  RGBColour colour() const { return {red, green, blue}; }
};

inline constexpr std::size_t namedColourCount = 140;
// The colours that tell classes apart in grids and 3D views; entry 0 is black, 1 blue.
extern const NamedColour g_namedColours[namedColourCount];

// The entry for a class code: 1 + (floor(code) mod 138), the modulo taken non-negative so
// that every finite code lands in the table; none for a missing or infinite code.
std::optional<std::size_t> classColourIndex(double code);
