/*
 * Learns sets small enough to count by hand and checks the naive Bayes model's priors,
 * probabilities, predictions, errors and text form. The model keeps one description per label,
 * holding value counts for the features, and scores a label by its prior times the conditional
 * probabilities. Labels are addressed by order of first appearance, not by class code, so position
 * 0 can hold label 1. Further tests write models and read them back, train through vekNaiveBayes,
 * and create models from a parameter list that can put a discretization before learning.
 */
#include "learn/vekNBLearnedData.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "learn/NaiveBayesParaList.h"
#include "learn/vekNaiveBayes.h"
#include "library/learn/LearnTestSets.h"
#include "transform/vekFeatDiscretizeEL.h"

using vekTest::continuous;
using vekTest::nominal;

namespace {
const double missing = getMissingValue();

// colour (r, g), then the class (A, B): r A, g B, r A.
std::unique_ptr<vekDataSet> colours() {
  // Once learned, A is at position 0 with prior 2/3 and B at position 1 with prior 1/3; the
  // expected numbers of several tests rest on this.
  return vekTest::makeDataSet({nominal("colour", {"r", "g"}), nominal("class", {"A", "B"})}, {{0, 0}, {1, 1}, {0, 0}},
                              1);
}

// Comparing texts stands in for comparing models, as in the round trip below.
std::string textOf(const vekNBLearnedData& model) {
  std::ostringstream out;
  model.write(out);
  return out.str();
}
}  // namespace

TEST(vekNBLearnedData, CountsValuesPerLabelInOrderOfFirstAppearance) {
  auto set = vekTest::makeDataSet({continuous("x"), nominal("class", {"A", "B"}), nominal("c", {"u", "v"})},
                                  {{1.5, 1, 0}, {2.0, 0, 0}, {1.5, 1, missing}, {1.5, 1, 1}}, 1);
  vekNBLearnedData model;
  model.learn(*set);
  ASSERT_EQ(model.getLabelCount(), 2u);
  EXPECT_EQ(model.getLabel(0), 1.0);  // B comes first in the examples
  EXPECT_EQ(model.getLabel(1), 0.0);
  EXPECT_DOUBLE_EQ(model.getPrior(0), 0.75);
  EXPECT_DOUBLE_EQ(model.getPrior(1), 0.25);
  EXPECT_EQ(model.getExamplesLearned(), 4u);
  EXPECT_EQ(model.getFeatureNames(), (std::vector<std::string>{"x", "class", "c"}));
  // Names and types cover all columns, the class included, so a feature's position is its column
  // in the set.
  EXPECT_EQ(model.getFeatureTypes(), (std::vector<int>{0, 1, 1}));

  const vekNBLabelDescription& b = model.getDescription(0);
  EXPECT_EQ(b.getExampleCount(), 3u);
  // B's three examples all have 1.5; the 2.0 belongs to A, and a value never seen with a label
  // counts 0.
  EXPECT_EQ(b.getCount(0, 1.5), 3);
  EXPECT_EQ(b.getCount(0, 2.0), 0);
  EXPECT_EQ(b.getCount(1, 1.0), 0);  // the class is not counted
  // A missing value is counted like any other value and matched only by missing values.
  EXPECT_EQ(b.getCount(2, missing), 1);
  EXPECT_EQ(b.getCount(2, 0.0), 1);
  // B has u, missing and v in this column, so v is one of three: the missing value stays in the
  // denominator.
  EXPECT_DOUBLE_EQ(b.conditionalProbability(2, 1.0), 1.0 / 3.0);
  // The entries follow the order of appearance among B's examples: u, missing, v.
  ASSERT_EQ(b.getMap(2).entries().size(), 3u);
  EXPECT_EQ(b.getMap(2).entries()[1].count, 1);
  EXPECT_TRUE(vekValue::isMissing(b.getMap(2).entries()[1].value));
  learntest::expectThrowWith<std::out_of_range>([&] { b.getCount(7, 0.0); }, "Out of range. No feature at position 7");
  learntest::expectThrowWith<std::out_of_range>([&] { b.conditionalProbability(3, 0.0); },
                                                "Out of range. No feature at position 3");
}

TEST(vekNBLearnedData, AnUnseenValueContributesPriorOverN) {
  auto set = colours();
  vekNBLearnedData model;
  model.learn(*set);
  EXPECT_DOUBLE_EQ(model.conditionalProbability(0, 0, 0.0), 1.0);
  // A never occurs with g, so its prior 2/3 is divided by 3, giving 2/9 and not a zero that would
  // wipe out the product. The 3 is the number of all examples learned, since A itself has only
  // two.
  EXPECT_DOUBLE_EQ(model.conditionalProbability(0, 0, 1.0), (2.0 / 3.0) / 3.0);
  EXPECT_DOUBLE_EQ(model.conditionalProbability(1, 0, 0.0), (1.0 / 3.0) / 3.0);
  EXPECT_DOUBLE_EQ(model.conditionalProbability(1, 0, missing), (1.0 / 3.0) / 3.0);
  EXPECT_DOUBLE_EQ(model.classify(learntest::sampleOf({0, missing})), 0.0);
  // For g, A scores 2/3 * 2/9 = 4/27 and B scores 1/3 * 1 = 9/27, so B wins despite its smaller
  // prior.
  EXPECT_DOUBLE_EQ(model.classify(learntest::sampleOf({1, missing})), 1.0);
  learntest::expectThrowWith<std::out_of_range>([&] { model.conditionalProbability(2, 0, 0.0); },
                                                "Out of range. No label at position 2");
}

TEST(vekNBLearnedData, EqualScoresGoToTheLargerPriorThenTheEarlierLabel) {
  // A: x; B: x, y. For x: A scores 1/3 * 1, B scores 2/3 * 1/2, the same double.
  auto uneven = vekTest::makeDataSet({nominal("f", {"x", "y"}), nominal("class", {"A", "B"})},
                                     {{0, 0}, {0, 1}, {1, 1}}, 1);
  vekNBLearnedData model;
  model.learn(*uneven);
  // A appears first in the set, so only B's larger prior of 2/3 can explain this result.
  EXPECT_DOUBLE_EQ(model.classify(learntest::sampleOf({0, missing})), 1.0);

  auto even = vekTest::makeDataSet({nominal("f", {"x", "y"}), nominal("class", {"A", "B"})},
                                   {{0, 1}, {0, 0}}, 1);
  // The same model learns again and must drop its old counts: added together, the sets would give
  // A two and B three examples, and the priors would no longer be equal.
  model.learn(*even);
  EXPECT_DOUBLE_EQ(model.classify(learntest::sampleOf({0, missing})), 1.0);  // B appeared first
}

TEST(vekNBLearnedData, ContinuousValuesWithoutDiscretizationMatchExactly) {
  auto set = vekTest::makeDataSet({continuous("x"), nominal("class", {"A", "B"})}, {{1.0, 0}, {2.0, 1}, {-0.0, 1}}, 1);
  vekNBLearnedData model;
  model.learn(*set);
  // B's two examples hold 2 and -0, so each value has probability 1/2.
  EXPECT_DOUBLE_EQ(model.conditionalProbability(1, 0, 2.0), 0.5);
  EXPECT_DOUBLE_EQ(model.conditionalProbability(1, 0, 0.0), 0.5);  // -0 equals 0
  // There is no tolerance: a value this close to A's 1.0 is still unseen and gets the prior 1/3
  // over 3.
  EXPECT_DOUBLE_EQ(model.conditionalProbability(0, 0, 1.0000001), (1.0 / 3.0) / 3.0);
}

TEST(vekNBLearnedData, RefusesWhatItCannotUse) {
  vekNBLearnedData model;
  // A model that has never learned throws here, unlike one that learned from an empty set, which
  // predicts the missing value.
  learntest::expectThrowWith<std::out_of_range>([&] { model.classify(vekSample()); },
                                                "Out of range. No label at position 4294967295");
  auto noClass = vekTest::makeDataSet({nominal("f", {"x"})}, {{0}});
  learntest::expectThrowWith<std::runtime_error>([&] { model.learn(*noClass); }, "Error: training is set not calibrated");
  auto set = colours();
  model.learn(*set);
  // The sample must have a cell for the class too, even though its value is not used.
  learntest::expectThrowWith<std::invalid_argument>([&] { model.classify(learntest::sampleOf({0})); },
                                                    "The example's size is wrong");
  EXPECT_TRUE(model.isCompatible(*set));
  EXPECT_FALSE(model.isCompatible(*noClass));
}

TEST(vekNBLearnedData, LearnedFromNoExamplesPredictsTheMissingValue) {
  auto set = colours();
  vekDataSet empty;
  // Copies the features and the class but no examples. Training needs the class to be set, not
  // rows to be present.
  set->copyStructure(&empty);
  vekNBLearnedData model;
  vekNaiveBayes().train(model, empty);
  EXPECT_EQ(model.getLabelCount(), 0u);
  EXPECT_TRUE(vekValue::isMissing(model.classify(learntest::sampleOf({0, 0}))));
  // A missing prediction matches no class, so none of the three examples counts as right.
  EXPECT_EQ(vekNaiveBayes().test(model, *set), 0.0);
}

TEST(vekNBLearnedData, TextFormWritesAndReadsBack) {
  auto set = colours();
  vekNBLearnedData model;
  model.learn(*set);
  // A description is the label, its prior in six digits, its number of examples and its maps.
  // There are two feature names but one map, that of colour, and "0  2" in it says that value 0
  // was counted twice.
  const std::string text =
      "#feature names\n< colour\tclass\t>\n\n"
      "#feature types: 0 - continuous, 1 - discrete\n< 1\t1\t>\n\n"
      "#number of examples learned\n3\n\n"
      "#learned data's label descriptions\n<\n"
      "#label description\n0  0.666667 2\n<\n < < 0  2 > >\n>\n\n"
      "#label description\n1  0.333333 1\n<\n < < 1  1 > >\n>\n\n"
      ">\n\n";
  EXPECT_EQ(textOf(model), text);

  vekNBLearnedData copy;
  std::istringstream in(text);
  copy.read(in);
  EXPECT_EQ(textOf(copy), text);
  EXPECT_EQ(copy.getLabelCount(), 2u);
  // An exact comparison on purpose: the printed 0.333333 would fail it, while 1 example out of 3
  // gives the same double again.
  EXPECT_EQ(copy.getPrior(1), 1.0 / 3);  // from the counts, not the rounded text
}

// In exact arithmetic both scores for 0 are 1/6. From the printed priors A would get 0.833333 / 5
// = 0.1666666 against B's 0.166667, which is why a reader must take the priors from the counts.
TEST(vekNBLearnedData, AModelReadBackClassifiesAsTheOneWritten) {
  // The class last (A: 0 once in five, B: 0 once in one, so 0 scores 5/6 * 1/5 against
  // 1/6 * 1, and the priors printed as 0.833333 and 0.166667 would turn the result), and the
  // class between two features with missing values.
  auto last = vekTest::makeDataSet({nominal("v", {"0", "1"}), nominal("class", {"A", "B"})},
                                   {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 1}}, 1);
  auto middle = vekTest::makeDataSet(
      {nominal("shape", {"o", "x"}), nominal("class", {"A", "B", "C"}), nominal("size", {"s", "m", "l"})},
      {{0, 0, 0}, {1, 1, missing}, {missing, 1, 2}, {0, 2, 1}, {1, 0, 0}, {0, 2, 2}}, 1);
  // The elements of the braced list are const, so the unique pointers are moved into it and can
  // only be visited by reference.
  for (const auto& set : {colours(), std::move(last), std::move(middle)}) {
    vekNBLearnedData model;
    model.learn(*set);
    vekNBLearnedData copy;
    std::istringstream in(textOf(model));
    copy.read(in);
    EXPECT_EQ(copy.getClassIndex(), set->getClassIndex());
    const auto width = static_cast<std::size_t>(set->getFeatureCount());
    // Every combination of values, missing ones included.
    for (int combination = 0; combination < 64; ++combination) {
      vekSample example(width);
      // The combination is read as base-4 digits, one per column, with 3 for missing: 27 = 3 + 2 *
      // 4 + 1 * 16 gives missing, 2, 1. Three columns use all 64 numbers, two columns meet their
      // 16 combinations four times. A 2 in a column with two codes is a value never seen.
      for (std::size_t f = 0, rest = static_cast<std::size_t>(combination); f < width; ++f, rest /= 4)
        example[f] = rest % 4 == 3 ? missing : static_cast<double>(rest % 4);
      // Both predictions may be the same wrong class; what counts is that the copy agrees with the
      // original model.
      EXPECT_TRUE(isSameValue(copy.classify(example), model.classify(example))) << combination;
    }
  }
}

TEST(vekNBLearnedData, ReadErrorsNameWhatFailed) {
  // Each text is valid up to one point, so the cases walk through the reader's stages in order.
  // The headings can be left out, and text that ends too early gives the same error as a wrong
  // token, as the two cases for the list show. In the last case description 0 is complete with an
  // empty list of maps, so the x belongs to description 1.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "Error reading the feature names"},
      {"< a\t>\n x", "Error reading the feature types"},
      {"< a\t> < 1\t> x", "Error reading the number of learned examples"},
      {"< a\t> < 1\t> 3 x", "Error reading the label descriptions"},
      {"< a\t> < 1\t> 3 <", "Error reading the label descriptions"},
      {"< a\t> < 1\t> 3 < #label description\n ? x", "Error reading the label description 0"},
      {"< a\t> < 1\t> 3 < 0 1 3 < > 1 x", "Error reading the label description 1"},
  };
  for (const auto& c : cases) {
    vekNBLearnedData model;
    std::istringstream in(c.text);
    learntest::expectThrowWith<std::runtime_error>([&] { model.read(in); }, c.error);
  }
}

TEST(vekNBLabelDescription, ReadErrorsNameWhatFailed) {
  // The last two texts differ only in the final x. After map 0 is closed, another token is taken
  // for the start of map 1, whereas the end of the text leaves the list of maps unclosed.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "Error reading the label"},
      {"0 x", "Error reading the label's probability"},
      {"0 0.5 x", "Error reading the label's number of examples"},
      {"0 0.5 2 x", "Error reading the feature maps for this label"},
      {"0 0.5 2 < < < 0 2 x", "Error reading the label's feature map 0"},
      {"0 0.5 2 < < < 0 2 > > x", "Error reading the label's feature map 1"},
      {"0 0.5 2 < < < 0 2 > >", "Error reading the feature maps for this label"},
  };
  for (const auto& c : cases) {
    vekNBLabelDescription description;
    std::istringstream in(c.text);
    learntest::expectThrowWith<std::runtime_error>([&] { description.read(in); }, c.error);
  }
}

TEST(vekNaiveBayes, TrainsOnlyOnACalibratedSetAndPrintsItsName) {
  vekNaiveBayes algorithm;
  std::ostringstream out;
  algorithm.print(out);
  EXPECT_EQ(out.str(), "VEK Algorithm: Naive Bayes\n\n");

  vekNBLearnedData model;
  auto set = colours();
  algorithm.train(model, *set);
  auto noClass = vekTest::makeDataSet({nominal("f", {"x"})}, {{0}});
  // The class is checked before the model is cleared, so a refused set costs nothing already
  // learned.
  learntest::expectThrowWith<std::runtime_error>([&] { algorithm.train(model, *noClass); },
                                                 "Error: training is set not calibrated");
  EXPECT_EQ(model.getLabelCount(), 2u);  // the refused set changed nothing
  // The model still knows the colours, r for A and g for B, and gets all three examples right.
  EXPECT_DOUBLE_EQ(algorithm.test(model, *set), 1.0);
}

TEST(NaiveBayesParaList, OffersAnOptionalInitialDiscretization) {
  FactoryParams::NaiveBayesParaList list;
  ASSERT_EQ(list.getCount(), 1);
  // A position past the last parameter gives null and does not throw.
  EXPECT_EQ(list.getParam(1), nullptr);
  // The cast gives null for a parameter of another kind, hence the assertion before its first use.
  auto* param = dynamic_cast<FactoryParams::Factory*>(list.getParam(0));
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->getName(), "Initial discretization");
  EXPECT_EQ(param->getDescription(), "Disretization to apply before running the algorithm");
  EXPECT_TRUE(param->allowsNone());
  EXPECT_EQ(param->getChosen(), nullptr);
  EXPECT_EQ(param->getGroup().getShortName(), "OCTD");

  auto set = vekTest::makeDataSet({continuous("x"), nominal("class", {"A", "B"})},
                                  {{0.0, 0}, {1.0, 0}, {9.0, 1}, {10.0, 1}}, 1);
  // With nothing chosen, the model learns x as it stands, as continuous type 0.
  auto plain = list.createLearnedData();
  plain->learn(*set);
  EXPECT_EQ(plain->getFeatureTypes()[0], 0);

  // The choice has to be made before createLearnedData, which builds it into the model it returns.
  param->select(param->getGroup().findByShortName(FeatDiscretizeELUtils::shortName));
  auto binned = list.createLearnedData();
  binned->learn(*set);
  // The model describes the features after the transformation, so x is now discrete.
  EXPECT_EQ(binned->getFeatureTypes()[0], 1);
  // 0.5 falls into the first bin with 0 and 1, 9.5 into the last with 9 and 10.
  EXPECT_DOUBLE_EQ(binned->classify(learntest::sampleOf({0.5, missing})), 0.0);
  // This shows that examples are binned when classified: as a raw value 9.5 would be unseen for
  // both labels, and with equal priors the earlier label, A, would win.
  EXPECT_DOUBLE_EQ(binned->classify(learntest::sampleOf({9.5, missing})), 1.0);
  // The discretization worked on the model's side only; the caller's x is still continuous.
  EXPECT_EQ(set->getFeatures().getFeature(0)->getType(), vekFeatureAttr::Continuous);
}
