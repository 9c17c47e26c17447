#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

// Every value type of the rtz library has one unknown value, the one whose bytes are all
// 0xFF. Whether a value is unknown depends on its type's code, looked up by the type's name.

using rtzLabel = std::uint32_t;
using rtzItem = std::vector<double>;

inline constexpr rtzLabel rtzUnknownLabel = 0xFFFFFFFFu;
// The NaN with all 64 bits set.
inline constexpr double rtzUnknownDouble = std::bit_cast<double>(~std::uint64_t{0});

// 1 "bool" ... 13 "long double"; -1 for any other name.
int rtzTypeCode(std::string_view typeName);

template <class T>
constexpr std::string_view rtzTypeName() {
  if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, char>) return "char";
  else if constexpr (std::is_same_v<T, signed char>) return "signed char";
  else if constexpr (std::is_same_v<T, unsigned char>) return "unsigned char";
  else if constexpr (std::is_same_v<T, short>) return "short";
  else if constexpr (std::is_same_v<T, unsigned short>) return "unsigned short";
  else if constexpr (std::is_same_v<T, int>) return "int";
  else if constexpr (std::is_same_v<T, unsigned int>) return "unsigned int";
  else if constexpr (std::is_same_v<T, long>) return "long";
  else if constexpr (std::is_same_v<T, unsigned long>) return "unsigned long";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, double>) return "double";
  else if constexpr (std::is_same_v<T, long double>) return "long double";
  else return "";
}

template <class T>
bool rtzIsUnknown(const T& value) {
  const int code = rtzTypeCode(rtzTypeName<T>());
  if constexpr (std::is_floating_point_v<T>) {
    return code >= 11 && std::isnan(value);
  } else if constexpr (std::is_integral_v<T>) {
    if (code != 2 && code != 4 && code != 6 && code != 8 && code != 10) return false;
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes)
      if (b != 0xFF) return false;
    return true;
  } else {
    return false;  // an item as a whole is never unknown, only its values
  }
}

template <class T>
T rtzMakeUnknown() {
  static_assert(std::is_arithmetic_v<T>);
  T value;
  std::memset(&value, 0xFF, sizeof(T));
  return value;
}

inline bool rtzIsUnknownValue(double value) { return std::isnan(value); }
inline bool rtzIsUnknownLabel(rtzLabel label) { return label == rtzUnknownLabel; }
