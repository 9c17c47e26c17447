#pragma once
#include <string>

#include "runtime/NumberText.h"

// A number as _gcvt writes it with `digits` significant digits, without the "." that
// _gcvt leaves after a whole number.
inline std::string gcvtTrimmed(double value, int digits) {
  std::string text = crt::gcvt(value, digits);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}
