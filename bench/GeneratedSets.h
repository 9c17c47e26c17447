#pragma once
// Data and metrics shared by the learning benchmarks.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dataset/vekDataSet.h"
#include "dataset/vekRandom.h"
#include "distance/vekContinuousDistance.h"
#include "distance/vekMetric.h"
#include "distance/vekOverlayDistance.h"
#include "runtime/CrtRandom.h"

namespace bench {

// rows x features continuous values with a nominal class of `classes` labels (none for 0):
// each class is spread over centresPerClass random centres in 0..10, its examples within 4
// of them.
inline std::unique_ptr<vekDataSet> clusteredSet(int rows, int features, int classes, int centresPerClass,
                                                unsigned seed) {
  crt::srand(seed);
  auto data = std::make_unique<vekDataSet>();
  for (int f = 0; f < features; ++f) data->addFeature("f" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
  if (classes > 0) {
    auto codes = std::make_unique<vekCodeList>();
    for (int c = 0; c < classes; ++c) codes->push_back("c" + std::to_string(c));
    data->addFeature("class", vekFeatureAttr::Nominal, 1.0, std::move(codes));
    data->setClassIndex(features);
  }
  const int centreCount = centresPerClass * std::max(classes, 1);
  std::vector<std::vector<double>> centres(static_cast<std::size_t>(centreCount),
                                           std::vector<double>(static_cast<std::size_t>(features)));
  for (auto& centre : centres)
    for (double& v : centre) v = randomReal(10.0);
  data->reserveItems(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    const int centre = randomBelow(centreCount);
    vekSample sample(static_cast<std::size_t>(features + (classes > 0 ? 1 : 0)));
    for (int f = 0; f < features; ++f)
      sample[static_cast<std::size_t>(f)] = centres[static_cast<std::size_t>(centre)][static_cast<std::size_t>(f)] +
                                            randomReal(8.0) - 4.0;
    if (classes > 0) sample[static_cast<std::size_t>(features)] = centre % classes;
    data->addItem(sample, 1.0);
  }
  return data;
}

// The Euclidean metric: plain (or range-normalized) differences of continuous values,
// overlay for nominal ones.
inline std::unique_ptr<vekMetric::Creator> euclideanMetric(bool normalize = false) {
  return std::make_unique<vekMetric::Creator>(
      std::make_unique<DistanceUtils::ContCreator>(DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(),
                                                   normalize),
      std::make_unique<DistanceUtils::OverlayCreator>(DistanceUtils::OverlayFactoryOf<vekOverlayDistance1>::instance()),
      2.0, false);
}

}  // namespace bench
