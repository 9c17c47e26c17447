/*
 * Turns a numeric column into interval numbers and gives each interval a readable name.
 * transformColumn has the values rewritten first and only then retypes the feature and hands it
 * the codes. Bounds and wording come from the subclass; the printing precision of each bound is
 * settled here.
 */
#include "transform/vekFeatDiscretize.h"

#include <memory>
#include <numeric>
#include <set>

#include "runtime/NumberText.h"

namespace {
constexpr int usualDigits = 6;
// Seventeen significant digits tell any two different doubles apart, so widening can stop there.
constexpr int roundTripDigits = 17;
}  // namespace

int vekFeatDiscretize::transformColumn(vekDataSet& data, vekFeatureIndex key) {
  mapColumn(data, key);
  // An untrained transform has no feature of its own to retype, and one without intervals
  // (trained on a column without values) has no codes to give it: the column stays as it is.
  if (intervalCount() > 0 && getKey() >= 0 && getKey() < data.getFeatureCount()) {
    vekFeatureAttr* feature = data.getFeatures().getFeature(getKey());
    feature->setType(vekFeatureAttr::Nominal);
    auto codes = std::make_unique<vekCodeList>();
    for (const auto& text : codeTexts()) codes->push_back(text);
    feature->setCodes(std::move(codes));
  }
  return columnResult();
}

std::vector<std::string> vekFeatDiscretize::codeTexts() const {
  const std::vector<double> bounds = codeBounds();
  std::vector<int> digits(bounds.size(), usualDigits);
  const auto printed = [&] {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < bounds.size(); ++i) texts.push_back(crt::formatGeneral(bounds[i], digits[i]));
    return texts;
  };
  const auto codes = [&](const std::vector<std::string>& texts) {
    std::vector<std::string> made;
    for (int i = 0; i < intervalCount(); ++i) made.push_back(intervalText(i, texts));
    return made;
  };
  std::vector<std::string> usual = codes(printed());
  if (std::set<std::string>(usual.begin(), usual.end()).size() == usual.size()) return usual;
  // Each round adds a digit to the bounds that still read like a neighbour and leaves the others
  // short. 1.0000001 and 1.0000002 read alike with six and seven digits and part at eight. The
  // loop ends because a round without a widened bound is the last.
  for (bool widened = true; widened;) {
    widened = false;
    const std::vector<std::string> texts = printed();
    std::vector<bool> alike(bounds.size(), false);
    // Equal neighbours are passed over, since no number of digits could part them.
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
      if (bounds[i] != bounds[i + 1] && texts[i] == texts[i + 1]) alike[i] = alike[i + 1] = true;
    for (std::size_t i = 0; i < bounds.size(); ++i)
      if (alike[i] && digits[i] < roundTripDigits) {
        ++digits[i];
        widened = true;
      }
  }
  return codes(printed());
}

vekColumnDiscretizerGroup::vekColumnDiscretizerGroup()
    : FeatDiscretizeUtils::Factory(&vekColumnTransformGroup::instance(), "Column Discretizer", "OCTD") {}

double vekFeatDiscretize::intervalMiddle(double code) const {
  const auto [low, high] = intervalBounds(vekValue::toCode(code));
  return std::midpoint(low, high);
}
