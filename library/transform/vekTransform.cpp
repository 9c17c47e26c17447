/*
 * Trains one transform per suitable column, then applies them in list order to a whole dataset, to
 * a copy of one example or to a single value.
 */
#include "transform/vekTransform.h"

vekTransform::vekTransform(const vekTransform& other) : vekDSModifier(other), creator_(other.creator_) {
  // The list owns its transforms, so a copy needs clones of its own.
  for (const auto& transform : other.transforms_) transforms_.push_back(transform->clone());
}

void vekTransform::train(vekDataSet& data) {
  // Training again replaces the earlier transforms instead of adding to them.
  reset();
  const vekFeatTransform::Creator& column = creator_.getColumnCreator();
  const vekFeatureAttrSet& features = data.getFeatures();
  for (vekFeatureIndex i = 0; i < features.getFeatureCount(); ++i)
    if (column.canApply(*features.getFeature(i))) transforms_.push_back(column.createTrained(i, data));
}

void vekTransform::modify(vekDataSet& data) {
  for (const auto& transform : transforms_) transform->transformColumn(data, transform->getKey());
}

vekSample vekTransform::transformedCopy(const vekSample& example) const {
  vekSample copy;
  copyAndTransform(example, copy);
  return copy;
}

void vekTransform::copyAndTransform(const vekSample& example, vekSample& target) const {
  target = vekSample::deepCopy(example);
  for (const auto& transform : transforms_) transform->transformExample(target, transform->getKey());
}

double vekTransform::transformValue(vekFeatureIndex feature, double value) const {
  for (const auto& transform : transforms_)
    if (transform->getKey() == feature) return transform->transformValue(value);
  return value;
}
