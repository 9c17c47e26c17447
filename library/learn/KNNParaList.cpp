/*
 * Turns the kNN settings into a configured vekKNNLD, making a creator from each nested factory
 * choice on the way.
 */
#include "learn/KNNParaList.h"

#include "learn/vekCreatorHolder.h"
#include "learn/vekKNNLD.h"
#include "transform/vekFeatDiscretize.h"

namespace FactoryParams {

// The discretization allows None and so starts unchosen; the metric does not, so it starts with
// the first concrete factory of its group.
KNNParaList::KNNParaList()
    : discretization("Initial discretization", "Disretization to apply before running the algorithm",
                     vekColumnDiscretizerGroup::instance(), nullptr, true),
      metric("metric", "Metric to use", vekMetric::Factory::instance(), nullptr, false) {}

Base* KNNParaList::getParam(int i) {
  if (i < 0) return nullptr;
  return i > 2 ? &k : pick(i, {&discretization, &metric, &ignoreMissing});
}

std::unique_ptr<vekMetric::Creator> KNNParaList::createMetricCreator() const {
  return creatorOfKind<vekMetric::Creator>(metric.createCreator());
}

std::unique_ptr<vekKNNLD> KNNParaList::createLearnedData() const {
  const std::unique_ptr<vekMetric::Creator> metricCreator = createMetricCreator();
  auto model = std::make_unique<vekKNNLD>(metricCreator.get(), k.getValue(), ignoreMissing.getValue());
  // For None, createCreator() returns null; the initial discretization is set only when a
  // discretizer creator comes out.
  if (auto discretizer = creatorOfKind<FeatDiscretizeUtils::Creator>(discretization.createCreator()))
    model->setInitialDiscretization(std::make_unique<TransformUtils::Creator>(std::move(discretizer)));
  return model;
}

}  // namespace FactoryParams
