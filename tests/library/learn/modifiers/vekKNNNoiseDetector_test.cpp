/*
 * Checks detectors that take an example for noise when its k nearest neighbours vote for another
 * class, including two variants that spare such an example if correct votes of others used it. The
 * vote tests place a few examples on a line, let removedBy split them into kept and removed, and
 * compare the x values that went. Detection also leaves marks on the examples of the input set, so
 * runs to be compared each start from a newly built set. Further tests cover in-place use,
 * failure, threads and the factories.
 */
#include "learn/modifiers/vekKNNNoiseDetector.h"

#include <gtest/gtest.h>

#include "learn/modifiers/KNNNoiseDetector.h"
#include "learn/vekKNNLD.h"
#include "learn/vekParallel.h"
#include "library/support/vekTestData.h"
#include "library/support/vekTestMetric.h"

using namespace vekTest;

namespace {

const double A = 0, B = 1;

// One continuous feature and a class of codes A, B; the metric distance is |a - b|.
std::unique_ptr<vekDataSet> line(const std::vector<std::vector<double>>& rows) {
  // The trailing 1 makes the second column the class, so a row reads {x, label}.
  return makeDataSet({continuous("x"), nominal("class", {"A", "B"})}, rows, 1);
}

template <class D>
std::vector<double> removedBy(vekDataSet& data, int k, bool ignoreMissing = false) {
  D detector(metricCreator().get(), k, ignoreMissing);
  vekDataSet kept, removed;
  // Gives both empty sets the columns of the input, so that column(removed, 0) reads x and an
  // example can be named by its position.
  data.copyStructure(&kept);
  data.copyStructure(&removed);
  detector.trainAndDetect(data, &kept, &removed, true);
  // An example lost, or put into both sets, would show here as a wrong total.
  EXPECT_EQ(kept.getItemCount() + removed.getItemCount(), data.getItemCount());
  return column(removed, 0);
}

}  // namespace

TEST(vekKNNNoiseDetector, AnExampleOutvotedByItsNeighboursIsRemoved) {
  // With k = 1 the B at 2 has the A at 1 as nearest neighbour (distance 1, against 8 to the B at
  // 10), so its class is outvoted. The A at 0 is confirmed by the A at 1, which is what its
  // AgreedVote mark records.
  auto data = line({{0, A}, {1, A}, {2, B}, {10, B}, {11, B}});
  EXPECT_EQ(removedBy<vekKNNNoiseDetector>(*data, 1), std::vector<double>{2});
  EXPECT_EQ(data->getItem(0).sample.marks() & vekKNNNoiseDetector::AgreedVote, vekKNNNoiseDetector::AgreedVote);
  EXPECT_EQ(data->getItem(2).sample.marks() & vekKNNNoiseDetector::AgreedVote, 0u);
}

TEST(vekKNNNoiseDetector, AClassWithoutAnyAgreedExampleKeepsEverything) {
  // The only A, at 0, has the B at 10 as nearest neighbour and loses its vote. Since no example of
  // A was confirmed, removing it would wipe out the class, so it stays.
  auto data = line({{0, A}, {10, B}, {11, B}});
  EXPECT_TRUE(removedBy<vekKNNNoiseDetector>(*data, 1).empty());
}

TEST(vekKNNNoiseDetector, EqualVotesGoToTheSmallerDistanceSum) {
  // Around 0 (class A): A at 1 and 4, B at 2 and -2. Votes 2 to 2; sums A 5, B 4. The
  // learner ranks by the nearest voter instead and says A.
  std::vector<std::vector<double>> rows = {{0, A}, {1, A}, {2, B}, {-2, B}, {4, A}};
  // Two far groups of five: each member has four neighbours of its own class, so with k = 4 both
  // classes have confirmed examples and the rule that protects a class without any cannot hide the
  // result at 0.
  for (double x : {100, 101, 102, 103, 104}) rows.push_back({x, A});
  for (double x : {200, 201, 202, 203, 204}) rows.push_back({x, B});
  auto data = line(rows);
  const auto removed = removedBy<vekKNNNoiseDetector>(*data, 4);
  // Looks for 0 alone, because the examples close to it have mixed neighbours too and may also go.
  EXPECT_NE(std::find(removed.begin(), removed.end(), 0.0), removed.end());

  vekKNNLD learner(metricCreator().get(), 4, false);
  // The example at 0 is left out of the training set, or it would be its own nearest voter at
  // distance 0.
  auto training = line({{1, A}, {2, B}, {-2, B}, {4, A}});
  learner.learn(*training);
  vekSample origin(2);
  origin[0] = 0;
  origin[1] = missing();
  EXPECT_EQ(learner.classify(origin), A);
}

TEST(vekKNNNoiseDetector, WithIgnoreMissingIncompleteExamplesAreNeverNeighbours) {
  // s (class B) lacks y; without it, e's nearest complete neighbour is of its own class.
  const auto rows = std::vector<std::vector<double>>{
      {0, 0, B}, {1, 0, B}, {2, 0, B}, {18, 0, A}, {18.1, missing(), B}, {20, 0, A}, {21, 0, A}, {22, 0, A}};
  // With the flag, 18.1 cannot vote, so 18 is judged by the A at 20 and stays, while 18.1 itself
  // is still judged and loses to the A at 18. Without it the two are each other's nearest
  // neighbours with different classes, and both go.
  for (bool ignore : {true, false}) {
    auto data = makeDataSet({continuous("x"), continuous("y"), nominal("class", {"A", "B"})}, rows, 2);
    vekKNNNoiseDetector detector(metricCreator().get(), 1, ignore);
    vekDataSet removed;
    data->copyStructure(&removed);
    detector.trainAndDetect(*data, nullptr, &removed, true);
    if (ignore)
      EXPECT_EQ(column(removed, 0), std::vector<double>{18.1});
    else
      EXPECT_EQ(column(removed, 0), (std::vector<double>{18, 18.1}));
  }
}

TEST(vekKNNNoiseDetector, KeepAllUsedKeepsSameClassNeighboursOfCorrectVotes) {
  // The A at 3.6 is outvoted by B at 4, 4.5 and 5, but it is a neighbour of the A at 2.
  const std::vector<std::vector<double>> rows = {{0, A}, {1, A}, {2, A}, {3.6, A}, {4, B}, {4.5, B}, {5, B}, {6, B}};
  auto plain = line(rows);
  EXPECT_EQ(removedBy<vekKNNNoiseDetector>(*plain, 3), std::vector<double>{3.6});
  auto keeping = line(rows);
  EXPECT_TRUE(removedBy<vekKNNNoiseDetector_KeepUsed2>(*keeping, 3).empty());
  EXPECT_TRUE(keeping->getItem(3).sample.marks() & vekKNNNoiseDetector::NeededNeighbour);
}

TEST(vekKNNNoiseDetector, KeepStrictlyUsedKeepsOnlyNeighboursTheVoteDependedOn) {
  // The A at 3 has the noisy A at 3.5 nearest and a B next: without 3.5 the vote would turn.
  const std::vector<std::vector<double>> rows = {{-1, A}, {0, A},   {3, A}, {3.5, A},
                                                 {3.9, B}, {4.2, B}, {5, B}, {6, B}};
  auto needed = line(rows);
  // The A at 3.5 is 0.4 from the B at 3.9 but 0.5 from the A at 3, so with k = 1 it is outvoted.
  EXPECT_EQ(removedBy<vekKNNNoiseDetector>(*needed, 1), std::vector<double>{3.5});
  auto strictly = line(rows);
  EXPECT_TRUE(removedBy<vekKNNNoiseDetector_KeepUsed1>(*strictly, 1).empty());
  EXPECT_TRUE(strictly->getItem(3).sample.marks() & vekKNNNoiseDetector::NeededNeighbour);
  // With another A next to 3, the vote did not depend on 3.5.
  auto spare = line({{-1, A}, {0, A}, {2.4, A}, {3, A}, {3.5, A}, {3.9, B}, {4.2, B}, {5, B}, {6, B}});
  // The A at 2.4 is 0.6 from 3, nearer than the B at 3.9 (0.9), so the vote at 3 stays A even
  // without 3.5.
  EXPECT_EQ(removedBy<vekKNNNoiseDetector_KeepUsed1>(*spare, 1), std::vector<double>{3.5});
}

TEST(vekKNNNoiseDetector, ASingleExampleIsKept) {
  // There is no neighbour to vote, whatever k is, and no verdict may follow from that, with or
  // without a class label.
  for (double label : {A, missing()}) {
    auto one = line({{5, label}});
    EXPECT_TRUE(removedBy<vekKNNNoiseDetector>(*one, 3).empty());
    auto strict = line({{5, label}});
    EXPECT_TRUE(removedBy<vekKNNNoiseDetector_KeepUsed1>(*strict, 3).empty());
    auto all = line({{5, label}});
    EXPECT_TRUE(removedBy<vekKNNNoiseDetector_KeepUsed2>(*all, 3).empty());
  }
}

TEST(vekKNNNoiseDetector, ApplyLeavesTheKeptExamplesNamedUnknown) {
  auto data = line({{0, A}, {1, A}, {2, B}, {10, B}, {11, B}});
  data->setName("SAMPLE");
  vekKNNNoiseDetector detector(metricCreator().get(), 1, false);
  detector.apply(*data, true);
  EXPECT_EQ(column(*data, 0), (std::vector<double>{0, 1, 10, 11}));
  EXPECT_EQ(data->getName(), "unknown");
}

TEST(vekKNNNoiseDetector, AFailedDetectionLosesNoExample) {
  // No class column is given, so detection must throw, and apply may not have touched the set by
  // then.
  auto data = makeDataSet({continuous("x")}, {{0}, {1}});
  data->setName("SAMPLE");
  vekKNNNoiseDetector detector(metricCreator().get(), 1, false);
  EXPECT_THROW(detector.apply(*data, true), std::runtime_error);
  EXPECT_EQ(data->getItemCount(), 2u);
  EXPECT_EQ(data->getName(), "SAMPLE");
}

TEST(vekKNNNoiseDetector, ThreadsChangeNoVerdict) {
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 300; ++i) {
    // The fraction i * 0.001 keeps the x values distinct. Classes split at 50, with every seventh
    // label turned: i = 1 gives 37.001 and A, i = 7 gives 57.007 and A although it lies above 50.
    const double x = (i * 37) % 101 + i * 0.001;
    rows.push_back({x, (x < 50) != (i % 7 == 0) ? A : B});
  }
  std::vector<std::vector<double>> verdicts;
  for (int threads : {1, 6}) {
    vekParallel::setThreadCount(threads);
    auto data = line(rows);
    verdicts.push_back(removedBy<vekKNNNoiseDetector_KeepUsed1>(*data, 3));
  }
  // The thread count outlives the test, so it is not left at 6.
  vekParallel::setThreadCount(0);
  EXPECT_EQ(verdicts[0], verdicts[1]);
  // Two empty results would also be equal and prove nothing.
  EXPECT_FALSE(verdicts[0].empty());
}

TEST(vekKNNNoiseDetector, FactoriesAndCreators) {
  const auto& group = vekDSNoiseDetector::Factory::instance();
  std::vector<const FactoryBase*> concrete;
  EXPECT_EQ(group.collectConcrete(concrete), 3);
  ASSERT_EQ(concrete.size(), 3u);
  EXPECT_EQ(concrete[0]->getLongName(), "KNN Noise Detector");
  EXPECT_EQ(concrete[0]->getShortName(), "OMOK");
  EXPECT_EQ(concrete[1]->getLongName(), "KNN Noise Detector, keep strictly used");
  EXPECT_EQ(concrete[1]->getShortName(), "OMOKS");
  EXPECT_EQ(concrete[2]->getLongName(), "KNN Noise Detector, keep all used");
  EXPECT_EQ(concrete[2]->getShortName(), "OMOKW");
  // Factories are compared by address: each class has one instance, which objects, clones and
  // creators refer to.
  EXPECT_EQ(concrete[1]->getParent(), concrete[0]);
  EXPECT_EQ(group.firstConcrete(), concrete[0]);

  auto params = KNNNoiseDetector_2::Factory::instance().createDefaultParams();
  auto& list = dynamic_cast<FactoryParams::KNNParaList&>(*params);
  list.k.set(4);
  list.ignoreMissing.set(true);
  auto creator = creatorAs<vekDSModifier::Creator>(KNNNoiseDetector_2::Factory::instance().createCreator(list));
  EXPECT_EQ(&creator->getFactory(), concrete[2]);
  auto made = creator->create();
  auto& detector = dynamic_cast<vekKNNNoiseDetector_KeepUsed2&>(*made);
  EXPECT_EQ(detector.getK(), 4);
  EXPECT_TRUE(detector.isIgnoreMissing());
  EXPECT_NE(detector.getMetricCreator(), nullptr);
  EXPECT_EQ(&detector.getFactory(), concrete[2]);
  EXPECT_EQ(&detector.clone()->getFactory(), concrete[2]);
  EXPECT_EQ(&creator->duplicate()->getFactory(), concrete[2]);

  FactoryParams::List other;
  // A parameter list of a foreign type is refused when making a creator, but createParams turns it
  // into a list of the right type.
  EXPECT_THROW(KNNNoiseDetector::Factory::instance().createCreator(other), std::invalid_argument);
  EXPECT_NE(dynamic_cast<FactoryParams::KNNParaList*>(KNNNoiseDetector::Factory::instance().createParams(other).get()),
            nullptr);
}
