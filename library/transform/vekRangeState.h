#pragma once
#include <iosfwd>

#include "dataset/vekDataSet.h"

// The trained range of equal-width binning and of the range normalizer. The value field
// is carried through copies and records only; it stays missing.
struct vekRangeState {
  double min = 0.0;
  double max = 0.0;
  double value = getMissingValue();
  double width = 0.0;

  // Least and greatest finite present value of the column; false (min > max) when it has
  // none. Infinite values lie beyond either end, so they do not stretch the range.
  bool scan(const vekDataSet& data, vekFeatureIndex key);
  // width = max - min, or 1e-6 when they are equal.
  void setWidth();
  // (x - min) / width, also where the range is wider than the largest double.
  double fraction(double x) const;
  // share * width + min, the inverse of fraction.
  double at(double share) const;

  // min, blank, max, blank, the value field (a value and its blank), blank, width, line end.
  void write(std::ostream& out) const;
  void read(std::istream& in);
};
