#pragma once
#include "transform/FDiscrUtils.h"
#include "transform/vekRangeState.h"

class vekFeatDiscretizeEL;

namespace FeatDiscretizeELUtils {
inline constexpr char longName[] = "Equal Width Binning";
inline constexpr char shortName[] = "OCTDL";
using Creator = FDiscrUtils::Creator<vekFeatDiscretizeEL>;
}  // namespace FeatDiscretizeELUtils

// Equal-width binning: the trained range [min, max] is cut into n intervals of equal width.
// Values at or below min fall into the first interval, values at or above max into the last.
class vekFeatDiscretizeEL : public vekFeatDiscretize {
 public:
  using Creator = FeatDiscretizeELUtils::Creator;

  explicit vekFeatDiscretizeEL(const Creator& creator, vekFeatureIndex key = -1);

  void train(vekDataSet& data, vekFeatureIndex key) override;
  double transformValue(double value) const override;
  std::unique_ptr<vekFeatTransform> clone() const override;
  const vekFeatTransform::Factory& getFactory() const override;
  const Creator& getCreator() const override { return creator_; }
  std::pair<double, double> intervalBounds(int index) const override;
  int intervalCount() const override { return getNumberOfIntervals(); }

  const vekRangeState& getRange() const { return range_; }
  static const vekFeatTransform::Factory& kindFactory();
  // The trained state after the key: the range record.
  void readRecord(std::istream& in) { range_.read(in); }
  void writeRecord(std::ostream& out) const { range_.write(out); }

 protected:
  double inverseValue(double value) const override;
  std::vector<double> codeBounds() const override;
  std::string intervalText(int index, const std::vector<std::string>& bounds) const override;

 private:
  vekRangeState range_;
  Creator creator_;
};

namespace FeatDiscretizeELUtils {
using Factory = FDiscrUtils::Factory<vekFeatDiscretizeEL, longName, shortName>;
}  // namespace FeatDiscretizeELUtils
