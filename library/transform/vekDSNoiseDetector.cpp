#include "transform/vekDSNoiseDetector.h"

// The kept examples are collected in a fresh dataset; only once the detection has
// succeeded does the dataset trade its examples for them, so a failure loses nothing.
template <class Detection>
void vekDSNoiseDetector::keepDetected(vekDataSet& data, Detection detection) {
  vekDataSet kept;
  data.copyStructure(&kept);
  detection(kept);
  data.clearItems();
  data.appendItems(kept);
}

void vekDSNoiseDetector::apply(vekDataSet& data, bool train) {
  keepDetected(data, [&](vekDataSet& kept) { trainAndDetect(data, &kept, nullptr, train); });
}

void vekDSNoiseDetector::modify(vekDataSet& data) {
  keepDetected(data, [&](vekDataSet& kept) { detect(data, &kept, nullptr); });
}

const FactoryBase& vekDSNoiseDetector::getFactory() const { return Factory::instance(); }

vekDSNoiseDetector::Factory::Factory()
    : FactoryBase(&vekDSModifier::Factory::instance(), "Noise Detector", "OMO") {}
