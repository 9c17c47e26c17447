/*
 * Builds the five SNMC parameters and turns the chosen values into learned data. createLearnedData
 * makes a plain vekSNMCLD and passes it to configureLearnedData; the variants' lists call that
 * same method on their own type, so the shared settings are applied in one place.
 */
#include "learn/snmc/SNMCParaList.h"

#include "distance/vekMetric.h"
#include "learn/snmc/vekSNMCLD.h"
#include "learn/vekCreatorHolder.h"
#include "transform/vekDSNoiseDetector.h"
#include "transform/vekFeatDiscretize.h"

namespace FactoryParams {

SNMCParaList::SNMCParaList(bool allowNoDiscretization)
    : noiseReducer("Noise reducer", "Noise Reducer", vekDSNoiseDetector::Factory::instance(), nullptr, true),
      discretization("Initial discretization", "Disretization to apply before running the algorithm",
                     vekColumnDiscretizerGroup::instance(), nullptr, allowNoDiscretization),
      metric("metric", "Metric to use", vekMetric::Factory::instance(), &vekMetric::Factory::instance(), false) {}

std::unique_ptr<vekSNMCLD> SNMCParaList::createLearnedData() const {
  auto learned = std::make_unique<vekSNMCLD>();
  configureLearnedData(*learned);
  return learned;
}

void SNMCParaList::configureLearnedData(vekSNMCLD& learned) const {
  if (auto creator = creatorOfKind<vekMetric::Creator>(metric.createCreator()))
    learned.adoptMetricCreator(std::move(creator));
  // Passed on even when null, unlike the metric above and the transform below, which are adopted
  // only when a creator came back.
  learned.adoptNoiseCreator(creatorOfKind<vekDSModifier::Creator>(noiseReducer.createCreator()));
  if (auto column = creatorOfKind<FeatDiscretizeUtils::Creator>(discretization.createCreator()))
    learned.adoptTransformCreator(std::make_unique<TransformUtils::Creator>(std::move(column)));
  learned.setKMeansIterations(kMeansIterations.getValue());
  learned.setNoiseBeforeDiscretization(noiseBefore.getValue());
}

}  // namespace FactoryParams
