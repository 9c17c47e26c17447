/*
 * Writes a rule as text, its conditions joined by " & " and its class as a separate conclusion,
 * with names looked up in the training set passed in.
 */
#include "visualiser/model/CPCRule.h"

#include "visualiser/model/VisualiserText.h"

std::string CPCRule::formatConditions(const rtzFVectorTS& set) const {
  std::string text;
  auto add = [&](const std::string& condition) {
    if (!text.empty()) text += " & ";
    text += condition;
  };
  // Adding 1 to i leaves out the class and copes with an empty rule, where size() - 1 would wrap
  // around to a huge unsigned count.
  for (std::size_t i = 0; i + 1 < bounds_.size() && i + 1 < set.getFeatureCount(); ++i) {
    const Bound& b = bounds_[i];
    const std::string& name = set.getFeatureName(i);
    if (set.isNominal(i)) {
      if (b.hasLower()) add(name + "=" + set.getCode(i, static_cast<std::size_t>(b.lower)));
      continue;
    }
    if (b.hasLower()) add(name + ">" + gcvtTrimmed(b.lower, 5));
    if (b.hasUpper()) add(name + "<" + gcvtTrimmed(b.upper, 5));
  }
  return text;
}

std::string CPCRule::formatConclusion(const rtzFVectorTS& set) const {
  if (bounds_.empty() || set.getFeatureCount() == 0) return {};
  const Bound& b = bounds_.back();
  if (!b.hasLower()) return {};
  return set.getFeatureName(set.getFeatureCount() - 1) + "=" + set.getLabelName(static_cast<rtzLabel>(b.lower));
}
