/*
 * Refills a dataset through a detection step: the items are cloned, the dataset is emptied, and
 * the detection gets the clone along with the emptied dataset.
 */
#include "modifier/vekDSNoiseDetector.h"

template <class Detection>
void vekDSNoiseDetector::keepDetected(vekDataSet& data, Detection detection) {
  // Cloning must precede clearing, and the clone lives until the detection returns or throws.
  std::unique_ptr<vekDataSet> copy(data.clone());
  data.clearItems();
  detection(*copy);
}

void vekDSNoiseDetector::apply(vekDataSet& data, bool train) {
  keepDetected(data, [&](vekDataSet& copy) { trainAndDetect(copy, &data, nullptr, train); });
}

void vekDSNoiseDetector::modify(vekDataSet& data) {
  keepDetected(data, [&](vekDataSet& copy) { detect(copy, &data, nullptr); });
}

const FactoryBase& vekDSNoiseDetector::getFactory() const { return Factory::instance(); }

vekDSNoiseDetector::Factory::Factory()
    : FactoryBase(&vekDSModifier::Factory::instance(), "Noise Detector", "OMO") {}
