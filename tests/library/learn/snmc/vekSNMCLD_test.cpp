#include "learn/snmc/vekSNMCLD.h"

#include <gtest/gtest.h>

#include "learn/snmc/vekSNMC.h"
#include "learn/vekParallel.h"
#include "library/learn/snmc/SNMCTestData.h"

using namespace vekTest;
using snmcTest::model;

namespace {

// Two continuous features and the class: class 0 at the left, class 1 at the right.
std::unique_ptr<vekDataSet> separable() {
  return makeDataSet({continuous("x"), continuous("y"), nominal("class", {"a", "b"})},
                     {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {9, 0, 1}, {10, 1, 1}}, 2);
}

// Class 0 on both sides of class 1, so that its centre falls among class 1.
std::unique_ptr<vekDataSet> surrounded() {
  return makeDataSet({continuous("x"), nominal("class", {"out", "in"})},
                     {{0, 0}, {0.5, 0}, {1, 0}, {10, 0}, {10.5, 0}, {11, 0}, {5, 1}, {5.5, 1}, {6, 1}}, 1);
}

std::vector<double> centreOf(const SNMCPrototype& p) {
  std::vector<double> values;
  for (std::size_t i = 0; i < p.getCentre().size(); ++i) values.push_back(p.getCentre()[i]);
  return values;
}

}  // namespace

TEST(vekSNMCLD, WithoutKMeansIterationsEachClassGetsOnePrototypeAtItsCentre) {
  auto data = separable();
  auto ld = model(0);
  ld->learn(*data);
  ASSERT_EQ(ld->getPrototypeCount(), 2);
  EXPECT_EQ(centreOf(ld->getStore().at(0)), (std::vector<double>{1.0 / 3, 2.0 / 3, 0}));
  EXPECT_EQ(centreOf(ld->getStore().at(1)), (std::vector<double>{9.5, 0.5, 1}));
  EXPECT_EQ(ld->getStore().at(0).size, 3);
  EXPECT_EQ(ld->getStore().at(1).size, 2);
  EXPECT_EQ(ld->getStore().at(0).number, 0);
  EXPECT_EQ(ld->getStore().at(1).number, 1);
  EXPECT_EQ(ld->getCorrectCount(), 5);
}

TEST(vekSNMCLD, ASetAlreadyClassifiedRightGetsNoFurtherPrototypes) {
  auto data = separable();
  auto ld = model(5);
  ld->learn(*data);
  EXPECT_EQ(ld->getPrototypeCount(), 2);
  EXPECT_EQ(ld->accuracy(*data), 1.0);
}

TEST(vekSNMCLD, RefinementSplitsAClassThatOnePrototypeCannotDescribe) {
  auto data = surrounded();
  crt::srand(3);
  auto ld = model(5);
  ld->learn(*data);
  EXPECT_EQ(ld->getStore().countOfClass(1), 1);
  EXPECT_EQ(ld->getStore().countOfClass(0), 2);
  EXPECT_EQ(ld->getCorrectCount(), 9);
  EXPECT_EQ(ld->accuracy(*data), 1.0);
  // Numbers follow store order.
  for (int i = 0; i < ld->getPrototypeCount(); ++i) EXPECT_EQ(ld->getStore().at(static_cast<std::size_t>(i)).number, i);
}

namespace {
// Counts the prototypes the k-means tries make.
class TryCounter : public vekSNMCLD {
 public:
  void initPrototype(SNMCPrototype& p, const vekKMeansCluster& cluster, bool recompute) const override {
    if (!recompute) ++tried;
    vekSNMCLD::initPrototype(p, cluster, recompute);
  }
  mutable int tried = 0;
};
}  // namespace

TEST(vekSNMCLD, EveryTryOfAPassRunsEvenAfterOneSucceeded) {
  auto data = surrounded();
  crt::srand(3);
  auto ld = model<TryCounter>(3);
  ld->learn(*data);
  // Class 0 comes first: three tries of two prototypes, after which all is right.
  EXPECT_EQ(ld->getCorrectCount(), 9);
  EXPECT_EQ(ld->tried, 6);
}

TEST(vekSNMCLD, AClassNeverGetsMorePrototypesThanExamples) {
  // Class 1 has one example: it keeps one prototype whatever the tries.
  auto data = makeDataSet({continuous("x"), nominal("class", {"a", "b"})}, {{0, 0}, {10, 0}, {5, 1}, {5.2, 0}}, 1);
  auto ld = model(5);
  ld->learn(*data);
  EXPECT_EQ(ld->getStore().countOfClass(1), 1);
  EXPECT_LE(ld->getStore().countOfClass(0), 3);
}

TEST(vekSNMCLD, LearningLeavesTheCallersExamplesAlone) {
  auto data = surrounded();
  const std::vector<double> before = column(*data, 0);
  auto ld = model(5);
  ld->learn(*data);
  EXPECT_EQ(column(*data, 0), before);
  EXPECT_TRUE(ld->isCompatible(*data));
  auto other = makeDataSet({continuous("x"), continuous("y")}, {{1, 2}});
  EXPECT_FALSE(ld->isCompatible(*other));
}

TEST(vekSNMCLD, ClassTableHoldsTotalsUnderTheMissingLabel) {
  auto data = snmcTest::generated(4, 300, 3, 1, 3);
  auto ld = model(3);
  ld->learn(*data);
  const SNMCClassTable& table = ld->getClassTable();
  ASSERT_EQ(table.size(), 4u);
  const SNMCClassInfo* totals = table.lookup(missing());
  ASSERT_NE(totals, nullptr);
  int right = 0, wrong = 0, size = 0;
  for (const auto& c : ld->getPrototypeCounters()) {
    right += c.right;
    wrong += c.wrong;
  }
  for (double label : {0.0, 1.0, 2.0}) size += table.lookup(label)->size;
  EXPECT_EQ(totals->size, 300);
  EXPECT_EQ(size, 300);
  EXPECT_EQ(totals->right, right);
  EXPECT_EQ(totals->wrong, wrong);
  EXPECT_EQ(right + wrong, 300);
  EXPECT_EQ(right, ld->getCorrectCount());
}

TEST(vekSNMCLD, AModelWithoutPrototypesPredictsMissing) {
  vekSNMCLD ld;
  vekSample x(2);
  x[0] = 1;
  x[1] = 0;
  EXPECT_TRUE(vekValue::isMissing(ld.classify(x)));
  const SNMCNearest nearest = ld.findNearestPrototype(vekExample(x, 1.0), true);
  EXPECT_EQ(nearest.prototype, nullptr);
  EXPECT_EQ(nearest.distance, 0.0);
  // Counting hits without prototypes counts nothing.
  auto data = separable();
  SNMCPrototypeCounters counters;
  ld.countPrototypeHits(*data, counters, true);
  EXPECT_TRUE(counters.empty());
}

TEST(vekSNMCLD, LearningNeedsAClassAndAMetric) {
  auto unlabelled = makeDataSet({continuous("x")}, {{1}, {2}});
  auto ld = model(0);
  try {
    ld->learn(*unlabelled);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Error: training is set not calibrated");
  }
  vekSNMCLD bare;
  auto data = separable();
  EXPECT_THROW(bare.learn(*data), std::runtime_error);
}

TEST(vekSNMCLD, LearningAgainStartsFromScratch) {
  auto first = surrounded();
  auto second = separable();
  auto ld = model(5);
  ld->learn(*first);
  ld->learn(*second);
  EXPECT_EQ(ld->getPrototypeCount(), 2);
  EXPECT_TRUE(ld->isCompatible(*second));
  EXPECT_EQ(ld->getClassTable().lookup(missing())->size, 5);
}

TEST(vekSNMCLD, ExamplesWithAMissingLabelFormAClassOfTheirOwn) {
  auto data =
      makeDataSet({continuous("x"), nominal("class", {"a"})}, {{0, 0}, {1, 0}, {20, missing()}, {21, missing()}}, 1);
  auto ld = model(0);
  ld->learn(*data);
  ASSERT_EQ(ld->getPrototypeCount(), 2);
  EXPECT_TRUE(vekValue::isMissing(ld->getStore().at(0).getLabel()));
  EXPECT_EQ(ld->getStore().at(0).getCentre()[0], 20.5);
  // Predicting missing for a missing label counts as right.
  EXPECT_EQ(ld->getCorrectCount(), 4);
}

TEST(vekSNMCLD, EqualDistancesGoToTheLargerPrototypeThenToTheLowerLabel) {
  // Class 0 has three examples at 0, class 1 two at 10, class 2 three at 10.
  auto data = makeDataSet({continuous("x"), nominal("class", {"a", "b", "c"})},
                          {{0, 0}, {0, 0}, {0, 0}, {10, 1}, {10, 1}, {10, 2}, {10, 2}, {10, 2}}, 1);
  auto ld = model(0);
  ld->learn(*data);
  vekSample x(2);
  x[0] = 5;
  x[1] = missing();
  // 0 and 2 are equally near and equally large: the lower label wins.
  EXPECT_EQ(ld->classify(x), 0);
  x[0] = 10;
  // 1 and 2 sit on the example; 2 is larger.
  EXPECT_EQ(ld->classify(x), 2);
}

TEST(vekSNMCLD, IgnoringMissingValuesScoresEveryPrototypeAlike) {
  // With "Ignore Misssing" the bounded score is a mean without root. The first prototype
  // (class 0, at 0.9 from the example in both features) is nearer than the second (at 1.1)
  // by that score as by the full distance.
  auto data =
      makeDataSet({continuous("x"), continuous("y"), nominal("class", {"a", "b"})}, {{0.9, 0.9, 0}, {1.1, 1.1, 1}}, 2);
  auto ld = model(0, 2.0, false, true);
  ld->learn(*data);
  vekSample x(3);
  x[0] = 0;
  x[1] = 0;
  x[2] = missing();
  const SNMCNearest nearest = ld->findNearestPrototype(vekExample(x, 1.0), true);
  EXPECT_EQ(nearest.label, 0);
  EXPECT_DOUBLE_EQ(nearest.distance, 0.81);
}

TEST(vekSNMCLD, TheTrialCacheChangesNothing) {
  const struct {
    double power;
    bool mvdm, ignoreMissing;
    double missingShare;
  } setups[] = {{2.0, false, false, 0.0}, {1.0, true, false, 0.05}, {3.0, false, true, 0.1}, {2.0, true, false, 0.0}};
  unsigned seed = 10;
  for (const auto& s : setups) {
    auto data = snmcTest::generated(seed++, 240, 3, 2, 4, s.missingShare);
    std::string described[2];
    for (int cached = 0; cached < 2; ++cached) {
      auto ld = model(3, s.power, s.mvdm, s.ignoreMissing);
      ld->setTrialCacheEnabled(cached == 1);
      crt::srand(77);
      ld->learn(*data);
      described[cached] = snmcTest::describe(*ld);
    }
    EXPECT_EQ(described[0], described[1]) << s.power << s.mvdm << s.ignoreMissing;
  }
}

TEST(vekSNMCLD, TheAlgorithmTrainsAndTests) {
  auto data = separable();
  vekSNMC algo;
  EXPECT_EQ(algo.getName(), "");
  auto ld = model(0);
  algo.train(*ld, *data);
  EXPECT_EQ(algo.test(*ld, *data), 1.0);
}

// The k-means runs measure centres side by side, on the learning's threads, and learn the
// very model the plain search learns: with missing values, nominal columns, MVDM and powers 1
// and 2, on one thread and on several.
TEST(vekSNMCLD, LearnsTheSameModelAsWithThePlainSearch) {
  struct Case {
    unsigned seed;
    int nominal;
    double missingShare;
    double power;
    bool mvdm;
    int threads;
  };
  for (const Case& c : {Case{41, 0, 0.0, 2.0, false, 1}, Case{42, 1, 0.03, 2.0, true, 0}, Case{43, 2, 0.05, 1.0, false, 0},
                        Case{44, 0, 0.0, 1.0, true, 1}}) {
    auto data = snmcTest::generated(c.seed, 400, 3, c.nominal, 3, c.missingShare);
    vekParallel::setThreadCount(c.threads);
    std::string described[2];
    for (int plain = 0; plain < 2; ++plain) {
      auto ld = model(4, c.power, c.mvdm);
      ld->setPlainSearch(plain == 1);
      crt::srand(c.seed);
      ld->learn(*data);
      described[plain] = snmcTest::describe(*ld);
    }
    vekParallel::setThreadCount(0);
    EXPECT_EQ(described[0], described[1]) << c.seed;
  }
}
