/*
 * Drives a model of parallel attribute axes through its public calls and compares names, axis
 * positions, counts and rule texts with values worked out by hand. The fixture writes one small
 * knowledge base and loads it at height 400, so a position is a fraction of the axis times the
 * attribute's weight times 400. Setters change the order, weights, new instance or current rule,
 * and later getters must reflect that. Value counts build up while instance lines are made, so
 * they are reset first. Weights are calculated in the background: they can be switched on only
 * after the state is back to Ready.
 */
#include "visualiser/model/CPCModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "visualiser/support/FailureText.h"
#include "visualiser/support/KnowledgeBase.h"

using visualiserTest::failureOf;
using visualiserTest::writeKnowledgeBase;

namespace {

// b continuous 2..6 (the first unknown), a nominal with four codes, m nominal with three
// values, z continuous without range, the class c (yes, no).
const char* const schema =
    "#attributes\nb continuous\na nominal\nm nominal\nz continuous\nc nominal\n"
    "#codes a\nw\nx\ny\nz\n#End of codes\n#codes c\nyes\nno\n#End of codes\n#class\nc\n";
// Codes of a and c follow the schema's lists, while m has no list and gets p, q, r from the data
// as 0, 1, 2. Example 0 lacks b and example 4 lacks m, which gives the tests an unknown value of
// each type.
const char* const examples = "?,w,p,7,yes\n3,x,q,7,no\n4,y,r,7,yes\n5,z,p,7,no\n6,w,?,7,yes\n2,x,q,7,no\n";
// These are attribute indices in schema order, not display positions; the two part as soon as the
// axes are sorted or swapped.
enum { B, A, M, Z, Class };

class CPCModelTest : public ::testing::Test {
 protected:
  // Must stay declared before the model: the model's initialiser writes the files into this
  // folder, and members are initialised in order of declaration.
  TempFolder folder;
  CPCModel model{writeKnowledgeBase(folder, schema, examples), 400};

  std::vector<std::string> shownNames() const {
    std::vector<std::string> names;
    for (std::size_t attribute : model.getShownAttributes()) names.push_back(model.getAttributeName(attribute));
    return names;
  }
};

// Polls until the model's calculation has ended.
void waitUntilReady(const CPCModel& model) {
  // Receives the progress, which is ignored here. The loop has no time limit, so a calculation
  // that did not end would hang the test.
  int percent;
  while (model.getCalcState(percent) != CPCModel::Ready) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

TEST_F(CPCModelTest, StartsInTheLoadedOrderWithEveryAttributeShownAtWeightOne) {
  EXPECT_EQ(model.getAttributeCount(), 5u);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"b", "a", "m", "z", "c"}));
  EXPECT_EQ(model.getWeight(Class), 1.0);
  EXPECT_FALSE(model.isUsingWeights());
  EXPECT_FALSE(model.hasInstanceValues());
  EXPECT_EQ(model.getCurrentRule().size(), 5u);
  EXPECT_EQ(model.ruleLowerPositions(), std::vector<int>(5, -1));
  // Starts at 7 so that the 0 expected below proves that the call wrote it.
  int percent = 7;
  EXPECT_EQ(model.getCalcState(percent), CPCModel::Ready);
  EXPECT_EQ(percent, 0);
}

TEST_F(CPCModelTest, SortModesOrderEveryAttributeButTheClass) {
  // The class keeps the last place in both directions, although its name would put it between b
  // and m.
  model.setSortMode(CPCModel::NameAscending);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"a", "b", "m", "z", "c"}));
  model.setSortMode(CPCModel::NameDescending);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"z", "m", "b", "a", "c"}));
  // a and z keep weight 1 and tie; ascending order leaves a before z.
  model.setWeight(B, 0.3);
  model.setWeight(M, 0.1);
  model.setSortMode(CPCModel::WeightAscending);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"m", "b", "a", "z", "c"}));
  model.setWeight(M, 0.9);  // the order by weight is kept from its first use
  // A fresh sort would place m at 0.9 ahead of b at 0.3. The expected order is instead the
  // ascending one reversed, ties included, so z comes before a.
  model.setSortMode(CPCModel::WeightDescending);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"z", "a", "b", "m", "c"}));
  model.setSortMode(CPCModel::KeepOrder);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"z", "a", "b", "m", "c"}));
  model.setSortMode(CPCModel::AsLoaded);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"b", "a", "m", "z", "c"}));
}

TEST_F(CPCModelTest, HidingAndSwappingGoThroughTheShownAxes) {
  // Hiding takes an attribute index and leaves a in the order, whereas removeAttribute below
  // counts shown axes only.
  model.setAttributesShown(A, false);
  EXPECT_FALSE(model.isShownAtPosition(1));
  // Display position 1 is now m, not a.
  model.removeAttribute(1);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"b", "z", "c"}));
  model.removeAttribute(2);  // the class stays
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"b", "z", "c"}));
  // Shown positions 0 and 1 are b and z. They trade their places in the full order, and the hidden
  // a and m between them stay where they were.
  model.swapAttributes(0, 1);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"z", "b", "c"}));
  EXPECT_EQ(model.getOrder(), (std::vector<std::size_t>{Z, A, M, B, Class}));
  // Three axes are left, so position 3 is the first one out of range.
  EXPECT_EQ(failureOf([&] { model.removeAttribute(3); }), "Illegal attribute index:3");
}

TEST_F(CPCModelTest, ValuesSitAtTheirAxisFractionsTimesWeightAndHeight) {
  // Code k of n sits at k / (n - 1) of the axis, cut to a whole number: code 1 of 4 gives 400 / 3
  // = 133.
  EXPECT_EQ(model.getNCPos(A, 0), 0);
  EXPECT_EQ(model.getNCPos(A, 1), 133);
  EXPECT_EQ(model.getNCPos(A, 3), 400);
  // With four codes the middle of the axis lies free between codes 1 and 2. With the three of m,
  // code 1 already stands at 200, so the unknown place moves up.
  EXPECT_EQ(model.getUnknownPosition(A), 200);
  EXPECT_EQ(model.getNCPos(M, 1), 200);
  EXPECT_EQ(model.getUnknownPosition(M), 266);  // 400 x (0.5 + 1/6)
  EXPECT_EQ(model.getNCPos(Class, 1), 400);
  // b runs from 2 to 6, so 3 gives (3 - 2) / 4 x 400 = 100. An unknown value gives -1 here, not
  // the place from getUnknownPosition.
  const int expectedB[] = {-1, 100, 200, 300, 400, 0};
  for (std::size_t j = 0; j < 6; ++j) EXPECT_EQ(model.getExampleValue(j, B), expectedB[j]);
  EXPECT_EQ(model.getExampleValue(4, M), -1);
  EXPECT_EQ(model.getExampleValue(0, Z), 200);  // no range: the axis middle
  EXPECT_EQ(model.calcMin(B), 0.0);             // from the first known value
  // calcMin and calcMax work on the scaled values, 0 to 1; getMinValue answers in the attribute's
  // own units.
  EXPECT_EQ(model.calcMax(B), 1.0);
  EXPECT_EQ(model.getMinValue(B), 2.0);
  EXPECT_EQ(failureOf([&] { model.calcMin(A); }), "calcMin is N/A for nominal feature");
  EXPECT_EQ(failureOf([&] { model.getNCPos(B, 0); }), "getNCPos is N/A for continuous feature");
  EXPECT_EQ(failureOf([&] { model.getExampleValue(6, B); }), "Illegal example index:6");

  // The weight shortens the whole axis, so the top value falls from 400 to 200 and the unknown
  // place from 200 to 100.
  model.setWeight(B, 0.5);
  EXPECT_EQ(model.getExampleValue(4, B), 200);
  EXPECT_EQ(model.getUnknownPosition(B), 100);
}

TEST_F(CPCModelTest, InstanceLinesFanNominalValuesOutByClassAndCountTheValues) {
  // Making a line also counts its values, so the counts read below depend on which lines were
  // requested since this reset.
  model.resetFrequencies();
  const std::vector<CPCLinePoint> line = model.instanceLine(2);  // 4, y, r, 7, yes
  ASSERT_EQ(line.size(), 5u);
  EXPECT_EQ(line[0].position, 200);
  EXPECT_EQ(line[1].position, 266 - 1);  // a middle value of class 0 of two: 0 - 2/2
  EXPECT_TRUE(line[1].known);
  EXPECT_EQ(line[4].position, 0);
  const std::vector<CPCLinePoint> unknown = model.instanceLine(0);
  EXPECT_FALSE(unknown[0].known);
  EXPECT_EQ(unknown[0].position, 200);
  // Example 2 is counted a second time here. That does not disturb the checks below, since none of
  // them reads a bucket or code that holds its values (b 4, a y, class yes).
  for (std::size_t j = 1; j < 6; ++j) model.instanceLine(j);
  EXPECT_EQ(model.getFrequency(A, 0), 2u);
  EXPECT_EQ(model.getFrequency(B, 6.0), 1u);  // the maximum: bucket 49
  EXPECT_EQ(model.getFrequency(B, 2.01), 1u);  // below 1/49 of the range: bucket 1
  EXPECT_EQ(model.getUnknownFrequency(B), 1u);
  EXPECT_EQ(model.getFrequency(Class, 1), 3u);
  EXPECT_EQ(failureOf([&] { model.countValue(5, 0); }), "Illegal attiribute index:5");
}

TEST_F(CPCModelTest, ContinuousValuesCountIntoTheFirstBucketAboveThem) {
  model.resetFrequencies();
  // Scaled value, and a value of b (2 to 6) that reads the same bucket.
  const std::pair<double, double> cases[] = {{-0.1, 1.0}, {0.0, 2.0}, {10.0 / 49, 2 + 4 * 10.5 / 49},
                                             {0.5, 4.0},  {1.0, 6.0}, {48.5 / 49, 2 + 4 * 48.2 / 49}};
  for (const auto& [scaled, own] : cases) {
    // The check is relative because cases can share a bucket: scaled 1.0 and 48.5 / 49 both land
    // in bucket 49.
    const std::size_t before = model.getFrequency(B, own);
    model.countValue(B, scaled);
    EXPECT_EQ(model.getFrequency(B, own), before + 1) << scaled;
  }
}

TEST_F(CPCModelTest, TheNewInstanceIsPlacedAndClassifiedInTheAttributesOwnUnits) {
  // Set first on purpose, so that the next call has a class to forget.
  model.setInstanceClass(1);
  model.setInstanceValue(B, 4.0);
  EXPECT_TRUE(rtzIsUnknownValue(model.getInstanceValue(Class)));  // another value forgets the class
  EXPECT_EQ(model.instancePositions(), (std::vector<int>{200, -1, -1, -1, -1}));
  EXPECT_EQ(model.getValueString(B), "4.");
  EXPECT_EQ(model.getValueString(A), "Unknown");

  // Example 2 has b = 4 exactly and class yes, hence code 0 and neighbour 2.
  EXPECT_EQ(model.classifyInstance(0, 0, 1, 0), 0u);
  EXPECT_EQ(model.getNeighbours(), std::vector<std::size_t>{2});
  // The unknown values now stand at their unknown positions.
  EXPECT_EQ(model.instancePositions(), (std::vector<int>{200, 200, 266, 200, -1}));
  // Classifying returned the class without storing it, as the -1 above shows; the caller has to
  // set it for the class axis to get a position.
  model.setInstanceClass(0);
  EXPECT_EQ(model.getValueString(Class), "yes");
  EXPECT_EQ(model.instancePositions().back(), 0);

  // A click at the unknown place of a nominal axis gives the unknown value, not a code.
  model.setInstanceValue(A, -1.0);
  EXPECT_TRUE(rtzIsUnknownValue(model.getInstanceValue(A)));
  model.setInstanceValue(Z, 7.0);  // no range: the axis middle
  EXPECT_EQ(model.instancePositions()[3], 200);
  model.setInstanceValue(A, 3);
  EXPECT_EQ(model.getValueString(A), "z");
  // a has codes 0 to 3, so 4 is the first one refused.
  EXPECT_EQ(failureOf([&] { model.setInstanceValue(A, 4); }), "Illegal value index:4 of attribute 1");
  model.clearInstance();
  EXPECT_FALSE(model.hasInstanceValues());
}

TEST_F(CPCModelTest, RuleBoundsNarrowAndWidenLikeTheClicksOfTheRulesMode) {
  // The first bound on a free continuous attribute becomes its lower bound; a second one above it
  // becomes the upper bound.
  model.setRuleBound(B, 3.0);
  EXPECT_EQ(model.getCurrentRule().formatConditions(model.getTrainingSet()), "b>3");
  model.setRuleBound(B, 5.0);
  EXPECT_EQ(model.getCurrentRule().formatConditions(model.getTrainingSet()), "b>3 & b<5");
  model.setRuleBound(B, 2.5);  // below the lower bound: only the lower bound moves
  EXPECT_EQ(model.getCurrentRule().formatConditions(model.getTrainingSet()), "b>2.5 & b<5");
  model.setRuleBound(B, 4.0);  // between: a new lower bound alone
  EXPECT_EQ(model.getCurrentRule().formatConditions(model.getTrainingSet()), "b>4");
  EXPECT_FALSE(model.addRule());  // no class yet
  model.setRuleBound(A, -1.0);    // the unknown place is ignored
  model.setRuleBound(A, 1);
  model.setRuleBound(Class, 1);
  EXPECT_EQ(model.getCurrentRule().formatConditions(model.getTrainingSet()), "b>4 & a=x");
  // The class bound is kept apart from the conditions and forms the conclusion.
  EXPECT_EQ(model.getCurrentRule().formatConclusion(model.getTrainingSet()), "c=no");
  EXPECT_EQ(model.ruleClass(), 1);
  // b>4 starts at 200 and is open to the top, a=x pins both ends to 133, and the unbounded m and z
  // span their whole axes from 0 to 400.
  EXPECT_EQ(model.ruleLowerPositions(), (std::vector<int>{200, 133, 0, 0, 400}));
  EXPECT_EQ(model.ruleUpperPositions(), (std::vector<int>{400, 133, 400, 400, 400}));

  EXPECT_TRUE(model.addRule());
  EXPECT_TRUE(model.addRule());  // already listed
  EXPECT_EQ(model.getRules().size(), 1u);
  // Clears the current rule but not the list, which is why rule 0 can still be selected below.
  model.resetRules();
  EXPECT_EQ(model.ruleClass(), -1);
  EXPECT_EQ(model.ruleLowerPositions(), std::vector<int>(5, -1));
  model.selectRule(0);
  EXPECT_EQ(model.getSelectedRule(), 0);
  EXPECT_EQ(model.ruleClass(), 1);
  model.deleteRule(0);
  EXPECT_TRUE(model.getRules().empty());
  // Deleting the selected rule also drops the selection.
  EXPECT_EQ(model.getSelectedRule(), -1);
}

TEST_F(CPCModelTest, UseWeightsIsRefusedWhileACalculationRunsAndAStopEndsItsWaitAtOnce) {
  // The long delay holds the calculation in its waiting phase, so the state checks below do not
  // race against its end.
  model.setCalculationDelay(std::chrono::hours(1));
  model.startWeightCalculation(0, 0, 0, 0.2);
  int percent;
  EXPECT_EQ(model.getCalcState(percent), CPCModel::CalculatingWeights);
  EXPECT_FALSE(model.useWeights(true));
  EXPECT_FALSE(model.isUsingWeights());
  model.stopWeightCalculation();  // would take an hour if the wait ignored the stop
  EXPECT_EQ(model.getCalcState(percent), CPCModel::Ready);
  EXPECT_TRUE(model.useWeights(true));
  EXPECT_EQ(model.getWeight(B), 1.0);  // nothing was calculated
}

TEST_F(CPCModelTest, CalculatedWeightsAreUsedForDrawingAndForClassifying) {
  model.setCalculationDelay(std::chrono::milliseconds(0));
  model.startWeightCalculation(0, 0, 0, 0.2);
  waitUntilReady(model);
  EXPECT_EQ(model.takeCalculationError(), "");
  // The reference comes from the same algorithm run directly with the same settings, so the
  // weights are compared exactly. It holds no entry for the class, whose weight stays 1.
  std::vector<double> expected;
  rtzReliefF(0, 0, 0, 0.2, 1).calcWeights(model.getTrainingSet(), expected);
  ASSERT_TRUE(model.useWeights(true));
  for (std::size_t f = 0; f < expected.size(); ++f) EXPECT_EQ(model.getWeight(f), expected[f]);
  EXPECT_EQ(model.getWeight(Class), 1.0);
  // The cast cuts the fraction off just as the model does; rounding could differ by one.
  EXPECT_EQ(model.getExampleValue(4, B), static_cast<int>(400 * expected[B]));
  model.setInstanceValue(B, 4.0);
  EXPECT_EQ(model.classifyInstance(0, 0, 1, 1), 0u);
  // Switching off brings back the weight 1 that was in force before.
  model.useWeights(false);
  EXPECT_EQ(model.getWeight(B), 1.0);
}

TEST(CPCModel, ValuesNearTheLargestDoublesArePlacedOnTheAxis) {
  TempFolder folder;
  const char* const wide = "#attributes\nb continuous\nc nominal\n#codes c\nyes\nno\n#End of codes\n#class\nc\n";
  // The width would be 2e308, above the largest double of about 1.8e308, so a plain maximum minus
  // minimum gives infinity.
  CPCModel model{writeKnowledgeBase(folder, wide, "-1e308,yes\n1e308,no\n0,yes\n"), 400};
  // The range's width overflows a double; the positions must not.
  EXPECT_EQ(model.getExampleValue(0, 0), 0);
  EXPECT_EQ(model.getExampleValue(1, 0), 400);
  EXPECT_EQ(model.getExampleValue(2, 0), 200);
  // The first call sets the lower bound and the second, being higher, the upper one; both go
  // through the same scaling as the examples.
  model.setRuleBound(0, -1e308);
  model.setRuleBound(0, 1e308);
  EXPECT_EQ(model.ruleLowerPositions()[0], 0);
  EXPECT_EQ(model.ruleUpperPositions()[0], 400);
  model.setInstanceValue(0, 1e308);
  EXPECT_EQ(model.instancePositions()[0], 400);
}
