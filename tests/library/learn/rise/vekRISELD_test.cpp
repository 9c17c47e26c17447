/*
 * Learns small hand-written sets with vekRISELD and checks the rules, distances, winners, reports
 * and refusals that come out. A test changes a few options, builds the model with makeModel, calls
 * learn and then reads the rules by position. Normally a rule starts from one example and widens
 * towards others of its class. The order of generalising depends on the thread's random generator,
 * so tests that are sensitive to it seed the generator just before learn. Where a test needs a
 * rule that wins nothing to stay in place, it switches removeNoWins off. The last tests compare
 * runs with different thread counts and start learning from SNMC prototypes.
 */
#include "learn/rise/vekRISELD.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "library/learn/LearnTestSets.h"
#include "learn/vekParallel.h"
#include "runtime/CrtRandom.h"
#include "vekLibraryHooks.h"

using vekTest::continuous;
using vekTest::nominal;

// Fills an unknown feature value and also the class cell of a sample that is still to be
// classified, since a sample is as wide as the schema.
const double missing = getMissingValue();

namespace {

// The defaults of the learning command, with the options a test names changed.
vekRISELD::Options defaults() { return {}; }

// Passes the options by position. Several of them are flags, so two swapped arguments would still
// compile and quietly test another setting; keep this order equal to the constructor's.
std::unique_ptr<vekRISELD> makeModel(const vekRISELD::Options& o) {
  return std::make_unique<vekRISELD>(o.usePruning, o.q, o.p, o.distanceToUnknown, o.useOptimizations, o.removeNoWins,
                                     o.speedUp, o.lessRules, o.runSNMCFirst);
}

// Rows of this schema hold codes by their position in these lists: red is 0 and green 1, A is 0
// and B 1. The class is column 2, the index handed to makeDataSet.
const std::vector<vekTest::Feature> xColourClass = {continuous("x"), nominal("colour", {"red", "green"}),
                                                    nominal("class", {"A", "B"})};

// Two identical examples of class A and one far example of class B.
std::unique_ptr<vekDataSet> twinsAndOther() {
  return vekTest::makeDataSet(xColourClass, {{1, 0, 0}, {1, 0, 0}, {5, 1, 1}}, 2);
}

// The size test must come first: with a tail longer than the text, the unsigned subtraction would
// wrap to a huge position and compare would throw std::out_of_range.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// With removeNoWins off, the losing twin's rule stays, so all three rules can be examined at the
// positions of their examples. A rule's right count leaves out the example it came from, while its
// wins include it: rule 1 has one right but two wins.
TEST(vekRISELD, IdenticalExamplesCoverEachOtherAndTheLaterRuleWinsTheFullTie) {
  auto options = defaults();
  options.removeNoWins = false;
  auto model = makeModel(options);
  auto set = twinsAndOther();
  model->learn(*set);

  ASSERT_EQ(model->getRuleCount(), 3);
  EXPECT_TRUE(model->getRule(0).covered.contains(1));
  EXPECT_TRUE(model->getRule(1).covered.contains(0));
  EXPECT_EQ(model->getRule(0).right, 1);
  EXPECT_EQ(model->getRule(0).wrong, 0);
  EXPECT_DOUBLE_EQ(model->ruleDistance(0, model->getExemplar(1).values, 1.0), 0.0);
  // Equal distance and Laplace accuracy: rule 1, the later one, wins both twins.
  EXPECT_EQ(model->getRule(0).wins, 0);
  EXPECT_EQ(model->getRule(1).wins, 2);
  EXPECT_EQ(model->getRule(2).wins, 1);
  // Laplace accuracy is (right + 1) / (right + wrong + 2) with two classes: (1 + 1) / (1 + 0 + 2)
  // = 2/3 for a twin, and (0 + 1) / (0 + 0 + 2) = 0.5 for rule 2, which covers no other example.
  EXPECT_DOUBLE_EQ(model->laplaceAccuracy(0), 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(model->laplaceAccuracy(2), 0.5);
  EXPECT_DOUBLE_EQ(model->trainingAccuracy(), 1.0);
  EXPECT_DOUBLE_EQ(model->classify(learntest::sampleOf({1, 0, missing})), 0.0);
  EXPECT_DOUBLE_EQ(model->classify(learntest::sampleOf({5, 1, missing})), 1.0);
}

TEST(vekRISELD, ReportOfThreeRulesOneWithoutWinsGrowsWithEachRequest) {
  auto options = defaults();
  options.removeNoWins = false;
  auto model = makeModel(options);
  auto set = twinsAndOther();
  model->learn(*set);

  // The text after the time line, which is kept out because the measured seconds differ from run
  // to run. Numbering starts at 1 here, so "Rule No: 3" is getRule(2); it shows 0 / 0 because no
  // other example lies in it, yet it wins its own.
  const std::string rules =
      "Number of Classes : 2\n"
      "Number of Examples in Class A : 2\n"
      "Number of Examples in Class B : 1\n"
      "Rule No: 1\nIF \n    x is >= 1.000000 and <= 1.000000\n    colour=red\nTHEN CLASS IS \n    A\n"
      "Laplace : 0.666667\nRule Accuracy (Right/All) : 1 / 1\nRule Wins : 0\nRule Correct Wins : 0\n\n"
      "Rule No: 2\nIF \n    x is >= 1.000000 and <= 1.000000\n    colour=red\nTHEN CLASS IS \n    A\n"
      "Laplace : 0.666667\nRule Accuracy (Right/All) : 1 / 1\nRule Wins : 2\nRule Correct Wins : 2\n\n"
      "Rule No: 3\nIF \n    x is >= 5.000000 and <= 5.000000\n    colour=green\nTHEN CLASS IS \n    B\n"
      "Laplace : 0.500000\nRule Accuracy (Right/All) : 0 / 0\nRule Wins : 1\nRule Correct Wins : 1\n\n"
      "No Winning Rules : 1\n"
      "Total Training Accuracy : 1.000000\n";
  const std::string first = model->buildReport();
  // rfind with position 0 can match at the very start and nowhere else, so this is a starts-with
  // test.
  EXPECT_EQ(first.rfind("Execution Time : ", 0), 0u);
  EXPECT_NE(first.find(" sec\n" + rules), std::string::npos);
  EXPECT_TRUE(endsWith(first, "No Winning Rules : 1\nTotal Training Accuracy : 1.000000\n"));
  // The model keeps its report text and appends to it, so the second request returns the first
  // text twice, with the same time in both halves. Code that wants a single report must ask a
  // model once.
  EXPECT_EQ(model->buildReport(), first + first);
}

// The default options drop rules without wins. Of the twins' two equal rules one loses both ties,
// so three rules become two; the accuracy stays at 1.0 because the remaining twin rule covers both
// examples.
TEST(vekRISELD, RemoveNoWinsDropsTheRuleThatWinsNothing) {
  auto model = makeModel(defaults());
  auto set = twinsAndOther();
  model->learn(*set);
  ASSERT_EQ(model->getRuleCount(), 2);
  for (int r = 0; r < 2; ++r) EXPECT_GT(model->getRule(r).wins, 0);
  EXPECT_DOUBLE_EQ(model->trainingAccuracy(), 1.0);
}

TEST(vekRISELD, NumericValuesOutsideTheTrainingRangeAreMeasuredAtItsEnd) {
  auto options = defaults();
  options.removeNoWins = false;
  auto model = makeModel(options);
  auto set = vekTest::makeDataSet({continuous("x"), nominal("class", {"A", "B"})}, {{0, 0}, {10, 1}}, 1);
  model->learn(*set);
  ASSERT_EQ(model->getRuleCount(), 2);
  // Finds the rule by its bound and not by its position, so the test does not rely on the order in
  // which learning leaves the rules.
  const int atTen = model->getRule(0).conditions[0].lower == 10 ? 0 : 1;
  // The examples set the range of x to 0..10, and a value beyond it is moved to the nearer end
  // before measuring: 25 counts as 10 and -7 as 0.
  EXPECT_DOUBLE_EQ(model->ruleDistance(atTen, {25.0}, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(model->ruleDistance(atTen, {-7.0}, 1.0), model->ruleDistance(atTen, {0.0}, 1.0));
  EXPECT_DOUBLE_EQ(model->ruleDistance(atTen, {5.0}, 1.0), 0.25);  // ((10 - 5) / 10) squared, one attribute
  EXPECT_DOUBLE_EQ(model->ruleDistance(atTen, {missing}, 1.0), 0.0);
}

// With pruning, a distance that rises above the bound is given up and returned as 1.0, so such a
// result tells "too far" and is not a usable distance. Without pruning the bound has no effect and
// the true 0.25 comes back.
TEST(vekRISELD, PruningCutsADistanceShortAboveTheBound) {
  auto pruned = defaults();
  pruned.removeNoWins = false;
  auto whole = pruned;
  whole.usePruning = false;
  auto set = vekTest::makeDataSet({continuous("x"), continuous("y"), nominal("class", {"A", "B"})}, {{0, 0, 0}, {10, 10, 1}}, 2);
  for (const auto& [options, expected] : {std::pair{pruned, 1.0}, std::pair{whole, 0.25}}) {
    auto model = makeModel(options);
    model->learn(*set);
    const int atOrigin = model->getRule(0).conditions[0].lower == 0 ? 0 : 1;
    // Terms 0.25 + 0.25 over two attributes: 0.25 against a bound of 0.1.
    EXPECT_DOUBLE_EQ(model->ruleDistance(atOrigin, {5.0, 5.0}, 0.1), expected);
    EXPECT_DOUBLE_EQ(model->ruleDistance(atOrigin, {10.0, 10.0}, 1.0), 1.0);
    // A distance equal to the bound is not cut: (0.25 + 0.25) / 2 is exactly 0.25. A rule that
    // ties with the best one so far therefore keeps its true distance, which tie-breaking needs.
    EXPECT_DOUBLE_EQ(model->ruleDistance(atOrigin, {5.0, 5.0}, 0.25), 0.25);
  }
}

TEST(vekRISELD, WithoutARuleNearerThanOneThereIsNoWinnerAndNoClass) {
  auto options = defaults();
  options.removeNoWins = false;
  auto model = makeModel(options);
  // Every pair of examples is at distance 1.0: nothing is nearer than the start.
  auto set = vekTest::makeDataSet({continuous("x"), nominal("class", {"A", "B"})}, {{0, 0}, {1, 1}}, 1);
  model->learn(*set);
  // Each exemplar is inside its own rule; the other rule is at 1.0.
  EXPECT_DOUBLE_EQ(model->trainingAccuracy(), 1.0);
  // After the first deletion the remaining rule moves from position 1 to 0, so position 0 is
  // deleted twice. An exemplar whose own rule is gone cannot fall to the other one at 1.0, because
  // a winner must be strictly nearer than that.
  model->deleteRule(0);
  model->deleteRule(0);
  EXPECT_EQ(model->getRuleCount(), 0);
  for (int e = 0; e < model->getExemplarCount(); ++e) EXPECT_EQ(model->getExemplar(e).winner, -1);
  EXPECT_DOUBLE_EQ(model->trainingAccuracy(), 0.0);
  // The lack of a winning rule shows as a missing value, not as a class code or an exception, so
  // callers have to test for it.
  EXPECT_TRUE(vekValue::isMissing(model->classify(learntest::sampleOf({0, 0}))));
}

TEST(vekRISELD, DeletedRuleStaysStoredForOneUndo) {
  auto options = defaults();
  options.removeNoWins = false;
  auto model = makeModel(options);
  auto set = twinsAndOther();
  model->learn(*set);
  // Taken before the deletion, because deleteRule reassigns exemplars. The undo has two steps:
  // restoreDeletedRule brings back the rule, then setWinners hands back this saved assignment.
  const std::vector<int> winners = model->getWinners();
  const double accuracy = model->trainingAccuracy();
  const int lastClass = model->getRule(2).classCode;

  model->deleteRule(1);
  EXPECT_EQ(model->getRuleCount(), 2);
  EXPECT_EQ(model->getRule(1).classCode, lastClass);  // the last rule moved into the gap
  EXPECT_TRUE(model->getRule(2).covered.contains(0));  // the deleted rule, just past the count
  EXPECT_EQ(model->getExemplar(2).winner, 1);          // its exemplar followed the moved rule

  // The undo is given the position of the deletion: the stored rule returns to 1 and the rule that
  // had filled the gap goes back to the end. This uses up the stored rule, so a second call
  // returns false.
  ASSERT_TRUE(model->restoreDeletedRule(1));
  model->setWinners(winners);
  EXPECT_EQ(model->getRuleCount(), 3);
  EXPECT_TRUE(model->getRule(1).covered.contains(0));
  EXPECT_EQ(model->getRule(2).classCode, lastClass);
  EXPECT_DOUBLE_EQ(model->trainingAccuracy(), accuracy);
  EXPECT_FALSE(model->restoreDeletedRule(1));
}

TEST(vekRISELD, OnlyTheLastDeletionCanBeUndone) {
  auto options = defaults();
  options.removeNoWins = false;
  auto model = makeModel(options);
  auto set = twinsAndOther();
  model->learn(*set);
  // Three rules shrink to one, and the second deletion takes over the single undo place. One
  // restore therefore gives two rules, and the next finds nothing to bring back.
  model->deleteRule(0);
  model->deleteRule(0);
  ASSERT_TRUE(model->restoreDeletedRule(0));
  EXPECT_EQ(model->getRuleCount(), 2);
  EXPECT_FALSE(model->restoreDeletedRule(0));
  // With two rules left, positions 0 and 1 are valid; 2 equals the count and is refused, even
  // though a deleted rule may be stored just past the count.
  learntest::expectThrowWith<std::out_of_range>([&] { model->deleteRule(2); }, "Out of range. No rule at position 2");
}

// Generalising widens a numeric interval to take in the other example and turns a nominal
// condition into "any" when the codes differ. (1, red) with (2, green) gives x in [1, 2] and any
// colour; (9, green) with (10, green) gives [9, 10] and keeps green.
TEST(vekRISELD, GeneralisesTowardsTheNearestExampleOfItsClass) {
  auto options = defaults();
  auto model = makeModel(options);
  auto set = vekTest::makeDataSet(xColourClass, {{1, 0, 0}, {2, 1, 0}, {9, 1, 1}, {10, 1, 1}}, 2);
  crt::srand(1);
  model->learn(*set);
  ASSERT_EQ(model->getRuleCount(), 2);
  for (int r = 0; r < 2; ++r) {
    const RISERule& rule = model->getRule(r);
    if (rule.classCode == 0) {
      EXPECT_EQ(rule.conditions[0].lower, 1);
      EXPECT_EQ(rule.conditions[0].upper, 2);
      EXPECT_TRUE(rule.conditions[1].any);
    } else {
      EXPECT_EQ(rule.conditions[0].lower, 9);
      EXPECT_EQ(rule.conditions[0].upper, 10);
      EXPECT_FALSE(rule.conditions[1].any);
    }
  }
  EXPECT_DOUBLE_EQ(model->classify(learntest::sampleOf({1.5, 1, missing})), 0.0);
  // x = 8 lies outside both rules. The training range is 1 to 10, so the gap to [9, 10] is 1/9 and
  // the gap to [1, 2] is 6/9; green suits both rules, and class B wins.
  EXPECT_DOUBLE_EQ(model->classify(learntest::sampleOf({8, 1, missing})), 1.0);
}

TEST(vekRISELD, ConditionTexts) {
  auto model = makeModel(defaults());
  auto set = twinsAndOther();
  model->learn(*set);
  // The first four values are upper bound, lower bound, nominal code and the any flag, so {2.5,
  // -1, ...} reads as from -1 to 2.5. An any condition gives no text for a nominal feature, and
  // for a numeric one a text without a line break, so in a report the next condition follows on
  // the same line.
  const struct {
    int attribute;
    RISECondition condition;
    const char* text;
  } cases[] = {
      {0, {2.5, -1, 0, false, 0}, "x is >= -1.000000 and <= 2.500000\n"},
      {0, {5, 1, 0, true, 0}, "x is Uknown(any value)"},
      {1, {0, 0, 1, false, 0}, "colour=green\n"},
      {1, {0, 0, missing, false, 0}, "colour=?\n"},
      {1, {0, 0, 0, true, 0}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(model->conditionText(c.attribute, c.condition), c.text);
}

TEST(vekRISELD, MissingNumericValueGivesAnAnyCondition) {
  auto options = defaults();
  options.removeNoWins = false;
  auto model = makeModel(options);
  auto set = vekTest::makeDataSet(xColourClass, {{missing, 0, 0}, {3, 1, 1}, {7, 1, 1}}, 2);
  model->learn(*set);
  // The example without x is the sole one of class A, so its rule has nothing to generalise
  // towards and keeps its first form at position 0.
  const RISECondition& condition = model->getRule(0).conditions[0];
  EXPECT_TRUE(condition.any);
  // An any condition still carries bounds, those of the known x values, 3 and 7. Test the flag
  // before relying on them.
  EXPECT_EQ(condition.lower, 3);
  EXPECT_EQ(condition.upper, 7);
  EXPECT_NE(model->buildReport().find("    x is Uknown(any value)    colour=red\n"), std::string::npos);
}

TEST(vekRISELD, AnExemplarCoveredAgainAfterANarrowedConditionCountsOnce) {
  // The rule of (?, 0) accepts any x and covers (1, 0) from the start. Generalised towards
  // (5, 1), its x condition narrows to [5, 5], so (1, 0) falls outside it again and becomes
  // its next candidate; extending towards it covers it a second time, which must not add
  // to the rule's right count again. (With seed 2 this rule is generalised before the rule
  // of (5, 1) could take the same conditions and replace it.)
  auto options = defaults();
  options.removeNoWins = false;
  auto set = vekTest::makeDataSet({continuous("x"), continuous("y"), nominal("class", {"A", "B"})},
                                  {{missing, 0, 0}, {1, 0, 0}, {5, 1, 0}}, 2);
  auto model = makeModel(options);
  crt::srand(2);
  model->learn(*set);
  // The rule is looked up by source, the position of the example it started from, because its own
  // position can change when rules are replaced.
  int fromMissing = -1;
  for (int r = 0; r < model->getRuleCount(); ++r) {
    const RISERule& rule = model->getRule(r);
    // The covered set holds an example once, so an example counted twice would make right plus
    // wrong larger than the set.
    EXPECT_EQ(rule.right + rule.wrong, rule.covered.size()) << "rule " << r;
    if (rule.source == 0) fromMissing = r;
  }
  ASSERT_GE(fromMissing, 0);
  const RISERule& rule = model->getRule(fromMissing);
  EXPECT_FALSE(rule.conditions[0].any);
  // [5, 5] extended down to the example at 1 gives [1, 5]. Right is then 2, for examples 1 and 2;
  // the rule's own example 0 is not counted.
  EXPECT_EQ(rule.conditions[0].lower, 1);
  EXPECT_EQ(rule.conditions[0].upper, 5);
  EXPECT_TRUE(rule.covered.contains(1) && rule.covered.contains(2));
  EXPECT_EQ(rule.right, 2);
}

TEST(vekRISELD, ClassCountsFollowTheClassCodes) {
  // Code B is in the schema but no example has it; the codes used are 0 and 2.
  auto options = defaults();
  options.removeNoWins = false;
  auto model = makeModel(options);
  auto set = vekTest::makeDataSet({continuous("x"), nominal("class", {"A", "B", "C"})}, {{0, 0}, {1, 0}, {8, 2}, {9, 2}}, 1);
  model->learn(*set);
  // The class count is the number of distinct codes in use, while example counts are asked for by
  // code. Code 2 is therefore valid although it is not below the count, and a loop from 0 up to
  // the count would miss class C.
  EXPECT_EQ(model->getClassCount(), 2);
  EXPECT_EQ(model->getClassExampleCount(0), 2);
  EXPECT_EQ(model->getClassExampleCount(1), 0);
  EXPECT_EQ(model->getClassExampleCount(2), 2);
  // The report names the classes the set holds, not the first two codes.
  EXPECT_NE(model->buildReport().find("Number of Classes : 2\n"
                                      "Number of Examples in Class A : 2\n"
                                      "Number of Examples in Class C : 2\n"
                                      "Rule No: 1\n"),
            std::string::npos);
  EXPECT_DOUBLE_EQ(model->classify(learntest::sampleOf({8.5, missing})), 2.0);
}

// Class B has code 1 while the class count is 1, so a report that walked the codes below the count
// would name A instead.
TEST(vekRISELD, ReportOfASetOfOneClassNamesThatClass) {
  auto model = makeModel(defaults());
  auto set = vekTest::makeDataSet({continuous("x"), nominal("class", {"A", "B"})}, {{0, 1}, {1, 1}, {5, 1}}, 1);
  model->learn(*set);
  EXPECT_NE(model->buildReport().find("Number of Classes : 1\n"
                                      "Number of Examples in Class B : 3\n"
                                      "Rule No: 1\n"),
            std::string::npos);
}

TEST(vekRISELD, RefusesSetsItCannotLearn) {
  auto model = makeModel(defaults());
  auto unlabelled = vekTest::makeDataSet(xColourClass, {{1, 0, 0}, {2, 1, missing}}, 2);
  learntest::expectThrowWith<std::runtime_error>([&] { model->learn(*unlabelled); },
                                                 "Error: an example of the training set has no class");
  // Without a class index the set has no class column at all, which is told apart from a class
  // column with a missing value in it.
  auto noClass = vekTest::makeDataSet(xColourClass, {{1, 0, 0}});
  learntest::expectThrowWith<std::runtime_error>([&] { model->learn(*noClass); },
                                                 "Error: training is set not calibrated");
  auto negative = vekTest::makeDataSet({continuous("x"), continuous("y")}, {{1, -1}}, 1);
  learntest::expectThrowWith<std::runtime_error>([&] { model->learn(*negative); },
                                                 "Error: an example's class is not a class code");
}

// 3.7 is not whole, and 1e300 is far beyond what an int can hold, so both are refused. 2e9 still
// fits below the 32-bit limit of 2147483647 and must come back unchanged from classify.
TEST(vekRISELD, AClassValueIsAWholeNumberAndMayBeLarge) {
  struct Case {
    double label;
    bool learns;
  };
  // A fraction would be cut to another class; a large code costs no more than a small one.
  for (const Case& c : {Case{3.7, false}, Case{1e300, false}, Case{2e9, true}}) {
    auto model = makeModel(defaults());
    auto set = vekTest::makeDataSet({continuous("x"), continuous("y")}, {{1, 0}, {2, c.label}, {8, 0}, {9, c.label}}, 1);
    if (!c.learns) {
      learntest::expectThrowWith<std::runtime_error>([&] { model->learn(*set); },
                                                     "Error: an example's class is not a class code");
      continue;
    }
    model->learn(*set);
    EXPECT_EQ(model->getClassExampleCount(2000000000), 2);
    EXPECT_DOUBLE_EQ(model->classify(learntest::sampleOf({2, missing})), c.label);
    EXPECT_NE(model->buildReport().find("Number of Examples in Class 0 : 2\n"
                                        "Number of Examples in Class 2000000000 : 2\n"),
              std::string::npos);
  }
}

// With the class as the only column, a mean over the attributes has no terms and nothing to divide
// by. The distance must be 0 and not NaN: 0 is nearer than the 1.0 a search starts from, so a rule
// can win and classify returns a class.
TEST(vekRISELD, ASetWithOnlyTheClassHasRulesAtDistanceZero) {
  auto model = makeModel(defaults());
  auto set = vekTest::makeDataSet({nominal("class", {"A", "B"})}, {{0}, {1}, {1}}, 0);
  model->learn(*set);
  EXPECT_EQ(model->getAttributeCount(), 0);
  ASSERT_GT(model->getRuleCount(), 0);
  EXPECT_DOUBLE_EQ(model->ruleDistance(0, {}, 1.0), 0.0);
  EXPECT_FALSE(vekValue::isMissing(model->classify(learntest::sampleOf({missing}))));
}

TEST(vekRISELD, ClassifyChecksTheExampleWidthAndIsCompatibleTheSchema) {
  auto model = makeModel(defaults());
  // Before learning there is no schema to check against, so the result is a missing value.
  // Afterwards a sample needs three cells, the class cell included; two cells throw.
  EXPECT_TRUE(vekValue::isMissing(model->classify(learntest::sampleOf({1, 0, 0}))));
  auto set = twinsAndOther();
  EXPECT_FALSE(model->isCompatible(*set));
  model->learn(*set);
  EXPECT_TRUE(model->isCompatible(*set));
  EXPECT_THROW(model->classify(learntest::sampleOf({1, 0})), std::invalid_argument);
  auto other = vekTest::makeDataSet({continuous("x"), nominal("class", {"A", "B"})}, {{0, 0}}, 1);
  EXPECT_FALSE(model->isCompatible(*other));
}

TEST(vekRISELD, LearnLeavesTheCallersExamplesAlone) {
  auto model = makeModel(defaults());
  auto set = vekTest::makeDataSet(xColourClass, {{1, 0, 0}, {2, 1, 0}, {9, 1, 1}}, 2);
  model->learn(*set);
  // The model learns from its own copy: the caller's sample body still has a single owner, and the
  // copy has a separate body, so changes to one cannot show in the other.
  EXPECT_TRUE(set->getItem(0).sample.isUnique());
  ASSERT_NE(model->getTrainingSet(), nullptr);
  EXPECT_EQ(model->getTrainingSet()->getItemCount(), 3u);
  EXPECT_FALSE(model->getTrainingSet()->getItem(0).sample.sharesBodyWith(set->getItem(0).sample));
}

namespace {
// Everything a learned model shows, except the learning time.
std::string fingerprint(vekRISELD& model) {
  // The first line holds the learning time and is cut off. That is enough for a model's first
  // report; a later one repeats the time line further down, so pass a model that has not been
  // asked yet.
  std::string report = model.buildReport();
  report.erase(0, report.find('\n') + 1);
  std::string winners;
  for (int w : model.getWinners()) winners += std::to_string(w) + ",";
  return report + winners;
}

// Seeds the generator anew for each run, because earlier learning has moved it on and runs are
// comparable only with equal draws. The thread count goes back to 0 afterwards, so later tests do
// not inherit it.
std::string learnWithThreads(const vekRISELD::Options& options, vekDataSet& set, int threads) {
  vekParallel::setThreadCount(threads);
  auto model = makeModel(options);
  crt::srand(7);
  model->learn(set);
  vekParallel::setThreadCount(0);
  return fingerprint(*model);
}
}  // namespace

TEST(vekRISELD, SharingTheScansAmongThreadsLearnsTheSameRules) {
  auto set = learntest::makeMixedSet(400, 3, 3, 3, 11);
  auto plain = defaults();
  auto unpruned = defaults();
  unpruned.usePruning = false;
  auto optimised = defaults();
  optimised.useOptimizations = true;
  optimised.speedUp = false;
  optimised.lessRules = true;
  optimised.p = 1.5;
  // One thread gives the reference for eight. Comparing the whole report and the winner of each
  // exemplar also catches a tie that is settled differently when the scan is shared.
  for (const auto& options : {plain, unpruned, optimised}) {
    const std::string alone = learnWithThreads(options, *set, 1);
    EXPECT_EQ(learnWithThreads(options, *set, 8), alone);
  }
}

namespace {
// Records what the library shows while installed.
class RecordingHooks : public vekLibraryHooks {
 public:
  // The recorder is installed for as long as it lives. Its destructor installs null and does not
  // bring back an earlier object, so two recorders must not overlap.
  RecordingHooks() { install(this); }
  ~RecordingHooks() override { install(nullptr); }
  void showMessage(const std::string& text) override { messages.push_back(text); }
  void beginWait() override { ++waits; }
  // waits returns to 0 when begin and end are paired; waitsEnded tells a finished wait from one
  // that did not begin.
  void endWait() override { --waits, ++waitsEnded; }
  std::vector<std::string> messages;
  int waits = 0;
  int waitsEnded = 0;
};
}  // namespace

TEST(vekRISELD, SeedingWithSNMCStartsFromThePrototypesUnderTheWaitCursor) {
  RecordingHooks hooks;
  auto options = defaults();
  options.runSNMCFirst = true;
  auto model = makeModel(options);
  auto set = learntest::makeMixedSet(60, 2, 2, 2, 5);
  model->learn(*set);
  EXPECT_EQ(hooks.waitsEnded, 1);
  EXPECT_EQ(hooks.waits, 0);
  EXPECT_TRUE(hooks.messages.empty());
  // The prototypes are added to the 60 examples as further exemplars, so the surplus is their
  // number. They go into the model's own training set, while the caller's set keeps its 60 items.
  const int prototypes = model->getExemplarCount() - 60;
  ASSERT_GT(prototypes, 0);
  EXPECT_EQ(model->getTrainingSet()->getItemCount(), 60u + static_cast<std::size_t>(prototypes));
  EXPECT_EQ(set->getItemCount(), 60u);
  ASSERT_GT(model->getRuleCount(), 0);
  // Source numbers at or past the exemplar count show that no rule started from a single exemplar,
  // where source would be that exemplar's position.
  for (int r = 0; r < model->getRuleCount(); ++r) EXPECT_GE(model->getRule(r).source, model->getExemplarCount());
  EXPECT_GT(model->trainingAccuracy(), 0.5);
  EXPECT_FALSE(vekValue::isMissing(model->classify(set->getItem(0).sample)));
}
