#include "transform/vekFeatDiscretize.h"

#include <map>
#include <memory>

namespace {
constexpr int usualDigits = 6;
constexpr int roundTripDigits = 17;
}  // namespace

int vekFeatDiscretize::transformColumn(vekDataSet& data, vekFeatureIndex key) {
  mapColumn(data, key);
  // An untrained transform has no feature of its own to retype.
  if (getKey() >= 0 && getKey() < data.getFeatureCount()) {
    vekFeatureAttr* feature = data.getFeatures().getFeature(getKey());
    feature->setType(vekFeatureAttr::Nominal);
    auto codes = std::make_unique<vekCodeList>();
    for (const auto& text : codeTexts()) codes->push_back(text);
    feature->setCodes(std::move(codes));
  }
  return columnResult();
}

std::vector<std::string> vekFeatDiscretize::codeTexts() const {
  const int count = intervalCount();
  std::vector<int> digits(static_cast<std::size_t>(count), usualDigits);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(intervalText(i, usualDigits));
  for (bool widened = true; widened;) {
    std::map<std::string, std::vector<int>> holders;
    for (int i = 0; i < count; ++i) holders[texts[static_cast<std::size_t>(i)]].push_back(i);
    widened = false;
    for (const auto& [text, indices] : holders) {
      if (indices.size() < 2) continue;
      for (int i : indices) {
        int& d = digits[static_cast<std::size_t>(i)];
        if (d == roundTripDigits) continue;
        texts[static_cast<std::size_t>(i)] = intervalText(i, ++d);
        widened = true;
      }
    }
  }
  return texts;
}

vekColumnDiscretizerGroup::vekColumnDiscretizerGroup()
    : FeatDiscretizeUtils::Factory(&vekColumnTransformGroup::instance(), "Column Discretizer", "OCTD") {}
