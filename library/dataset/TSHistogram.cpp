#include "dataset/TSHistogram.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>

#include "dataset/vekDataSet.h"
#include "vekLibraryHooks.h"

NamedCuts::NamedCuts(std::string featureName) : name(std::move(featureName)) { reset(); }

void NamedCuts::reset() { cuts = {-DBL_MAX, DBL_MAX}; }

void NamedCuts::insertBoundary(double x) {
  auto greater = std::find_if(cuts.begin(), cuts.end(), [x](double c) { return c > x; });
  if (greater != cuts.end()) cuts.insert(greater, x);
}

int NamedCuts::binOf(double x) const {
  const int k = static_cast<int>(cuts.size());
  // After compute a list has 12 boundaries: bins 0 to 9 hold values and bin 10 the missing ones,
  // which matches the last entry of the 11-entry row made by addRow.
  if (vekValue::isMissing(x)) return k - 2;
  int below = 0;
  for (int i = 1; i < k && cuts[static_cast<std::size_t>(i)] < x; ++i) ++below;
  // The last inner boundary is computed and may round to just below the column's maximum. Without
  // the cap such a value would land in the bin of missing values.
  return std::min(below, k - 3);
}

TSHistogram::~TSHistogram() {
  // An exception that leaves a destructor ends the program, so it is caught here.
  try {
    clear();
  } catch (const std::exception& e) {
    vekLibraryHooks::current().showMessage(e.what());
  }
}

void TSHistogram::clear() { rows_.clear(); }

void TSHistogram::recompute(const vekDataSet& data) {
  clear();
  try {
    compute(data);
  } catch (const std::exception& e) {
    vekLibraryHooks::current().showMessage(e.what());
    // A failure midway may leave rows unfilled or unscaled; they are dropped so that readers do
    // not see them.
    clear();
  }
}

NamedCuts& TSHistogram::getCuts(const std::string& name) { return cutsOf(name, 0); }

NamedCuts& TSHistogram::getCutsOf(const vekDataSet& data, int feature) {
  return cutsOf(data.getFeatures().getFeature(feature)->getName(), occurrenceOf(data, feature));
}

int TSHistogram::occurrenceOf(const vekDataSet& data, int feature) {
  const std::string& name = data.getFeatures().getFeature(feature)->getName();
  int occurrence = 0;
  for (int earlier = 0; earlier < feature; ++earlier) {
    const vekFeatureAttr& other = *data.getFeatures().getFeature(earlier);
    if (other.isContinuous() && other.getName() == name) ++occurrence;
  }
  return occurrence;
}

NamedCuts& TSHistogram::cutsOf(const std::string& name, int occurrence) {
  for (NamedCuts& c : cuts_)
    if (c.name == name && occurrence-- == 0) return c;
  // Lists of a name are made in order, so only the next one can be missing.
  return cuts_.emplace_back(name);
}

namespace {

// The least and greatest finite present value; both 0 when the column has none. Infinite
// values fall into the outer bins without stretching the range to infinite boundaries.
std::pair<double, double> presentRange(const vekDataSet& data, int feature) {
  double least = DBL_MAX, greatest = -DBL_MAX;
  const auto f = static_cast<std::size_t>(feature);
  for (const vekExample& item : data.items()) {
    const double v = item.sample[f];
    if (!std::isfinite(v)) continue;
    least = std::min(least, v);
    greatest = std::max(greatest, v);
  }
  if (least > greatest) return {0.0, 0.0};
  return {least, greatest};
}

}  // namespace

void TSHistogram::addRow(const vekDataSet& data, int feature, std::vector<const NamedCuts*>& featureCuts) {
  const vekFeatureAttr& attr = *data.getFeatures().getFeature(feature);
  std::size_t bins = 0;
  if (attr.isContinuous()) {
    NamedCuts& cuts = getCutsOf(data, feature);
    cuts.reset();
    const auto [least, greatest] = presentRange(data, feature);
    const double step = (greatest - least) * (1.0 / 9.0);
    for (int i = 0; i < 10; ++i) {
      // A range wider than the largest double: weigh the ends, which cannot overflow.
      const double boundary =
          std::isfinite(step) ? least + i * step : least * ((9 - i) / 9.0) + greatest * (i / 9.0);
      cuts.insertBoundary(boundary);
    }
    featureCuts.push_back(&cuts);
    bins = cuts.cuts.size() - 2;
  } else {
    featureCuts.push_back(nullptr);
    bins = static_cast<std::size_t>(attr.getCodeCount());
  }
  rows_.emplace_back(bins + 1, 0.0);
}

void TSHistogram::count(const vekDataSet& data, const std::vector<const NamedCuts*>& featureCuts) {
  for (const vekExample& item : data.items()) {
    for (std::size_t k = 0; k < rows_.size(); ++k) {
      std::vector<double>& row = rows_[k];
      const double v = item.sample[k];
      const std::size_t missingBin = row.size() - 1;
      std::size_t bin;
      if (featureCuts[k])
        bin = static_cast<std::size_t>(featureCuts[k]->binOf(v));
      else if (vekValue::isMissing(v))
        bin = missingBin;
      else if (v >= 0 && v < static_cast<double>(missingBin))
        bin = static_cast<std::size_t>(vekValue::toCode(v));
      else
        continue;  // not a code of the feature: no bin holds it
      row[bin] += 1;
    }
  }
}

// Divides by the number of examples, then by the largest share. With 8 examples, counts of 4 and 1
// become 0.5 and 0.125, then 1 and 0.25.
void TSHistogram::normalize(std::size_t examples) {
  // Without examples every entry stays 0.
  if (examples == 0) return;
  double largest = -DBL_MAX;
  for (auto& row : rows_)
    for (double& entry : row) {
      entry /= static_cast<double>(examples);
      largest = std::max(largest, entry);
    }
  // When nothing was counted the largest entry is 0, and the test avoids dividing by it.
  if (largest > 1e-10)
    for (auto& row : rows_)
      for (double& entry : row) entry /= largest;
}

void TSHistogram::compute(const vekDataSet& data) {
  rows_.clear();
  std::vector<const NamedCuts*> featureCuts;
  for (int k = 0; k < data.getFeatureCount(); ++k) addRow(data, k, featureCuts);
  count(data, featureCuts);
  normalize(data.getItemCount());
}
