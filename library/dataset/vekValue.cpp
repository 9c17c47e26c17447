/*
 * Supplies the shared missing value and the stream form that marks it with "?".
 */
#include "dataset/vekValue.h"

#include <bit>
#include <cstdint>
#include <istream>
#include <ostream>

double getMissingValue() {
  static const double missing = std::bit_cast<double>(~std::uint64_t{0});
  return missing;
}

std::istream& readValue(std::istream& in, double& value) {
  char c;
  if (!(in >> c)) return in;
  if (c == '?') {
    value = getMissingValue();
    return in;
  }
  // The character may be the number's first digit or sign, so the parser needs it back.
  in.putback(c);
  return in >> value;
}

std::ostream& writeValue(std::ostream& out, double value) {
  if (vekValue::isMissing(value))
    out << '?';
  else
    out << value;
  return out << ' ';
}
