// Optional seeding of the rules with the prototypes of an SNMC model.
#include <exception>

#include "dataset/vekDataSet.h"
#include "distance/vekContinuousDistance.h"
#include "distance/vekMVDMDistance.h"
#include "distance/vekMetric.h"
#include "learn/rise/vekRISELD.h"
#include "learn/snmc/vekSNMC.h"
#include "learn/snmc/vekSNMCLD.h"
#include "vekLibraryHooks.h"

// A failed SNMC run is shown and leaves the seed set empty; learning goes on without it.
void vekRISELD::seedWithSNMC() {
  prototypeSet_ = std::make_unique<vekDataSet>();
  const DistanceUtils::ContCreator continuous(DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(), true);
  const MVDMUiliities::Creator discrete(2.0);
  const vekMetric::Creator metric(continuous, discrete, 2.0, false);
  vekSNMCLD snmc;
  snmc.setMetricCreator(&metric);
  snmc.setKMeansIterations(5);
  vekWaitCursor wait;
  try {
    vekSNMC().train(snmc, *trainingSet_);
  } catch (const std::exception& failure) {
    vekLibraryHooks::current().showMessage(failure.what());
    return;
  }
  snmc.prototypesToDataSet(*prototypeSet_);
  prototypeSet_->makeItemsUnique();
}
