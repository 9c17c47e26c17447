#pragma once
#include <cmath>
#include <iosfwd>

// One feature value: a double. A continuous feature stores the number, a nominal one the
// index of its code. Any NaN is missing; the library stores one NaN with all bits set.
struct vekValue {
  static bool isMissing(double v) { return std::isnan(v); }
  static double toDouble(double v) { return v; }
  static int toCode(double v) { return static_cast<int>(v); }
  // Missing sorts before every present value; two missing values are equivalent.
  static bool less(double a, double b) { return !std::isnan(b) && (std::isnan(a) || a < b); }
  static bool greater(double a, double b) { return less(b, a); }
};

// Comparator for ordered containers keyed by values (NaN keys stay well ordered).
struct vekValueLess {
  bool operator()(double a, double b) const { return vekValue::less(a, b); }
};

// The shared missing constant (all 64 bits set).
double getMissingValue();

// Both missing, or both present and equal.
inline bool isSameValue(double a, double b) {
  const bool ma = std::isnan(a), mb = std::isnan(b);
  return ma || mb ? ma && mb : a == b;
}

// Feature position; negative means none.
using vekFeatureIndex = int;
inline bool isNoneIndex(vekFeatureIndex index) { return index < 0; }

// Skips whitespace; "?" gives the missing value, anything else is read with the stream's
// number parser. Failure shows in the stream's state only.
std::istream& readValue(std::istream& in, double& value);
// "?" or the number in the stream's default format, then one blank.
std::ostream& writeValue(std::ostream& out, double value);
