#pragma once
#include <map>
#include <vector>

#include "transform/FDiscrUtils.h"

class vekFeatDiscretizeES;

namespace FeatDiscretizeESUtils {
inline constexpr char longName[] = "Equal Frequency Binning";
inline constexpr char shortName[] = "OCTDS";
using Creator = FDiscrUtils::Creator<vekFeatDiscretizeES>;
}  // namespace FeatDiscretizeESUtils

// Equal-frequency binning: cut points between distinct values so that each of the n
// intervals holds about the same number of examples. Interval i holds the values up to
// cut point i; the last interval holds the values above every cut point.
class vekFeatDiscretizeES : public vekFeatDiscretize {
 public:
  using Creator = FeatDiscretizeESUtils::Creator;

  explicit vekFeatDiscretizeES(const Creator& creator, vekFeatureIndex key = -1);

  void reset() override { cutPoints_.clear(); }
  // Appends the new cut points to those already held.
  void train(vekDataSet& data, vekFeatureIndex key) override;
  double transformValue(double value) const override;
  std::unique_ptr<vekFeatTransform> clone() const override;
  const vekFeatTransform::Factory& getFactory() const override { return kindFactory(); }
  const Creator& getCreator() const override { return creator_; }
  std::pair<double, double> intervalBounds(int index) const override;
  int intervalCount() const override { return static_cast<int>(cutPoints_.size()) + 1; }

  const std::vector<double>& getCutPoints() const { return cutPoints_; }
  double getMin() const { return min_; }
  double getMax() const { return max_; }
  static const vekFeatTransform::Factory& kindFactory();
  // The trained state after the key: min and max as values, a line end, the cut vector.
  void readRecord(std::istream& in);
  void writeRecord(std::ostream& out) const;

 protected:
  double inverseValue(double value) const override;
  std::vector<double> codeBounds() const override { return cutPoints_; }
  std::string intervalText(int index, const std::vector<std::string>& bounds) const override;
  int columnResult() const override { return static_cast<int>(cutPoints_.size()); }

 private:
  using ValueCounts = std::map<double, int>;
  // Takes values from the front of [next, end) into one interval of about target examples;
  // gives its cut point and adds the examples taken.
  static double fillInterval(ValueCounts::const_iterator& next, ValueCounts::const_iterator end, int target,
                             double largest, int& taken);

  double min_ = getMissingValue();
  double max_ = getMissingValue();
  std::vector<double> cutPoints_;
  Creator creator_;
};

namespace FeatDiscretizeESUtils {
using Factory = FDiscrUtils::Factory<vekFeatDiscretizeES, longName, shortName>;
}  // namespace FeatDiscretizeESUtils
