/*
 * Checks the parameter list of the nearest-neighbour learner and the model made from it. The list
 * names its parameters by index with fixed texts, and createLearnedData builds a model from the
 * values they hold at that moment. Whether a discretizer was passed on is seen only after
 * learning, in the type of the feature in the model's training set.
 */
#include "learn/KNNParaList.h"

#include <gtest/gtest.h>

#include "learn/vekKNNLD.h"
#include "library/support/vekTestData.h"
#include "transform/vekFeatDiscretize.h"
#include "transform/vekFeatNormalize.h"

using namespace vekTest;

TEST(KNNParaList, ParametersInOrder) {
  FactoryParams::KNNParaList list;
  EXPECT_EQ(list.getCount(), 4);
  // The texts are compared letter for letter and by position, so a change to the wording or the
  // order in the list has to be made here too.
  const char* names[] = {"Initial discretization", "metric", "Ignore Missing", "k"};
  const char* descriptions[] = {"Disretization to apply before running the algorithm", "Metric to use",
                                "Ignore Missing", "k"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.getParam(i)->getName(), names[i]);
    EXPECT_EQ(list.getParam(i)->getDescription(), descriptions[i]);
  }
  // An index past the end gives the last parameter, k, and only a negative one gives null. A loop
  // over the parameters must therefore stop at getCount and not wait for null.
  EXPECT_EQ(list.getParam(9), &list.k);
  EXPECT_EQ(list.getParam(-1), nullptr);
  EXPECT_EQ(list.discretization.getChosen(), nullptr);
  EXPECT_TRUE(list.discretization.allowsNone());
  EXPECT_EQ(&list.discretization.getGroup(), &vekColumnDiscretizerGroup::instance());
  EXPECT_EQ(list.metric.getChosen(), &vekMetric::Factory::instance());
  EXPECT_FALSE(list.metric.allowsNone());
  EXPECT_EQ(list.k.getValue(), 1);
  EXPECT_EQ(list.k.getMin(), 1);
  EXPECT_EQ(list.k.getMax(), 50);
  EXPECT_FALSE(list.ignoreMissing.getValue());
}

TEST(KNNParaList, CreatesTheConfiguredModel) {
  FactoryParams::KNNParaList list;
  list.k.set(3);
  list.ignoreMissing.set(true);
  // The model takes its settings now. It is made before a discretizer is chosen, and the later
  // choice must not reach it.
  auto model = list.createLearnedData();
  EXPECT_EQ(model->getK(), 3);
  EXPECT_TRUE(model->isIgnoreMissing());

  // With a discretizer chosen the model discretizes its training set.
  list.discretization.select(vekColumnDiscretizerGroup::instance().firstConcrete());
  auto discretizing = list.createLearnedData();
  auto data = makeDataSet({continuous("x"), nominal("c", {"a", "b"})}, {{0, 0}, {1, 0}, {9, 1}, {10, 1}}, 1);
  discretizing->learn(*data);
  EXPECT_TRUE(discretizing->getTrainingSet().getFeatures().getFeature(0)->isNominal());
  // The same dataset was already learned by the discretizing model. That x is still continuous
  // here shows that the other model discretized a set of its own and left the caller's data alone.
  model->learn(*data);
  EXPECT_TRUE(model->getTrainingSet().getFeatures().getFeature(0)->isContinuous());
}

TEST(KNNParaList, CopiesAreIndependent) {
  FactoryParams::KNNParaList list;
  // The clone comes back as the base type, hence the cast. Its 7 must leave the source at the
  // default of 1.
  auto copy = list.clone();
  dynamic_cast<FactoryParams::KNNParaList&>(*copy).k.set(7);
  EXPECT_EQ(list.k.getValue(), 1);
}
