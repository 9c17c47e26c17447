/*
 * Spreads the known values of a continuous attribute over equal bins and scales the counts to plot
 * heights. SetData brings the stored values back to the attribute's units, lays out legend and
 * series, and runs ComputeBins before it places the cursor. The cursor is kept as a plot offset
 * from which SetCursor derives the result, so the two change together.
 */
#include "visualiser/dialogs/CHistoGramDlg.h"

#include <algorithm>
#include <cctype>

#include "runtime/NumberText.h"
#include "visualiser/rtz/rtzFNVectorTS.h"

void CHistoGramDlg::SetData(const rtzFNVectorTS& set, std::size_t attribute) {
  minimum = set.getMin(attribute);
  maximum = set.getMax(attribute);
  values.clear();
  labels.clear();
  for (std::size_t i = 0; i < set.getItemCount(); ++i) {
    const double stored = set.getItem(i)[attribute];
    if (rtzIsUnknownValue(stored)) continue;
    // Stored values are fractions of the range: with minimum 10 and maximum 30, a stored 0.25
    // becomes 15.
    values.push_back(minimum + (maximum - minimum) * stored);
    const rtzLabel label = set.isCalibrated() ? set.getLabel(i) : rtzUnknownLabel;
    labels.push_back(rtzIsUnknownLabel(label) ? 0 : static_cast<std::size_t>(label) + 1);
  }
  attributeName = set.getFeatureName(attribute);
  std::transform(attributeName.begin(), attributeName.end(), attributeName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

  legendTexts.clear();
  legendColours.clear();
  std::size_t seriesCount = 1;
  if (showClasses) {
    legendTexts.push_back("All classes");
    legendColours.push_back({255, 255, 255});
    const std::size_t classes = std::max(set.getCodeCount(set.getFeatureCount() - 1), set.getLabelRange());
    for (std::size_t c = 0; c < classes; ++c) {
      legendTexts.push_back(set.getLabelName(static_cast<rtzLabel>(c)));
      legendColours.push_back(classColour(c));
    }
    seriesCount = classes + 1;
  }
  series.assign(seriesCount, {});
  ComputeBins();
  SetCursor(0);
}

void CHistoGramDlg::ComputeBins() {
  // So narrow a range would leave a bin width at or near zero for the division below.
  if (maximum - minimum < narrowRange) {
    // One bin per series, in the middle of the plot.
    binCentres = {plotWidth / 2};
    for (std::size_t s = 0; s < series.size(); ++s) {
      std::size_t count = 0;
      for (std::size_t label : labels) count += s == 0 || label == s;
      series[s].heights = {static_cast<double>(count)};
    }
    return;
  }
  binCentres.clear();
  for (int j = 0; j < binCount; ++j) binCentres.push_back(binPitch * j + binPitch / 2);
  // The starting 1 has no effect on the heights, because the scaling below subtracts the lowest
  // bin.
  for (Series& each : series) each.heights.assign(binCount, 1.0);
  const double width = (maximum - minimum) / binCount;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The maximum itself computes to bin 10 and is clamped into bin 9.
    const int k = std::clamp(static_cast<int>((values[i] - minimum) / width), 0, binCount - 1);
    series[0].heights[k] += 1;
    if (labels[i] != 0 && labels[i] < series.size()) series[labels[i]].heights[k] += 1;
  }
  // One lowest and one highest over all series keep the class curves on the same scale as the
  // total.
  double lowest = series[0].heights[0], highest = lowest;
  for (const Series& each : series)
    for (double bin : each.heights) {
      lowest = std::min(lowest, bin);
      highest = std::max(highest, bin);
    }
  // Bins that all hold the same count lie on the baseline.
  for (Series& each : series)
    for (double& bin : each.heights) bin = highest > lowest ? (bin - lowest) / (highest - lowest) * heightScale : 0.0;
}

void CHistoGramDlg::SetCursorValue(double value) {
  const double range = maximum - minimum;
  SetCursor(range > 0 ? static_cast<int>((value - minimum) * plotWidth / range) : 0);
}

void CHistoGramDlg::SetCursor(int x) {
  cursor = std::clamp(x, 0, plotWidth);
  result = minimum + cursor * (maximum - minimum) / plotWidth;
}

std::string CHistoGramDlg::resultText() const { return crt::gcvt(result, 5); }
