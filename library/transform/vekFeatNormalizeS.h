#pragma once
#include "transform/FNormUtils.h"

class vekFeatNormalizeS;

namespace FeatNormalizeSUtils {
inline constexpr char longName[] = "Statistical Normalization";
using Creator = FNormUtils::Creator<vekFeatNormalizeS>;
}  // namespace FeatNormalizeSUtils

// The z-score normalizer: (x - mean) / standard deviation, with the population deviation of
// the trained column; a column without spread maps every value to 0. The feature stays
// continuous.
class vekFeatNormalizeS : public vekFeatTransform {
 public:
  using Creator = FeatNormalizeSUtils::Creator;

  explicit vekFeatNormalizeS(const Creator& creator = Creator(), vekFeatureIndex key = -1)
      : vekFeatTransform(key), creator_(creator) {}

  void train(vekDataSet& data, vekFeatureIndex key) override;
  double transformValue(double value) const override;
  std::unique_ptr<vekFeatTransform> clone() const override { return std::make_unique<vekFeatNormalizeS>(*this); }
  const vekFeatTransform::Factory& getFactory() const override { return kindFactory(); }
  const Creator& getCreator() const override { return creator_; }

  double getMean() const { return mean_; }
  double getDeviation() const { return deviation_; }
  static const vekFeatTransform::Factory& kindFactory();
  // The trained state after the key: mean, blank, deviation, line end.
  void readRecord(std::istream& in);
  void writeRecord(std::ostream& out) const;

 protected:
  double inverseValue(double value) const override;

 private:
  double mean_ = 0.0;
  double deviation_ = 1.0;
  Creator creator_;
};

namespace FeatNormalizeSUtils {
using Factory = FNormUtils::Factory<vekFeatNormalizeS, longName>;
}  // namespace FeatNormalizeSUtils
