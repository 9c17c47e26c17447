#pragma once
#include <array>
#include <cstdint>

// The colour of a class in every visualiser picture: ten fixed colours by class index, and
// violet for the index 10 or more (an unknown class included).
struct CPCColour {
  std::uint8_t red, green, blue;
  bool operator==(const CPCColour&) const = default;
};

inline constexpr std::array<CPCColour, 10> classPalette = {{{255, 170, 213},
                                                           {255, 255, 128},
                                                           {128, 255, 255},
                                                           {215, 0, 0},
                                                           {0, 240, 0},
                                                           {159, 159, 255},
                                                           {207, 207, 207},
                                                           {174, 255, 174},
                                                           {128, 56, 56},
                                                           {0, 0, 160}}};
inline constexpr CPCColour otherClassColour = {128, 0, 255};

// classIndex: a class index as the training set labels it (the unknown label is past 10).
inline CPCColour classColour(std::uint64_t classIndex) {
  return classIndex < classPalette.size() ? classPalette[classIndex] : otherClassColour;
}
