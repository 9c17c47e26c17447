/*
 * Clusters a dataset with k-means and writes the result back as its class. train() builds the
 * metric and the clustering, and modify() then reads that clustering to label the examples of the
 * dataset it is given. The nested factory and creator carry the metric choice and k from a
 * parameter list to the transform.
 */
#include "learn/modifiers/vekKMeansTransform.h"

#include <string>

#include "learn/vekWorkTeam.h"

namespace FactoryParams {

// The group node itself is passed as the initial choice, so the parameter does not search for the
// first concrete metric.
KMeansList::KMeansList()
    : metric("Metric", "Metric type", vekMetric::Factory::instance(), &vekMetric::Factory::instance(), false) {}

}  // namespace FactoryParams

vekKMeansTransform::vekKMeansTransform(const vekMetric::Creator* metric, int k) : metric_(metric), k_(k) {}

void vekKMeansTransform::train(vekDataSet& data) {
  // Dropping the old clustering first means that a call without a metric creator leaves none
  // behind, and modify() then does nothing.
  reset();
  if (!metric_.getCreator()) return;
  const vekMetric& metric = *metric_.createAndTrain(data);
  clustering_ = std::make_unique<vekKMeansUtility>(metric);
  vekWorkTeam team(vekWorkTeam::suitedSize(data.getItemCount()));
  clustering_->setWorkTeam(&team);
  clustering_->run(data.items().begin(), data.items().end(), k_);
  // The team is local while the clustering outlives this call, so the pointer is taken back before
  // the team is destroyed.
  clustering_->setWorkTeam(nullptr);
}

void vekKMeansTransform::modify(vekDataSet& data) {
  if (!clustering_ || clustering_->getClusters().empty()) return;
  vekFeatureAttr* feature = data.addFeature("Cluster", vekFeatureAttr::Nominal, 1.0);
  feature->setCodes(std::make_unique<vekCodeList>());
  std::vector<double> codes;
  // The codes are stored in cluster order so that nearestCentre() can index them: an example
  // nearest to centre 2 gets codes[2], the code of "cluster2".
  for (std::size_t i = 0; i < clustering_->getClusters().size(); ++i)
    codes.push_back(feature->parseValue("cluster" + std::to_string(i)));
  for (auto& item : data.items()) featureSlot(item, feature->getIndex()) = codes[clustering_->nearestCentre(item)];
  data.setClassIndex(feature->getIndex());
}

std::unique_ptr<vekDSModifier> vekKMeansTransform::clone() const {
  return std::make_unique<vekKMeansTransform>(metric_.getCreator(), k_);
}

const FactoryBase& vekKMeansTransform::getFactory() const { return Factory::instance(); }

const FactoryBase& vekKMeansTransform::Creator::getFactory() const { return Factory::instance(); }

std::unique_ptr<vekKMeansTransform> vekKMeansTransform::Creator::createTransform() const {
  return std::make_unique<vekKMeansTransform>(metric_.get(), k_);
}

vekKMeansTransform::Factory::Factory()
    : FactoryBase(&vekDSModifier::Factory::instance(), "KMeans clusterizator", "OMK") {}

std::unique_ptr<FactoryParams::List> vekKMeansTransform::Factory::createParams(const FactoryParams::List& list) const {
  // Unlike in createCreator(), a list of another type is no error here: it gives the default list,
  // with k at 10.
  return copyOrDefault<FactoryParams::KMeansList>(list);
}

std::unique_ptr<FactoryParams::List> vekKMeansTransform::Factory::createDefaultParams() const {
  return std::make_unique<FactoryParams::KMeansList>();
}

std::unique_ptr<CreatorBase> vekKMeansTransform::Factory::createCreator(const FactoryParams::List& list) const {
  const auto& params = FactoryParams::listAs<FactoryParams::KMeansList>(list);
  return std::make_unique<Creator>(creatorOfKind<vekMetric::Creator>(params.metric.createCreator()),
                                   params.k.getValue());
}
