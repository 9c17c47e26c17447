/*
 * Finds the range of a column's present values, derives a width from it, and stores or reloads
 * both as one text record.
 */
#include "transform/vekRangeState.h"

#include <cfloat>
#include <istream>
#include <ostream>

#include "transform/vekTransformRecords.h"

bool vekRangeState::scan(const vekDataSet& data, vekFeatureIndex key) {
  min = DBL_MAX;
  max = -DBL_MAX;
  const auto f = static_cast<std::size_t>(key);
  for (const auto& item : data.items()) {
    const double v = item.sample[f];
    if (vekValue::isMissing(v)) continue;
    if (v > max) max = v;
    if (!(min <= v)) min = v;
  }
  // With no present value the starting bounds remain crossed, which makes this false.
  return min <= max;
}

void vekRangeState::setWidth() {
  width = max - min;
  if (width == 0) width = 1e-6;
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
  // One check at the end is enough, as a failed stream stays failed through later reads.
  checkStateRead(in);
}
