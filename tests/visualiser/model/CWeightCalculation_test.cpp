/*
 * Checks the weight calculation that runs on its own thread, both through models and directly. A
 * caller sets the delay, starts the calculation, polls until it has ended and then fetches the
 * weights or the error. Concurrent calculations must keep their results apart, destroying a model
 * must end its thread, and a failure on the thread must reach the caller as text.
 */
#include "visualiser/model/CWeightCalculation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "visualiser/support/KnowledgeBase.h"
#include "visualiser/support/TrainingSets.h"
#include "visualiser/model/CPCModel.h"

using visualiserTest::calibratedSet;
using visualiserTest::writeKnowledgeBase;

namespace {

// Sleeps between the checks so that waiting does not take time from the calculation. There is no
// time limit: a calculation that did not end would hang the test.
void waitUntilDone(const CWeightCalculation& calculation) {
  while (calculation.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Does the same through a model, whose state tells when its calculation has ended.
void waitUntilReady(const CPCModel& model) {
  int percent;
  while (model.getCalcState(percent) != CPCModel::Ready) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// n examples of two continuous attributes and a nominal one; the class follows x.
std::string examplesOf(int n, int seed) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    // 37 and 53 share no factor with 100, so x and y run through all hundred values before
    // repeating. With seed 1, i = 1 gives 38 and 56 and the line "38,56,v,low".
    const int x = (i * 37 + seed) % 100, y = (i * 53 + 3 * seed) % 100;
    text += std::to_string(x) + "," + std::to_string(y) + "," + (i % 3 == 0 ? "u" : "v") + "," +
            (x < 50 ? "low" : "high") + "\n";
  }
  return text;
}

}  // namespace

TEST(CWeightCalculation, TwoModelsCalculateAtOnceEachIntoItsOwnWeights) {
  TempFolder folder;
  CPCModel first(writeKnowledgeBase(folder, "#attributes\nx continuous\ny continuous\nn nominal\nk nominal\n#class\nk\n",
                                    examplesOf(400, 1), "first"),
                 400);
  // The second has one attribute less: weights of one model never reach the other.
  CPCModel second(writeKnowledgeBase(folder, "#attributes\ny continuous\nx continuous\nk nominal\n#class\nk\n",
                                     "1,90,high\n20,10,low\n70,55,high\n30,40,low\n5,80,high\n", "second"),
                  400);
  // Both calculations are started before either is waited for, so that they can overlap.
  for (CPCModel* model : {&first, &second}) {
    model->setCalculationDelay(std::chrono::milliseconds(0));
    model->startWeightCalculation(0, 0, 0, 0.2);
  }
  waitUntilReady(first);
  waitUntilReady(second);
  for (CPCModel* model : {&first, &second}) {
    std::vector<double> expected;
    rtzReliefF(0, 0, 0, 0.2, 1).calcWeights(model->getTrainingSet(), expected);
    // calcWeights returns no weight for the class; the model holds 1 for it in the last place.
    expected.push_back(1.0);
    ASSERT_TRUE(model->useWeights(true));
    ASSERT_EQ(model->getAttributeCount(), expected.size());
    for (std::size_t f = 0; f < expected.size(); ++f) EXPECT_EQ(model->getWeight(f), expected[f]);
  }
  // The class follows x, which the second model holds at position 1.
  EXPECT_EQ(first.getWeight(0), 1.0);
  // A mix-up of the two results would show here, because x is at position 0 in the first model.
  EXPECT_EQ(second.getWeight(1), 1.0);
}

TEST(CWeightCalculation, AModelClosedDuringItsCalculationStopsIt) {
  TempFolder folder;
  // Held by pointer so that the model can be destroyed at a chosen moment, with the calculation
  // just started. The many examples give it enough work to be still busy then.
  auto model = std::make_unique<CPCModel>(
      writeKnowledgeBase(folder, "#attributes\nx continuous\ny continuous\nn nominal\nk nominal\n#class\nk\n",
                         examplesOf(3000, 2)),
      400);
  model->setCalculationDelay(std::chrono::milliseconds(0));
  model->startWeightCalculation(1, 1, 1, 0.5);
  model.reset();  // must neither hang nor leave the thread reading a freed set
}

TEST(CWeightCalculation, AFailureOnTheThreadKeepsTheWeightsAndIsReportedOnce) {
  rtzVectorTS set = calibratedSet({0}, {{0.1}, {0.9}}, {0, 1});
  set.setCalibrated(false);  // reading its labels fails
  CWeightCalculation calculation(set);
  calculation.setDelay(std::chrono::milliseconds(0));
  calculation.start(0, 0, 0, 0.2);
  // The error is written by the thread, so it is fetched after the thread has finished.
  waitUntilDone(calculation);
  EXPECT_EQ(calculation.takeError(), "The training set is not calibrated. No label at position 0");
  // Taking the error clears it.
  EXPECT_EQ(calculation.takeError(), "");
  // The weights are still the ones from before the start.
  EXPECT_EQ(calculation.getWeights(), (std::vector<double>{1.0, 1.0}));
}
