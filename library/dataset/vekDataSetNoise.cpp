// The dataset's noise operations: corrupting a nominal feature and adding noisy columns.
#include <algorithm>
#include <cmath>

#include "dataset/vekDataSet.h"
#include "dataset/vekRandom.h"
#include "dataset/vekWideRange.h"

double vekDataSet::injectNoise(vekFeatureAttr* feature, double a, double b) {
  const std::size_t n = items_.size();
  // Both counts round down: 10 examples with a = 0.4 and b = 0.5 give k = 4 values to corrupt, m =
  // 2 of them to missing.
  int k = static_cast<int>(static_cast<double>(n) * a);
  int m = static_cast<int>(k * b);
  const int codes = feature->getCodeCount();
  // With fewer than two codes there is no other code to switch to, so every chosen value becomes
  // missing.
  if (codes <= 1) m = k;
  const auto f = static_cast<std::size_t>(feature->getIndex());
  // Selection sampling: exactly k examples, each subset equally likely.
  int remaining = static_cast<int>(n);
  for (std::size_t i = 0; i < n && k > 0; ++i) {
    const int draw = randomBelow(remaining--);
    if (draw >= k) continue;
    --k;
    double& value = items_[i].sample[f];
    // A draw below k is uniform over the k still to choose, so it also decides which become
    // missing, and exactly m do.
    if (draw < m) {
      --m;
      value = getMissingValue();
    } else if (vekValue::isMissing(value)) {
      value = randomBelow(codes);
    } else {
      const int current = vekValue::toCode(value);
      // Drawing from one code fewer and stepping over the current one guarantees a change: of 4
      // codes with current 2, draws 0, 1, 2 give 0, 1, 3.
      const int other = randomBelow(codes - 1);
      value = other >= current ? other + 1 : other;
    }
  }
  featureValuesWritten(feature->getIndex());
  // The unrounded share, which can exceed the number of values chosen.
  return a * static_cast<double>(n);
}

vekFeatureAttr* vekDataSet::addNoisyContinuousColumn(const std::string& name, double weight, double low,
                                                     double high, double p) {
  vekFeatureAttr* feature = addFeature(name, vekFeatureAttr::Continuous, weight);
  if (p < 1 && !vekValue::isMissing(low) && !vekValue::isMissing(high) && low < high) {
    const UniformRandom uniform(0, 1, false);
    const double scale = (high - low) / (1 - p);
    const auto f = static_cast<std::size_t>(feature->getIndex());
    for (auto& item : items_) {
      const double u = uniform.next();
      // A share p of the rows keeps what addFeature put there.
      if (u < p) continue;
      const double share = (u - p) / (1 - p);
      // With p = 0.2 and range 10 to 18, scale is 10 and u = 0.6 gives 14. If the scale overflows
      // to infinity, the ends are weighed by share instead.
      item.sample[f] = std::isinf(scale) ? vekWeighedEnds(low, high, share) : low + (u - p) * scale;
    }
  }
  return feature;
}

vekFeatureAttr* vekDataSet::addNoisyNominalColumn(const std::string& name, double weight,
                                                  std::unique_ptr<vekCodeList> codes, double p) {
  vekFeatureAttr* feature = addFeature(name, vekFeatureAttr::Nominal, weight, std::move(codes));
  const int count = feature->getCodeCount();
  if (p < 1 && count > 0) {
    const UniformRandom uniform(0, 1, false);
    const double scale = count / (1 - p);
    const auto f = static_cast<std::size_t>(feature->getIndex());
    for (auto& item : items_) {
      const double u = uniform.next();
      // The clamp keeps a product rounded up to count within the codes.
      if (u >= p) item.sample[f] = std::clamp(static_cast<int>((u - p) * scale), 0, count - 1);
    }
  }
  return feature;
}
