/*
 * Finds a type name by exact linear search; rtzIsUnknown tests the resulting codes by number, so
 * the table's order must not change.
 */
#include "visualiser/rtz/rtzUnknown.h"

#include <array>

int rtzTypeCode(std::string_view typeName) {
  static constexpr std::array<std::string_view, 13> names = {
      "bool", "char", "signed char", "unsigned char", "short", "unsigned short", "int",
      "unsigned int", "long", "unsigned long", "float", "double", "long double"};
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == typeName) return static_cast<int>(i) + 1;
  return -1;
}
