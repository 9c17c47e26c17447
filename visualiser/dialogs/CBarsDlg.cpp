/*
 * Counts how often each value of one attribute occurs in the training set and turns the counts
 * into percentages for a scrolling list of bars. SetData fills names and percentages in step, so
 * one bar index serves both, and puts the scroll offset back to 0. The scroll methods move that
 * offset by one bar, and OnOK adds it to the visible row to find the bar picked.
 */
#include "visualiser/dialogs/CBarsDlg.h"

#include <algorithm>
#include <cctype>

#include "visualiser/model/VisualiserText.h"
#include "visualiser/rtz/rtzFVectorTS.h"

void CBarsDlg::SetData(const rtzFVectorTS& set, std::size_t attribute) {
  const std::size_t classAttribute = set.getFeatureCount() - 1;
  const bool isClass = attribute == classAttribute;
  barNames.clear();
  for (std::size_t j = 0; j < set.getCodeCount(attribute); ++j) barNames.push_back(set.getCode(attribute, j));
  const std::size_t valueBars = barNames.size();
  if (!isClass) barNames.push_back("unknown value");

  std::vector<std::size_t> counts(barNames.size(), 0);
  const std::size_t items = set.getItemCount();
  for (std::size_t i = 0; i < items; ++i) {
    const double value = isClass ? static_cast<double>(set.getLabel(i)) : set.getItem(i)[attribute];
    const bool unknown = isClass ? rtzIsUnknownLabel(set.getLabel(i)) : rtzIsUnknownValue(value);
    if (unknown) {
      // The unknown bar was pushed last, so back() is its counter. An unknown class has no bar but
      // still counts among the items, so the class percentages can add up to less than 100.
      if (!isClass) ++counts.back();
    } else if (value >= 0 && value < static_cast<double>(valueBars)) {
      ++counts[static_cast<std::size_t>(value)];
    }
  }
  percentages.clear();
  for (std::size_t count : counts)
    percentages.push_back(items == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(items) * 100.0);

  attributeName = set.getFeatureName(attribute);
  std::transform(attributeName.begin(), attributeName.end(), attributeName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  firstVisible = 0;
}

std::string CBarsDlg::percentText(std::size_t bar) const { return gcvtTrimmed(percentages.at(bar), 3) + "%"; }

bool CBarsDlg::OnNextBars() {
  if (firstVisible >= lastFirstVisible()) return false;
  ++firstVisible;
  return true;
}

bool CBarsDlg::OnPreviousBars() {
  if (firstVisible == 0) return false;
  --firstVisible;
  return true;
}

void CBarsDlg::OnOK(std::size_t visibleRow) {
  const std::size_t bar = visibleRow + firstVisible;
  result = bar + 1 >= barCount() ? -1 : static_cast<int>(bar);
}
