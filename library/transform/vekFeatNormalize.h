#pragma once
#include "transform/FNormUtils.h"
#include "transform/vekRangeState.h"

class vekFeatNormalize;

namespace FeatNormalizeUtils {
inline constexpr char longName[] = "Simple Normalization";
using Creator = FNormUtils::Creator<vekFeatNormalize>;
}  // namespace FeatNormalizeUtils

// The range normalizer: maps the trained range [min, max] onto [0, 1]; values below or
// above the range give 0 or 1. The feature stays continuous.
class vekFeatNormalize : public vekFeatTransform {
 public:
  using Creator = FeatNormalizeUtils::Creator;

  explicit vekFeatNormalize(const Creator& creator = Creator(), vekFeatureIndex key = -1)
      : vekFeatTransform(key), creator_(creator) {}

  void train(vekDataSet& data, vekFeatureIndex key) override;
  double transformValue(double value) const override;
  std::unique_ptr<vekFeatTransform> clone() const override { return std::make_unique<vekFeatNormalize>(*this); }
  const vekFeatTransform::Factory& getFactory() const override { return kindFactory(); }
  const Creator& getCreator() const override { return creator_; }

  const vekRangeState& getRange() const { return range_; }
  static const vekFeatTransform::Factory& kindFactory();
  // The trained state after the key: the range record.
  void readRecord(std::istream& in) { range_.read(in); }
  void writeRecord(std::ostream& out) const { range_.write(out); }

 protected:
  double inverseValue(double value) const override;

 private:
  vekRangeState range_;
  Creator creator_;
};

namespace FeatNormalizeUtils {
using Factory = FNormUtils::Factory<vekFeatNormalize, longName>;
}  // namespace FeatNormalizeUtils
