/*
 * Trains dataset-wide transforms that hold one column transform for each continuous feature, and
 * checks how they change data and survive being written and read. The helpers form a chain:
 * trained() fits a transform without modifying the data, stateText() writes its state, and
 * readBack() loads that text into an untrained transform from the same creator. Reading a complete
 * record needs this order too: first the creator, which names the column factory, then the state,
 * which holds the keys and trained values.
 */
#include "transform/vekTransform.h"

#include <gtest/gtest.h>

#include "factory/vekFactoryRegistry.h"
#include "library/transform/vekTransformTestData.h"
#include "transform/vekFeatDiscretizeClusteringCenters.h"
#include "transform/vekFeatDiscretizeClusteringMVDMBottomUp.h"
#include "transform/vekFeatDiscretizeClusteringMVDMTopDown.h"
#include "transform/vekFeatDiscretizeEL.h"
#include "transform/vekFeatDiscretizeEntropy.h"
#include "transform/vekFeatDiscretizeES.h"
#include "transform/vekFeatNormalize.h"
#include "transform/vekFeatNormalizeS.h"

using namespace vekTest;

namespace {

// Three continuous features and a nominal class.
std::unique_ptr<vekDataSet> mixedData() {
  // The class sits at index 3. Only feature "c" has a missing value, in the second row, so
  // training and mapping both meet one.
  return makeDataSet({continuous("a"), continuous("b"), continuous("c"), nominal("class", {"x", "y"})},
                     {{1, 10, 0.5, 0}, {2, 20, missing(), 1}, {3, 35, 0.25, 0}, {4, 40, 0.125, 1}, {8, 41, 0.9, 1}}, 3);
}

std::unique_ptr<vekTransform> trained(const vekFeatTransform::Creator& column, vekDataSet& data) {
  auto modifier = TransformUtils::Creator(column).createTransform();
  modifier->train(data);
  return modifier;
}

std::vector<vekFeatureIndex> keys(const vekTransform& modifier) {
  std::vector<vekFeatureIndex> found;
  for (const auto& t : modifier.getTransforms()) found.push_back(t->getKey());
  return found;
}

std::string stateText(const vekTransform& modifier) {
  auto out = textStream();
  TransformUtils::Factory::instance().writeState(out, modifier);
  return out.str();
}

std::unique_ptr<vekTransform> readBack(const vekTransform& modifier, const std::string& text) {
  // The new transform starts empty and shares only the creator's settings, so its keys and trained
  // ranges can come from nowhere but the text.
  auto copy = modifier.getCreator().createTransform();
  auto in = textStream(text);
  TransformUtils::Factory::instance().readState(in, *copy);
  return copy;
}

std::vector<std::vector<double>> allValues(const vekDataSet& data) {
  std::vector<std::vector<double>> rows;
  for (const auto& item : data.items()) rows.emplace_back(item.sample.data(), item.sample.data() + item.sample.size());
  return rows;
}

// Equal as tables, missing values included.
void expectSameValues(const vekDataSet& a, const vekDataSet& b) {
  const auto left = allValues(a), right = allValues(b);
  // A fatal assertion leaves this helper before the loop could index past the shorter table. The
  // row widths are not compared, so both tables must have the same features.
  ASSERT_EQ(left.size(), right.size());
  for (std::size_t r = 0; r < left.size(); ++r)
    for (std::size_t f = 0; f < left[r].size(); ++f) EXPECT_TRUE(isSameValue(left[r][f], right[r][f])) << r << "," << f;
}

}  // namespace

TEST(vekTransform, TransformsEveryContinuousFeatureAndNoOther) {
  auto data = mixedData();
  auto modifier = trained(FeatDiscretizeELUtils::Creator(2), *data);
  EXPECT_EQ(keys(*modifier), (std::vector<vekFeatureIndex>{0, 1, 2}));
  modifier->modify(*data);
  for (vekFeatureIndex f = 0; f < 3; ++f) EXPECT_TRUE(data->getFeatures().getFeature(f)->isNominal()) << f;
  EXPECT_EQ(codeTexts(*data, 3), (std::vector<std::string>{"x", "y"}));
  // Feature 0 runs from 1 to 8, so two equal bins meet at 4.5: 1, 2, 3 and 4 get code 0 and 8 gets
  // code 1.
  EXPECT_EQ(column(*data, 0), (std::vector<double>{0, 0, 0, 0, 1}));
}

TEST(vekTransform, ADatasetWithoutContinuousFeaturesIsLeftAlone) {
  auto data = makeDataSet({nominal("n", {"p", "q"}), nominal("class", {"x", "y"})}, {{0, 1}, {1, 0}}, 1);
  auto modifier = TransformUtils::Creator(FeatDiscretizeELUtils::Creator(2)).createTransform();
  modifier->apply(*data, true);
  EXPECT_TRUE(modifier->getTransforms().empty());
  EXPECT_EQ(column(*data, 0), (std::vector<double>{0, 1}));
  EXPECT_EQ(codeTexts(*data, 0), (std::vector<std::string>{"p", "q"}));
}

TEST(vekTransform, StateTextFramesTheColumnStates) {
  auto data = makeDataSet({continuous("a"), continuous("b")}, {{0, 1}, {10, 3}});
  auto modifier = trained(FeatDiscretizeELUtils::Creator(2), *data);
  // The leading 2 counts the column transforms, not the bins. Each record starts with the feature
  // key and the smallest and largest trained value, and ends with their difference: 0 to 10 gives
  // 10, and 1 to 3 gives 2. The number of bins is absent because it belongs to the creator record.
  EXPECT_EQ(stateText(*modifier), "2\n{0 0 10 ?  10\n1 1 3 ?  2\n}");
  auto copy = readBack(*modifier, stateText(*modifier));
  EXPECT_EQ(keys(*copy), (std::vector<vekFeatureIndex>{0, 1}));
}

TEST(vekTransform, AModifierWrittenAndReadBackMapsEveryValueTheSame) {
  const std::vector<std::shared_ptr<vekFeatTransform::Creator>> columns = {
      std::make_shared<FeatDiscretizeELUtils::Creator>(3), std::make_shared<FeatDiscretizeESUtils::Creator>(2),
      std::make_shared<FeatDiscretizeClusteringCentersUtils::Creator>(),
      std::make_shared<FeatNormalizeUtils::Creator>(),
      std::make_shared<FeatNormalizeSUtils::Creator>()};
  for (const auto& column : columns) {
    auto data = mixedData();
    auto modifier = trained(*column, *data);
    auto copy = readBack(*modifier, stateText(*modifier));
    ASSERT_EQ(keys(*copy), keys(*modifier)) << column->getFactory().getLongName();
    // Both transforms must start from the same unmodified table, so each works on its own clone
    // whose items are made unique before modify() changes them.
    auto original = std::unique_ptr<vekDataSet>(data->clone());
    original->makeItemsUnique();
    modifier->modify(*original);
    auto reopened = std::unique_ptr<vekDataSet>(data->clone());
    reopened->makeItemsUnique();
    copy->modify(*reopened);
    expectSameValues(*original, *reopened);
    // Equal code numbers could still stand for different intervals, so the code texts are compared
    // as well.
    for (vekFeatureIndex f = 0; f < 3; ++f) EXPECT_EQ(codeTexts(*original, f), codeTexts(*reopened, f));
  }
}

TEST(vekTransform, ReadingAppendsToTheTransformsHeld) {
  auto data = mixedData();
  auto modifier = trained(FeatDiscretizeELUtils::Creator(2), *data);
  auto in = textStream(stateText(*modifier));
  // Reading does not clear what is held, so the three keys appear twice afterwards. To replace a
  // state, read into a new transform or reset it first.
  TransformUtils::Factory::instance().readState(in, *modifier);
  EXPECT_EQ(keys(*modifier), (std::vector<vekFeatureIndex>{0, 1, 2, 0, 1, 2}));
}

TEST(vekTransform, RefusesABrokenStateText) {
  auto data = mixedData();
  auto modifier = trained(FeatDiscretizeELUtils::Creator(2), *data);
  // The first text lacks the opening brace and the third the closing one. The empty text fails on
  // the brace, not on the count. The last announces two transforms but holds one, so the search
  // for a second key meets "}".
  const std::pair<std::string, std::string> cases[] = {
      {"1\n0 0 1 ? 1\n}", "{ expected! during transformation loading"},
      {"", "{ expected! during transformation loading"},
      {"1\n{0 0 1 ? 1\n", "} expected! during transformation loading"},
      {"2\n{0 0 1 ? 1\n}", "Error reading the key"},
  };
  for (const auto& [text, message] : cases) {
    auto copy = modifier->getCreator().createTransform();
    auto in = textStream(text);
    EXPECT_EQ(errorText([&] { TransformUtils::Factory::instance().readState(in, *copy); }), message) << text;
  }
}

TEST(vekTransform, CreatorRecordNamesTheColumnFactory) {
  const auto& factory = TransformUtils::Factory::instance();
  auto out = textStream();
  factory.writeCreator(out, TransformUtils::Creator(FeatDiscretizeESUtils::Creator(5)));
  EXPECT_EQ(out.str(), "OCTDS\n5\n");
  // Lower case and a blank in place of the line break are accepted: the name lookup ignores case
  // and the fields are separated by any whitespace.
  auto in = textStream("octds 5");
  auto creator = factory.readCreator(in);
  const auto& column = creator->getColumnCreator();
  EXPECT_EQ(&column.getFactory(), &FeatDiscretizeESUtils::Factory::instance());
  EXPECT_EQ(dynamic_cast<const FeatDiscretizeUtils::Creator&>(column).getNumberOfIntervals(), 5);
}

// The clustering and entropy kinds store no creator: one read back has the defaults, and
// the stored cut points alone map the values.
TEST(vekTransform, AStoredClusteringOrEntropyModifierReopens) {
  const std::vector<std::shared_ptr<vekFeatTransform::Creator>> columns = {
      std::make_shared<FeatDiscretizeClusteringCentersUtils::Creator>(),
      std::make_shared<FeatDiscretizeClusteringUtils::Creator>(),
      std::make_shared<FeatDiscretizeClusteringTopDownUtils::Creator>(),
      std::make_shared<FeatDiscretizeEntropyUtils::Creator>()};
  for (const auto& column : columns) {
    auto data = mixedData();
    auto modifier = trained(*column, *data);
    // Creator and state share one stream, so reading the creator must stop exactly where the state
    // begins. These kinds store no creator fields, which puts the state's count right after the
    // factory name.
    auto out = textStream();
    TransformUtils::Factory::instance().writeCreator(out, modifier->getCreator());
    TransformUtils::Factory::instance().writeState(out, *modifier);
    auto in = textStream(out.str());
    auto creator = TransformUtils::Factory::instance().readCreator(in);
    EXPECT_EQ(&creator->getColumnCreator().getFactory(), &column->getFactory());
    auto copy = creator->createTransform();
    TransformUtils::Factory::instance().readState(in, *copy);
    EXPECT_EQ(keys(*copy), keys(*modifier));
    // Every column gets all four values: 3.0 lies within "a" (1 to 8), 25.0 within "b" (10 to 41),
    // 0.3 within "c" (0.125 to 0.9), and 0.0 below all three, so values outside the trained range
    // are compared too.
    for (std::size_t i = 0; i < keys(*copy).size(); ++i)
      for (double v : {0.0, 3.0, 25.0, 0.3})
        EXPECT_EQ(copy->getTransforms()[i]->transformValue(v), modifier->getTransforms()[i]->transformValue(v))
            << column->getFactory().getLongName();
  }
}

TEST(vekTransform, RefusesACreatorRecordWithoutAColumnTransform) {
  // An unknown name, two abstract groups, a distance factory and no name at all: a factory that
  // exists but cannot make a column transform is refused like one that does not.
  for (const char* text : {"OCTX 3", "OCTD", "OCT", "ODC1 1", ""}) {
    auto in = textStream(text);
    EXPECT_EQ(errorText([&] { TransformUtils::Factory::instance().readCreator(in); }), "Couldn't locate the factory")
        << text;
  }
  // The name is valid here, so the error comes from the column factory reading its own record.
  auto in = textStream("OCTDL 0");
  EXPECT_EQ(errorText([&] { TransformUtils::Factory::instance().readCreator(in); }), "Wrong number of folds in file");
}

TEST(vekTransform, CopiesAreIndependent) {
  auto data = mixedData();
  auto modifier = trained(FeatDiscretizeELUtils::Creator(2), *data);
  auto copy = modifier->clone();
  // Clearing the original shows that the clone holds column transforms of its own.
  modifier->reset();
  EXPECT_TRUE(modifier->getTransforms().empty());
  EXPECT_EQ(keys(dynamic_cast<vekTransform&>(*copy)), (std::vector<vekFeatureIndex>{0, 1, 2}));
  EXPECT_EQ(&copy->getFactory(), &TransformUtils::Factory::instance());
}

TEST(vekTransform, FactoryMakesItsListAndCreator) {
  const auto& factory = TransformUtils::Factory::instance();
  EXPECT_FALSE(factory.isAbstract());
  EXPECT_EQ(factory.getLongName(), "Data Set Transformation");
  auto list = factory.createDefaultParams();
  auto& functor = dynamic_cast<FactoryParams::TransformList&>(*list).functor;
  EXPECT_EQ(functor.getName(), "functor");
  EXPECT_EQ(functor.getDescription(), "Column-transformator");
  EXPECT_FALSE(functor.allowsNone());
  EXPECT_EQ(functor.getChosen(), &FeatNormalizeUtils::Factory::instance());
  // The functor is a reference into the list, so this choice reaches the creator and the copied
  // list, while a plain list yields the default again.
  functor.select(&FeatDiscretizeELUtils::Factory::instance());
  auto creator = creatorAs<TransformUtils::Creator>(factory.createCreator(*list));
  EXPECT_EQ(&creator->getFactory(), &factory);
  EXPECT_EQ(&creator->getColumnCreator().getFactory(), &FeatDiscretizeELUtils::Factory::instance());
  auto copied = factory.createParams(*list);
  EXPECT_EQ(dynamic_cast<FactoryParams::TransformList&>(*copied).functor.getChosen(),
            &FeatDiscretizeELUtils::Factory::instance());
  auto fresh = factory.createParams(FactoryParams::List());
  EXPECT_EQ(dynamic_cast<FactoryParams::TransformList&>(*fresh).functor.getChosen(), &FeatNormalizeUtils::Factory::instance());
}
