// Optional seeding of the rules with the prototypes of an SNMC model.
#include <exception>

#include "dataset/vekDataSet.h"
#include "learn/rise/vekRISELD.h"
#include "vekLibraryHooks.h"

void vekRISELD::seedWithSNMC() {
  prototypeSet_ = std::make_unique<vekDataSet>();
  trainingSet_->copyStructure(prototypeSet_.get());
  vekWaitCursor wait;
  vekLibraryHooks::current().showMessage("SNMC is not available");
}
