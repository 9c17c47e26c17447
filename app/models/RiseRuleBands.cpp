/*
 * Translates learned rules into bands over the axes of a visualiser's data set. The two sides
 * number attributes and nominal values on their own, so attributes are matched by name and values
 * by text. The positions are looked up once, and each rule then yields one band in rule order.
 */
#include "app/models/RiseRuleBands.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "dataset/vekDataSet.h"
#include "learn/rise/vekRISELD.h"
#include "visualiser/model/CPCModel.h"

namespace {

double codeIn(const rtzFVectorTS& set, std::size_t attribute, const std::string& text) {
  const std::optional<std::size_t> code = set.findCode(attribute, text);
  if (!code)
    throw std::runtime_error("The visualiser's data have no value \"" + text + "\" of " + set.getFeatureName(attribute));
  return static_cast<double>(*code);
}

CPCRule bandOf(const vekRISELD& learned, const RISERule& rule, const rtzFVectorTS& set,
               const std::vector<std::size_t>& attributeAt, std::size_t classAt) {
  CPCRule band;
  // The reset must come first: it makes the bounds that the loop narrows, and those left alone
  // stay open.
  band.reset(set);
  for (int a = 0; a < learned.getAttributeCount(); ++a) {
    const RISEAttribute& attribute = learned.getAttribute(a);
    const RISECondition& condition = rule.conditions[static_cast<std::size_t>(a)];
    const std::size_t at = attributeAt[static_cast<std::size_t>(a)];
    CPCRule::Bound& bound = band.bound(at);
    if (condition.any) continue;
    if (attribute.isNumeric()) {
      // Numeric bounds carry over unchanged, since they are values and not codes of either data
      // set.
      bound.lower = condition.lower;
      bound.upper = condition.upper;
      continue;
    }
    // A condition on the missing value has no place on the axis: it stays open.
    const std::string text = attribute.codeText(condition.value);
    // A nominal value becomes a band of no width: if its text has code 2 in the visualiser's set,
    // both bounds are 2.
    if (text != "?") bound.lower = bound.upper = codeIn(set, at, text);
  }
  CPCRule::Bound& conclusion = band.bound(classAt);
  // The class is held as a bound too, on its own axis, with the rule's conclusion as both ends.
  conclusion.lower = conclusion.upper = codeIn(set, classAt, learned.className(rule.classCode));
  return band;
}

}  // namespace

std::vector<CPCRule> riseRuleBands(const vekRISELD& learned, const CPCModel& model) {
  const rtzFVectorTS& set = model.getTrainingSet();
  // Entry a is the visualiser's position of the model's attribute a, so bandOf can index it by the
  // rule's condition number.
  std::vector<std::size_t> attributeAt;
  for (int a = 0; a < learned.getAttributeCount(); ++a)
    attributeAt.push_back(set.getFeatureIndex(learned.getAttribute(a).getName()));
  const std::size_t classAt = set.getFeatureIndex(learned.getTrainingSet()->getFeatures().getClassFeature()->getName());
  std::vector<CPCRule> bands;
  for (int r = 0; r < learned.getRuleCount(); ++r)
    bands.push_back(bandOf(learned, learned.getRule(r), set, attributeAt, classAt));
  return bands;
}
