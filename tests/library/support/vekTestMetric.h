#pragma once
// Distances and metrics for the library's tests.
#include <memory>

#include "distance/vekContinuousDistance.h"
#include "distance/vekMVDMDistance.h"
#include "distance/vekMetric.h"
#include "distance/vekOverlayDistance.h"

namespace vekTest {

// "Euclidian, Pesimistic" (or the given continuous distance) for continuous features and
// overlay (pessimistic) or MVDM for nominal ones.
inline std::unique_ptr<vekMetric::Creator> metricCreator(
    double power = 2.0, bool mvdm = false, bool ignoreMissing = false, bool normalize = false,
    const DistanceUtils::ContFactory& continuous = DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance()) {
  std::unique_ptr<vekDistance::Creator> discrete;
  if (mvdm)
    discrete = std::make_unique<MVDMUiliities::Creator>(1.0);
  else
    discrete = std::make_unique<DistanceUtils::OverlayCreator>(
        DistanceUtils::OverlayFactoryOf<vekOverlayDistance1>::instance());
  return std::make_unique<vekMetric::Creator>(
      std::make_unique<DistanceUtils::ContCreator>(continuous, normalize), std::move(discrete), power, ignoreMissing);
}

inline std::unique_ptr<vekMetric> trainedMetric(vekDataSet& data, double power = 2.0, bool mvdm = false,
                                                bool ignoreMissing = false) {
  auto metric = metricCreator(power, mvdm, ignoreMissing)->createMetric();
  metric->train(data);
  return metric;
}

}  // namespace vekTest
