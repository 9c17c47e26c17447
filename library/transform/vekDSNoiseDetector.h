#pragma once
#include "transform/vekDSModifier.h"

// Base of the noise detectors: they split a dataset's examples into the kept ones and the
// noisy ones. Applied to a dataset as a whole they leave it with the kept examples only, in
// their former order (and named "unknown", as every dataset whose examples were cleared).
class vekDSNoiseDetector : public vekDSModifier {
 public:
  class Factory;

  void apply(vekDataSet& data, bool train) override;
  void modify(vekDataSet& data) override;
  // Trains on the source when asked, then detects.
  virtual void trainAndDetect(vekDataSet& source, vekDataSet* kept, vekDataSet* removed, bool train) = 0;
  // Adds every example of the source to kept or to removed (either may be null).
  virtual void detect(vekDataSet& source, vekDataSet* kept, vekDataSet* removed) = 0;
  const FactoryBase& getFactory() const override;

 private:
  // Runs a detection on the dataset and leaves it with the kept examples.
  template <class Detection>
  static void keepDetected(vekDataSet& data, Detection detection);
};

// The "Noise Detector" group "OMO" below "OM".
class vekDSNoiseDetector::Factory : public FactoryBase {
 public:
  static Factory& instance() { return singletonFactory<Factory>(); }
  Factory();
};
