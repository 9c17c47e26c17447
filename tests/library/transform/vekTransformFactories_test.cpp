// The "OCT" subtree, the private initial-clustering group, and the creator and key records.
#include <gtest/gtest.h>

#include <algorithm>

#include "factory/vekFactoryRegistry.h"
#include "transform/MyPrivateFactory.h"
#include "transform/vekFeatDiscretizeClusteringCenters.h"
#include "transform/vekFeatDiscretizeClusteringMVDMBottomUp.h"
#include "transform/vekFeatDiscretizeClusteringMVDMTopDown.h"
#include "transform/vekFeatDiscretizeEL.h"
#include "transform/vekFeatDiscretizeEntropy.h"
#include "transform/vekFeatDiscretizeES.h"
#include "transform/vekFeatNormalize.h"
#include "transform/vekFeatNormalizeS.h"
#include "transform/vekTransformRecords.h"
#include "vekTransformTestData.h"

using namespace vekTest;

namespace {

std::vector<std::string> longNames(const std::vector<FactoryBase*>& factories) {
  std::vector<std::string> names;
  for (const FactoryBase* f : factories) names.push_back(f->getLongName());
  return names;
}

// Whether the names appear in this order among the others.
bool inOrder(const std::vector<std::string>& names, const std::vector<std::string>& expected) {
  // The search for each name starts at the previous match, not one past it. Other names may lie
  // between, so {A, X, B} satisfies {A, B} while {B, A} does not. One entry would satisfy a name
  // expected twice, so the expected names must differ.
  auto at = names.begin();
  for (const auto& name : expected) {
    at = std::find(at, names.end(), name);
    if (at == names.end()) return false;
  }
  return true;
}

// The name must be registered, because the lookup result is dereferenced directly. A registered
// factory of another kind makes the reference cast throw std::bad_cast, which fails the calling
// test.
const vekFeatTransform::Factory& factoryNamed(const char* shortName) {
  return dynamic_cast<const vekFeatTransform::Factory&>(*ObjectFactory::instance().findByShortName(shortName));
}

}  // namespace

TEST(vekTransformFactories, GroupsAndChildrenInRegistrationOrder) {
  const auto& oct = vekColumnTransformGroup::instance();
  EXPECT_EQ(oct.getParent(), &ObjectFactory::instance());
  EXPECT_EQ(ObjectFactory::instance().getChildren().front(), &oct);
  EXPECT_EQ(longNames(oct.getChildren()),
            (std::vector<std::string>{"Column Discretizer", "Simple Normalization", "Statistical Normalization"}));
  EXPECT_TRUE(oct.isAbstract());
  EXPECT_TRUE(vekColumnDiscretizerGroup::instance().isAbstract());
  // The blank at the end belongs to the registered long name, and the comparison is exact.
  EXPECT_EQ(vekColumnDiscretizerGroup::instance().getChildren().front()->getLongName(), "Clustering Centers Discr. ");
  EXPECT_TRUE(inOrder(longNames(vekColumnDiscretizerGroup::instance().getChildren()),
                      {"Clustering Centers Discr. ", "Equal Width Binning", "Equal Frequency Binning"}));
}

TEST(vekTransformFactories, DefaultsAndLookups) {
  // The first child of this group is the discretizer group, yet the default is simple
  // normalization: an abstract child is passed over in favour of a concrete sibling, not searched
  // for a concrete factory of its own.
  EXPECT_EQ(vekColumnTransformGroup::instance().firstConcrete(), &FeatNormalizeUtils::Factory::instance());
  EXPECT_EQ(vekColumnDiscretizerGroup::instance().firstConcrete(),
            &FeatDiscretizeClusteringCentersUtils::Factory::instance());
  EXPECT_EQ(ObjectFactory::instance().findByShortName("octn"), &FeatNormalizeUtils::Factory::instance());
  EXPECT_EQ(ObjectFactory::instance().findByShortName("OCTD"), &vekColumnDiscretizerGroup::instance());
  EXPECT_EQ(&factoryNamed("OCTDL"), &FeatDiscretizeELUtils::Factory::instance());
  EXPECT_EQ(&factoryNamed("OCTDS"), &FeatDiscretizeESUtils::Factory::instance());
  EXPECT_EQ(&factoryNamed("OCTDCC"), &FeatDiscretizeClusteringCentersUtils::Factory::instance());
}

TEST(vekTransformFactories, PrivateGroupOffersTheInitialClusterings) {
  const auto& group = MyPrivateFactory::Factory::instance();
  EXPECT_EQ(group.getParent(), nullptr);
  // This is also the short name of the public discretizer group. The private group has no parent,
  // so a lookup of "OCTD" from the root still finds the public one.
  EXPECT_EQ(group.getShortName(), "OCTD");
  EXPECT_EQ(longNames(group.getChildren()),
            (std::vector<std::string>{"Equal Width Binning", "Equal Frequency Binning", "Clustering Centers Discr. "}));
  // Being listed in the private group does not change a factory's parent, so walking up from a
  // child leads into the public tree.
  for (const FactoryBase* child : group.getChildren())
    EXPECT_EQ(child->getParent(), &vekColumnDiscretizerGroup::instance());
  // The group has nothing to create, and both ways of asking for a creator report that with null
  // instead of an exception.
  EXPECT_EQ(group.createCreator(FactoryParams::List()), nullptr);
  auto in = textStream("");
  EXPECT_EQ(group.readCreator(in), nullptr);
}

TEST(vekTransformFactories, TransformsAndCreatorsKnowTheirFactory) {
  auto data = valuesColumn({1, 2, 3});
  const std::vector<const vekFeatTransform::Factory*> factories = {
      &FeatDiscretizeELUtils::Factory::instance(), &FeatDiscretizeESUtils::Factory::instance(),
      &FeatDiscretizeClusteringCentersUtils::Factory::instance(), &FeatNormalizeUtils::Factory::instance(),
      &FeatNormalizeSUtils::Factory::instance()};
  for (const auto* factory : factories) {
    // The creator is built from the factory's own default list, so this also shows that the
    // defaults are accepted. The factory identity must then survive training, cloning and
    // duplicating, since writing a record starts from getFactory().
    auto creator = creatorAs<vekFeatTransform::Creator>(factory->createCreator(*factory->createDefaultParams()));
    ASSERT_NE(creator, nullptr) << factory->getLongName();
    EXPECT_EQ(&creator->getFactory(), factory);
    EXPECT_FALSE(factory->isAbstract());
    auto transform = creator->createTrained(0, *data);
    EXPECT_EQ(&transform->getFactory(), factory);
    EXPECT_EQ(&transform->getCreator().getFactory(), factory);
    EXPECT_EQ(&transform->clone()->getFactory(), factory);
    EXPECT_EQ(&creator->duplicate()->getFactory(), factory);
    // A transform has key -1 until it is tied to a feature; createTrained(0, ...) gives it key 0.
    EXPECT_EQ(creator->create()->getKey(), -1);
    EXPECT_EQ(transform->getKey(), 0);
  }
}

TEST(vekTransformFactories, CreatorsApplyToContinuousFeaturesOnly) {
  const vekFeatureAttr continuous("x", vekFeatureAttr::Continuous, 1, 0);
  const vekFeatureAttr nominal("n", vekFeatureAttr::Nominal, 1, 1);
  const std::vector<std::unique_ptr<vekFeatTransform::Creator>> creators = [] {
    // An initializer list would have to copy its elements, which unique_ptr forbids. Filling the
    // vector inside a lambda called at once still lets the result be const.
    std::vector<std::unique_ptr<vekFeatTransform::Creator>> all;
    all.push_back(std::make_unique<FeatDiscretizeELUtils::Creator>(3));
    all.push_back(std::make_unique<FeatDiscretizeESUtils::Creator>(3));
    all.push_back(std::make_unique<FeatDiscretizeClusteringCentersUtils::Creator>());
    all.push_back(std::make_unique<FeatDiscretizeClusteringUtils::Creator>());
    all.push_back(std::make_unique<FeatDiscretizeClusteringTopDownUtils::Creator>());
    all.push_back(std::make_unique<FeatDiscretizeEntropyUtils::Creator>());
    all.push_back(std::make_unique<FeatNormalizeUtils::Creator>());
    all.push_back(std::make_unique<FeatNormalizeSUtils::Creator>());
    return all;
  }();
  for (const auto& creator : creators) {
    EXPECT_TRUE(creator->canApply(continuous));
    EXPECT_FALSE(creator->canApply(nominal));
  }
}

TEST(vekTransformFactories, ParameterListsAndTheCreatorsMadeFromThem) {
  const auto& el = FeatDiscretizeELUtils::Factory::instance();
  auto list = el.createDefaultParams();
  // A reference into the list, not a copy: folds.set(4) below changes what createCreator and
  // convertParams read from it.
  auto& folds = dynamic_cast<FactoryParams::ColDiscretizeList&>(*list).folds;
  EXPECT_EQ(folds.getName(), "folds");
  EXPECT_EQ(folds.getDescription(), "Number of folds");
  EXPECT_EQ(folds.getValue(), 10);
  EXPECT_EQ(folds.getMin(), 2);
  EXPECT_EQ(folds.getMax(), 1000000);
  folds.set(4);
  auto creator = creatorAs<FeatDiscretizeUtils::Creator>(el.createCreator(*list));
  EXPECT_EQ(creator->getNumberOfIntervals(), 4);
  // Converting a list of the factory's own type keeps its value, here 4. A plain list carries no
  // folds, so the result falls back to the default of 10.
  EXPECT_EQ(dynamic_cast<FactoryParams::ColDiscretizeList&>(*el.convertParams(*list)).folds.getValue(), 4);
  EXPECT_EQ(dynamic_cast<FactoryParams::ColDiscretizeList&>(*el.convertParams(FactoryParams::List())).folds.getValue(),
            10);

  const auto& cc = FeatDiscretizeClusteringCentersUtils::Factory::instance();
  auto centres = cc.createDefaultParams();
  auto& own = dynamic_cast<FactoryParams::CentersClusteringParamList&>(*centres);
  EXPECT_EQ(own.multiplier.getName(), "Average Distance Multiplier:");
  EXPECT_EQ(own.multiplier.getValue(), 3.0);
  EXPECT_EQ(own.criterion.getName(), "optimize:");
  ASSERT_EQ(own.criterion.getCount(), 3);
  EXPECT_EQ(own.criterion.getText(1), "K1(n) = 1/n*SUM(Ni-N)^2");
  EXPECT_EQ(own.criterion.getText(2), "K2(n) = 1/n*SUM|Ni-N|");
  own.multiplier.set(1.5);
  // The selection is an index into the texts checked above, so 2 means the K2 formula, and the
  // creator receives the same index.
  own.criterion.setSelected(2);
  auto made = creatorAs<FeatDiscretizeClusteringCentersUtils::Creator>(cc.createCreator(own));
  EXPECT_EQ(made->getMultiplier(), 1.5);
  EXPECT_EQ(made->getCriterion(), 2);
  EXPECT_EQ(FeatNormalizeUtils::Factory::instance().createDefaultParams()->getCount(), 0);
}

TEST(vekTransformFactories, BinningCreatorRecordIsTheNumberOfIntervals) {
  const auto& es = FeatDiscretizeESUtils::Factory::instance();
  auto out = textStream();
  es.writeCreator(out, FeatDiscretizeESUtils::Creator(7));
  EXPECT_EQ(out.str(), "7\n");
  auto in = textStream("1\n");
  // A stored count of 1 is accepted although the parameter list starts at 2, so the reader has a
  // lower limit of its own.
  EXPECT_EQ(dynamic_cast<FeatDiscretizeUtils::Creator&>(*es.readCreator(in)).getNumberOfIntervals(), 1);
  // "0" and "-3" parse but lie below 1, while "abc" and the empty text give no number at all. Both
  // kinds of failure end in the same message.
  for (const char* text : {"0", "-3", "abc", ""}) {
    auto bad = textStream(text);
    EXPECT_EQ(errorText([&] { es.readCreator(bad); }), "Wrong number of folds in file") << text;
  }
  // A stored count in the millions would allocate a code text per interval.
  auto most = textStream("1000000\n");
  EXPECT_EQ(dynamic_cast<FeatDiscretizeUtils::Creator&>(*es.readCreator(most)).getNumberOfIntervals(), 1000000);
  // The limit is inclusive, so 1000001 is the first count refused. 2147483647 still fits a 32-bit
  // int, so it is turned down by the limit and not as unreadable text.
  for (const char* text : {"1000001", "2147483647"}) {
    auto bad = textStream(text);
    EXPECT_EQ(errorText([&] { es.readCreator(bad); }), "Too many intervals in file (at most 1000000)") << text;
  }
}

TEST(vekTransformFactories, CreatorsStoredAsNothingReadBackAsDefaults) {
  for (const char* shortName : {"OCTDCC", "OCTDC", "OCTDCTD", "OCTDE", "OCTN"}) {
    const auto& factory = factoryNamed(shortName);
    // "next" stands for whatever follows the creator in a stream. These kinds write no record, so
    // their reader must consume nothing, or the following data would lose its first word.
    auto in = textStream("next");
    auto creator = factory.readCreator(in);
    ASSERT_NE(creator, nullptr) << shortName;
    EXPECT_EQ(&creator->getFactory(), &factory);
    std::string word;
    in >> word;
    EXPECT_EQ(word, "next");
    auto out = textStream();
    factory.writeCreator(out, *creator);
    EXPECT_EQ(out.str(), "") << shortName;
  }
  // An empty stream is no error for a kind without a record, and the multiplier comes back as its
  // default of 3.0.
  auto in = textStream("");
  auto centres = FeatDiscretizeClusteringCentersUtils::Factory::instance().readCreator(in);
  EXPECT_EQ(dynamic_cast<FeatDiscretizeClusteringCentersUtils::Creator&>(*centres).getMultiplier(), 3.0);
}

TEST(vekTransformFactories, KeyRecord) {
  auto out = textStream();
  writeTransformKey(out, 12);
  // The blank separates the key from the column state written after it; without it 12 followed by
  // 0 would read as 120.
  EXPECT_EQ(out.str(), "12 ");
  auto in = textStream("  12 ");
  EXPECT_EQ(readTransformKey(in), 12);
  auto bad = textStream("key");
  EXPECT_EQ(errorText([&] { readTransformKey(bad); }), "Error reading the key");
}
