// The rules report: a text that every request extends by one more report.
#include "learn/rise/vekRISELD.h"
#include "runtime/NumberText.h"

namespace {
std::string fixed(double value) { return crt::formatFixed(value, 6); }
}  // namespace

// The text carries its own line break but no indentation; buildReport puts four blanks in front of
// it.
std::string vekRISELD::conditionText(int attribute, const RISECondition& condition) const {
  const RISEAttribute& a = getAttribute(attribute);
  if (a.isNumeric()) {
    if (condition.any) return a.getName() + " is Uknown(any value)";
    return a.getName() + " is >= " + fixed(condition.lower) + " and <= " + fixed(condition.upper) + "\n";
  }
  if (condition.any) return {};
  return a.getName() + "=" + a.codeText(condition.value) + "\n";
}

const std::string& vekRISELD::buildReport() {
  std::string& out = report_;
  out += "Execution Time : " + fixed(trainingTime_ * 0.001) + " sec\n";
  out += "Number of Classes : " + std::to_string(classCount_) + "\n";
  // The classes the training set holds, by code: where its codes are not 0 .. classes - 1
  // (every example of one class, a class missing from a fold) the first codes would name
  // classes it does not hold and leave out some that it does.
  for (const auto& [code, examples] : classExamples_)
    out += "Number of Examples in Class " + className(code) + " : " + std::to_string(examples) + "\n";

  int withoutWins = 0;
  for (int r = 0; r < ruleCount_; ++r) {
    const RISERule& rule = getRule(r);
    if (rule.wins == 0) ++withoutWins;
    out += "Rule No: " + std::to_string(r + 1) + "\n";
    out += "IF \n";
    for (int a = 0; a < getAttributeCount(); ++a) {
      const std::string text = conditionText(a, rule.conditions[static_cast<std::size_t>(a)]);
      if (!text.empty()) out += "    " + text;
    }
    out += "THEN CLASS IS \n";
    out += "    " + className(rule.classCode) + "\n";
    out += "Laplace : " + fixed(laplaceAccuracy(r)) + "\n";
    out += "Rule Accuracy (Right/All) : " + std::to_string(rule.right) + " / " + std::to_string(rule.right + rule.wrong) + "\n";
    out += "Rule Wins : " + std::to_string(rule.wins) + "\n";
    out += "Rule Correct Wins : " + std::to_string(rule.correctWins) + "\n";
    out += "\n";
  }
  out += "No Winning Rules : " + std::to_string(withoutWins) + "\n";
  out += "Total Training Accuracy : " + fixed(trainingAccuracy()) + "\n";
  return report_;
}
