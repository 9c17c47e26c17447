/*
 * The behaviour a kind of transform inherits unless it overrides it: examples and columns are
 * rewritten in place through the kind's own transformValue, and examples are restored through its
 * inverseValue. A stored state begins with the key, which the kind factories read and write before
 * their own record.
 */
#include "transform/vekFeatTransform.h"

#include "factory/vekFactoryRegistry.h"
#include "transform/vekTransformRecords.h"

void vekFeatTransform::transformExample(vekSample& sample, vekFeatureIndex key) const {
  double& value = sample[static_cast<std::size_t>(key)];
  value = transformValue(value);
}

int vekFeatTransform::transformColumn(vekDataSet& data, vekFeatureIndex key) {
  mapColumn(data, key);
  return 0;
}

void vekFeatTransform::inverseExample(vekSample& sample, vekFeatureIndex key) const {
  double& value = sample[static_cast<std::size_t>(key)];
  value = inverseValue(value);
}

void vekFeatTransform::mapColumn(vekDataSet& data, vekFeatureIndex key) const {
  for (auto& item : data.items()) transformExample(item.sample, key);
  // The loop writes straight into the samples, so the dataset is told once, after the last value
  // is in place.
  data.valuesChanged();
}

std::unique_ptr<vekFeatTransform> vekFeatTransform::Creator::createTrained(vekFeatureIndex key,
                                                                           vekDataSet& data) const {
  auto transform = create();
  transform->train(data, key);
  return transform;
}

void vekFeatTransform::Factory::readState(std::istream& in, vekFeatTransform& transform) const {
  transform.setKey(readTransformKey(in));
}

void vekFeatTransform::Factory::writeState(std::ostream& out, const vekFeatTransform& transform) const {
  writeTransformKey(out, transform.getKey());
}

vekColumnTransformGroup::vekColumnTransformGroup()
    : Factory(&ObjectFactory::instance(), "Column Transformation", "OCT") {}
