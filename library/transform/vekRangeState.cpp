/*
 * Learns a column's finite range and maps values to and from their share of it. After a successful
 * scan, setWidth must run before fraction or at, which both divide or scale by the width.
 */
#include "transform/vekRangeState.h"

#include <cfloat>
#include <cmath>
#include <istream>
#include <ostream>

#include "dataset/vekWideRange.h"
#include "transform/vekTransformRecords.h"

bool vekRangeState::scan(const vekDataSet& data, vekFeatureIndex key) {
  // Starting with the ends reversed makes a column without finite values return false.
  min = DBL_MAX;
  max = -DBL_MAX;
  const auto f = static_cast<std::size_t>(key);
  for (const auto& item : data.items()) {
    const double v = item.sample[f];
    if (!std::isfinite(v)) continue;
    if (v > max) max = v;
    if (!(min <= v)) min = v;
  }
  return min <= max;
}

void vekRangeState::setWidth() {
  width = max - min;
  // Keeps fraction from dividing by zero; the single value gets share 0.
  if (width == 0) width = 1e-6;
}

// A width that overflowed to infinity (min and max are finite) is measured in halves.
double vekRangeState::fraction(double x) const {
  if (!std::isinf(width)) return (x - min) / width;
  return vekFractionInHalves(x, min, max);
}

double vekRangeState::at(double share) const {
  // With min 2 and width 8, share 0.25 gives 4.
  if (!std::isinf(width)) return share * width + min;
  return vekWeighedEnds(min, max, share);
}

void vekRangeState::write(std::ostream& out) const {
  vekRoundTripPrecision precision(out);
  out << min << ' ' << max << ' ';
  writeValue(out, value);
  out << ' ' << width << '\n';
}

void vekRangeState::read(std::istream& in) {
  in >> min >> max;
  readValue(in, value);
  in >> width;
  checkStateRead(in);
}
