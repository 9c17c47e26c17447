/*
 * Checks the transform that clusters the examples and adds the cluster of each as a new nominal
 * feature. train builds the clustering, modify adds the column from it, and apply with true does
 * both in one call. Without a clustering, modify leaves the data as it is. The start of the
 * clustering depends on the crt generator, so tests whose outcome could vary with it set a seed.
 * The last test follows the settings from the parameter list through the creator to the transform.
 */
#include "learn/modifiers/vekKMeansTransform.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "library/support/vekTestData.h"
#include "library/support/vekTestMetric.h"
#include "runtime/CrtRandom.h"

using namespace vekTest;

namespace {

// Lists the codes in index order, so that position i is the text for the value i in the column. It
// needs a nominal feature, as it uses the code table without a null check.
std::vector<std::string> codesOf(const vekFeatureAttr& feature) { return feature.getCodes()->texts(); }

}  // namespace

TEST(vekKMeansTransform, MoreClustersThanExamplesGivesOneCodeEach) {
  auto data = makeDataSet({continuous("x")}, {{1}, {2}, {3}, {4}, {5}});
  // Ten clusters are asked for and only five examples exist, so the number of clusters drops to
  // five and each example forms its own. The column then reads 0 to 4 in dataset order, and no
  // seed is needed.
  vekKMeansTransform transform(metricCreator().get(), 10);
  transform.apply(*data, true);
  ASSERT_EQ(data->getFeatureCount(), 2);
  const vekFeatureAttr& cluster = *data->getFeatures().getFeature(1);
  EXPECT_EQ(cluster.getName(), "Cluster");
  EXPECT_TRUE(cluster.isNominal());
  EXPECT_EQ(cluster.getWeight(), 1.0);
  EXPECT_EQ(codesOf(cluster), (std::vector<std::string>{"cluster0", "cluster1", "cluster2", "cluster3", "cluster4"}));
  EXPECT_EQ(data->getClassIndex(), 1);
  EXPECT_EQ(column(*data, 1), (std::vector<double>{0, 1, 2, 3, 4}));
}

TEST(vekKMeansTransform, AnEmptyClusterStillGetsItsCode) {
  crt::srand(1);
  auto data = makeDataSet({continuous("x")}, {{3}, {3}, {8}});
  vekKMeansTransform transform(metricCreator().get(), 2);
  transform.apply(*data, true);
  // All three examples end up in cluster0, yet cluster1 is listed too. The codes follow the number
  // of clusters and not the values in use, so a value can be missing from the column.
  EXPECT_EQ(codesOf(*data->getFeatures().getFeature(1)), (std::vector<std::string>{"cluster0", "cluster1"}));
  // The example halfway between the two equal centres goes to the first.
  EXPECT_EQ(column(*data, 1), (std::vector<double>{0, 0, 0}));
}

TEST(vekKMeansTransform, SeparatedGroupsGetTheirOwnCodes) {
  crt::srand(2);
  auto data = makeDataSet({continuous("x")}, {{0}, {50}, {1}, {51}, {2}, {52}, {3}});
  vekKMeansTransform transform(metricCreator().get(), 2);
  transform.train(*data);
  transform.modify(*data);
  const auto codes = column(*data, 1);
  // Which group becomes cluster 0 depends on the start of the clustering, so the codes are
  // compared with each other and not with fixed numbers. Even positions hold the values 0 to 3,
  // odd ones 50 to 52.
  EXPECT_EQ(codes[0], codes[2]);
  EXPECT_EQ(codes[0], codes[6]);
  EXPECT_EQ(codes[1], codes[3]);
  EXPECT_NE(codes[0], codes[1]);
}

// Covers the two ways to have no clustering: training on an empty set and calling modify without
// train. In both cases the call returns normally and the feature count stays at 1, so a caller
// cannot assume that the new column exists.
TEST(vekKMeansTransform, NothingToClusterAddsNoFeature) {
  auto empty = makeDataSet({continuous("x")}, {});
  vekKMeansTransform transform(metricCreator().get(), 3);
  transform.apply(*empty, true);
  EXPECT_EQ(empty->getFeatureCount(), 1);
  EXPECT_FALSE(empty->isCalibrated());

  auto data = makeDataSet({continuous("x")}, {{1}});
  vekKMeansTransform untrained(metricCreator().get(), 3);
  untrained.modify(*data);
  EXPECT_EQ(data->getFeatureCount(), 1);
}

TEST(vekKMeansTransform, CloneIsUntrainedWithTheSameSettings) {
  auto data = makeDataSet({continuous("x")}, {{1}, {2}});
  vekKMeansTransform transform(metricCreator().get(), 4);
  transform.train(*data);
  auto copy = transform.clone();
  auto& typed = dynamic_cast<vekKMeansTransform&>(*copy);
  EXPECT_EQ(typed.getK(), 4);
  // The clone takes over k and a metric creator of its own, but not the clustering, so it must be
  // trained before modify has any effect.
  EXPECT_EQ(typed.getClustering(), nullptr);
  ASSERT_NE(typed.getMetricCreator(), nullptr);
  EXPECT_NE(typed.getMetricCreator(), transform.getMetricCreator());
  transform.reset();
  EXPECT_EQ(transform.getClustering(), nullptr);
}

TEST(vekKMeansTransform, FactoryListAndCreator) {
  const auto& factory = vekKMeansTransform::Factory::instance();
  EXPECT_EQ(factory.getLongName(), "KMeans clusterizator");
  EXPECT_EQ(factory.getShortName(), "OMK");
  EXPECT_EQ(factory.getParent(), &vekDSModifier::Factory::instance());
  // This expects the transform to be the last modifier registered. Another one registered after it
  // would make the check fail.
  EXPECT_EQ(vekDSModifier::Factory::instance().getChildren().back(), &factory);
  EXPECT_FALSE(factory.isAbstract());

  auto params = factory.createDefaultParams();
  auto& list = dynamic_cast<FactoryParams::KMeansList&>(*params);
  EXPECT_EQ(list.getCount(), 2);
  EXPECT_EQ(list.getParam(0)->getName(), "Metric");
  EXPECT_EQ(list.getParam(0)->getDescription(), "Metric type");
  EXPECT_EQ(list.getParam(1)->getName(), "k");
  // As in other lists, an index past the end gives the last parameter, here k.
  EXPECT_EQ(list.getParam(7), list.getParam(1));
  EXPECT_EQ(list.k.getValue(), 10);
  EXPECT_EQ(list.k.getMin(), 2);
  EXPECT_EQ(list.k.getMax(), 32767);
  EXPECT_EQ(list.metric.getChosen(), &vekMetric::Factory::instance());
  EXPECT_FALSE(list.metric.allowsNone());

  // The 3 is set before the creator is made, because the creator reads the list at that point. It
  // differs from the default of 10, so finding it in the creator and the transform shows that it
  // was passed on.
  list.k.set(3);
  auto creator = creatorAs<vekKMeansTransform::Creator>(factory.createCreator(list));
  EXPECT_EQ(creator->getK(), 3);
  EXPECT_NE(creator->getMetricCreator(), nullptr);
  EXPECT_EQ(&creator->getFactory(), &factory);
  EXPECT_EQ(creator->createTransform()->getK(), 3);
  // The transform made here is gone at the end of the statement. The comparison still holds
  // because getFactory refers to the singleton and not to a part of the transform.
  EXPECT_EQ(&creator->create()->getFactory(), &factory);

  // A list of another type is handled in two ways: createCreator throws, as it would have no
  // settings to use, while createParams falls back to a list of the right type.
  FactoryParams::List other;
  EXPECT_THROW(factory.createCreator(other), std::invalid_argument);
  EXPECT_NE(dynamic_cast<FactoryParams::KMeansList*>(factory.createParams(other).get()), nullptr);
}
