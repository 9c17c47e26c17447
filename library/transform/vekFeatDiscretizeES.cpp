/*
 * Bins a column so that intervals get similar numbers of examples. Training counts the distinct
 * values in order, then fillInterval repeatedly takes a group from the front and gives the cut
 * point after it. The other methods work from those cut points, with min_ and max_ closing the two
 * outer intervals.
 */
#include "transform/vekFeatDiscretizeES.h"

#include <algorithm>
#include <cfloat>
#include <numeric>

#include "transform/vekTransformRecords.h"

vekFeatDiscretizeES::vekFeatDiscretizeES(const Creator& creator, vekFeatureIndex key)
    : vekFeatDiscretize(key, creator.getNumberOfIntervals()), creator_(creator) {}

void vekFeatDiscretizeES::train(vekDataSet& data, vekFeatureIndex key) {
  vekFeatDiscretize::train(data, key);
  ValueCounts counts;
  int total = 0;
  const auto f = static_cast<std::size_t>(key);
  for (const auto& item : data.items()) {
    const double v = item.sample[f];
    if (vekValue::isMissing(v)) continue;
    ++counts[v];
    ++total;
  }
  auto next = counts.cbegin();
  const double largest = counts.empty() ? 0.0 : counts.rbegin()->first;
  for (int n = getNumberOfIntervals(); total > 0 && n > 1 && next != counts.cend(); --n) {
    // The share is recomputed from what is left, which evens out earlier over- or underfilling: 10
    // examples in 3 intervals give a target of 3, then 7 in 2 give 4.
    const int target = std::max(1, (total + n / 2) / n);
    int taken = 0;
    cutPoints_.push_back(fillInterval(next, counts.cend(), target, largest, taken));
    total -= taken;
  }
  // With no cut points at all, transformValue would pass values through instead of giving an
  // index.
  if (cutPoints_.empty()) cutPoints_.push_back(DBL_MAX);
  min_ = counts.empty() ? 0.0 : counts.begin()->first;
  max_ = counts.empty() ? DBL_MAX : largest;
}

double vekFeatDiscretizeES::fillInterval(ValueCounts::const_iterator& next, ValueCounts::const_iterator end,
                                         int target, double largest, int& taken) {
  double last = next->first;
  taken = next->second;
  for (++next; next != end; ++next) {
    // A value joins when about half its examples still fit: with target 4 and 3 taken, a count of
    // 2 joins but a count of 3 ends the interval.
    const auto [v, c] = *next;
    // The largest value always starts an interval of its own.
    if (taken + (c + 1) / 2 > target || v == largest) return std::midpoint(last, v);
    taken += c;
    last = v;
  }
  // Reached only when the first value taken was the last one left; that value is then the cut
  // point itself.
  return last;
}

double vekFeatDiscretizeES::transformValue(double value) const {
  if (vekValue::isMissing(value) || cutPoints_.empty()) return value;
  // A value equal to a cut point stays below it: cuts 2.5 and 4 send 2.5 to 0, 3 to 1 and 5 to 2.
  return static_cast<double>(std::lower_bound(cutPoints_.begin(), cutPoints_.end(), value) - cutPoints_.begin());
}

double vekFeatDiscretizeES::inverseValue(double value) const {
  if (vekValue::isMissing(value) || cutPoints_.empty()) return value;
  return intervalMiddle(value);
}

std::pair<double, double> vekFeatDiscretizeES::intervalBounds(int index) const {
  const int k = static_cast<int>(cutPoints_.size());
  if (k == 0) return {min_, max_};
  if (index <= 0) return {min_, cutPoints_.front()};
  if (index >= k) return {cutPoints_.back(), max_};
  return {cutPoints_[static_cast<std::size_t>(index - 1)], cutPoints_[static_cast<std::size_t>(index)]};
}

std::string vekFeatDiscretizeES::intervalText(int index, const std::vector<std::string>& bounds) const {
  const auto i = static_cast<std::size_t>(index);
  // The last interval has no upper cut point to read, hence inf.
  return "(" + (i == 0 ? "-inf" : bounds[i - 1]) + "," + (i == bounds.size() ? "inf)" : bounds[i] + "]");
}

std::unique_ptr<vekFeatTransform> vekFeatDiscretizeES::clone() const {
  return std::make_unique<vekFeatDiscretizeES>(*this);
}

const vekFeatTransform::Factory& vekFeatDiscretizeES::kindFactory() {
  return FeatDiscretizeESUtils::Factory::instance();
}

void vekFeatDiscretizeES::readRecord(std::istream& in) {
  readValue(in, min_);
  readValue(in, max_);
  checkStateRead(in);
  readCutVector(in, cutPoints_);
}

void vekFeatDiscretizeES::writeRecord(std::ostream& out) const {
  vekRoundTripPrecision precision(out);
  writeValue(out, min_);
  writeValue(out, max_);
  out << '\n';
  writeCutVector(out, cutPoints_);
}
