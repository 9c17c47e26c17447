/*
 * Builds a Naive Bayes model from its single setting, wrapping the chosen discretizer in a
 * transform creator for the model.
 */
#include "learn/NaiveBayesParaList.h"

#include "learn/vekCreatorHolder.h"
#include "learn/vekNBLearnedData.h"
#include "transform/vekFeatDiscretize.h"

namespace FactoryParams {

// A null initial choice with None allowed leaves the parameter empty, so by default the model is
// made without a discretizer.
NaiveBayesParaList::NaiveBayesParaList()
    : discretization("Initial discretization", "Disretization to apply before running the algorithm",
                     vekColumnDiscretizerGroup::instance(), nullptr, true) {}

std::unique_ptr<vekNBLearnedData> NaiveBayesParaList::createLearnedData() const {
  auto discretizer = creatorOfKind<FeatDiscretizeUtils::Creator>(discretization.createCreator());
  if (!discretizer) return std::make_unique<vekNBLearnedData>();
  const TransformUtils::Creator transform(std::move(discretizer));
  return std::make_unique<vekNBLearnedData>(&transform);
}

}  // namespace FactoryParams
