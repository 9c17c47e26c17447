/*
 * Checks vekFeatureAttrSet, which owns the feature descriptors and numbers them by position, and
 * vekFeatureOrder, the list of feature indexes that are visible. The two move together: hiding
 * takes an index out of the order, showing appends it, and removing a feature renumbers the
 * descriptors, the order and the class index. The class feature is hidden while it is the class.
 * Only placeAt works on the order alone, so it can list a feature that is still flagged as hidden.
 */
#include "dataset/vekFeatureAttrSet.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Features f0..f(n-1), continuous.
vekFeatureAttrSet schemaOf(int n) {
  vekFeatureAttrSet schema;
  for (int i = 0; i < n; ++i) schema.addFeature("f" + std::to_string(i), vekFeatureAttr::Continuous, 1.0);
  return schema;
}

using Order = std::vector<vekFeatureIndex>;

TEST(vekFeatureAttrSet, AnEmptySchemaHasNothing) {
  const vekFeatureAttrSet schema;
  EXPECT_EQ(schema.getFeatureCount(), 0);
  EXPECT_EQ(schema.getVisibleFeatureCount(), 0);
  EXPECT_FALSE(schema.hasClassFeature());
  EXPECT_EQ(schema.getClassIndex(), -1);
  // The pointer form of "no class" is null, matching the index -1.
  EXPECT_EQ(schema.getClassFeature(), nullptr);
}

TEST(vekFeatureAttrSet, AddFeatureAppendsVisibleFeaturesWithTheirIndex) {
  vekFeatureAttrSet schema;
  // The result is the index given to the new feature, equal to the count before the call.
  EXPECT_EQ(schema.addFeature("a", vekFeatureAttr::Continuous, 1.0), 0);
  EXPECT_EQ(schema.addFeature("b", vekFeatureAttr::Nominal, 0.5, std::make_unique<vekCodeList>(vekCodeList{"x"})), 1);
  EXPECT_EQ(schema.getFeature(1)->getIndex(), 1);
  EXPECT_EQ(schema.getFeature(1)->getCodeCount(), 1);
  EXPECT_EQ(schema.getOrder().indices(), (Order{0, 1}));

  // The index 17 and the class flag are set so that the set has something to correct: it numbers
  // the feature by its own position and clears the flag, since a class is chosen only through
  // setClassFeature. The hidden flag is respected, so the feature stays out of the order.
  auto hidden = std::make_unique<vekFeatureAttr>("h", vekFeatureAttr::Continuous, 1.0, 17);
  hidden->setHiddenFlag(true);
  hidden->setClassFlag(true);
  EXPECT_EQ(schema.addFeature(std::move(hidden)), 2);
  EXPECT_EQ(schema.getFeature(2)->getIndex(), 2);
  EXPECT_FALSE(schema.getFeature(2)->isClass());
  EXPECT_EQ(schema.getOrder().indices(), (Order{0, 1}));
}

TEST(vekFeatureAttrSet, TheClassIsHiddenAndComesBackAtTheEndOfTheVisibleOrder) {
  vekFeatureAttrSet schema = schemaOf(4);
  schema.setClassFeature(2);
  EXPECT_EQ(schema.getClassIndex(), 2);
  EXPECT_TRUE(schema.getFeature(2)->isClass());
  EXPECT_TRUE(schema.getFeature(2)->isHidden());
  EXPECT_EQ(schema.getOrder().indices(), (Order{0, 1, 3}));
  // Changing the class first gives the old one back: 2 is appended to 0, 1, 3, then 0 leaves,
  // which gives 1, 3, 2. A feature that was the class does not return to its former place.
  schema.setClassFeature(schema.getFeature(0));
  EXPECT_FALSE(schema.getFeature(2)->isClass());
  EXPECT_EQ(schema.getOrder().indices(), (Order{1, 3, 2}));
  schema.setNoClass();
  EXPECT_EQ(schema.getOrder().indices(), (Order{1, 3, 2, 0}));
  EXPECT_FALSE(schema.getFeature(0)->isHidden());
}

TEST(vekFeatureAttrSet, AHiddenFeatureMadeTheClassIsShownWhenTheClassGoes) {
  vekFeatureAttrSet schema = schemaOf(3);
  schema.hideFeature(1);
  schema.setClassFeature(1);
  // That the feature was hidden before it became the class is not remembered, so giving up the
  // class makes it visible.
  schema.setNoClass();
  EXPECT_FALSE(schema.getFeature(1)->isHidden());
  EXPECT_EQ(schema.getOrder().indices(), (Order{0, 2, 1}));
}

TEST(vekFeatureAttrSet, HideAndShowMoveFeaturesOutOfAndToTheEndOfTheOrder) {
  vekFeatureAttrSet schema = schemaOf(3);
  schema.hideFeature(0);
  schema.hideFeature(schema.getFeature(0));  // already hidden: nothing
  EXPECT_EQ(schema.getOrder().indices(), (Order{1, 2}));
  schema.showFeature(0);
  // A second call must not append again, or the order would be 1, 2, 0, 0.
  schema.showFeature(0);
  EXPECT_EQ(schema.getOrder().indices(), (Order{1, 2, 0}));
  EXPECT_EQ(schema.getVisibleFeatureCount(), 3);
}

TEST(vekFeatureAttrSet, RemovingAFeatureRenumbersTheRest) {
  vekFeatureAttrSet schema = schemaOf(4);
  schema.setClassFeature(3);
  // An order unlike the index order makes the renumbering visible.
  schema.getOrder().placeAt(2, 0);  // order 2, 0, 1
  EXPECT_TRUE(schema.removeFeature(1));
  EXPECT_EQ(schema.getFeatureCount(), 3);
  EXPECT_EQ(schema.getClassIndex(), 2);
  EXPECT_EQ(schema.getFeature(2)->getName(), "f3");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(schema.getFeature(i)->getIndex(), i);
  // Removing feature 1 turns the order 2, 0, 1 into 2, 0, and indexes above 1 then drop by one,
  // giving 1, 0. The class moves from 3 to 2 in the same way.
  EXPECT_EQ(schema.getOrder().indices(), (Order{1, 0}));
}

TEST(vekFeatureAttrSet, RemovingTheClassLeavesNoClass) {
  vekFeatureAttrSet schema = schemaOf(3);
  schema.setClassFeature(1);
  schema.removeFeature(1);
  EXPECT_FALSE(schema.hasClassFeature());
  // With the class 1 hidden the order was 0, 2. The last feature is now number 1.
  EXPECT_EQ(schema.getOrder().indices(), (Order{0, 1}));
}

TEST(vekFeatureAttrSet, IndexEditsOutsideTheSchemaAreRefused) {
  vekFeatureAttrSet schema = schemaOf(2);
  EXPECT_THROW(schema.removeFeature(2), std::out_of_range);
  EXPECT_THROW(schema.removeFeature(-1), std::out_of_range);
  EXPECT_THROW(schema.setClassFeature(5), std::out_of_range);
  EXPECT_THROW(schema.hideFeature(2), std::out_of_range);
  EXPECT_THROW(schema.showFeature(-3), std::out_of_range);
  // The refused calls must not have changed anything on the way to their exceptions.
  EXPECT_EQ(schema.getFeatureCount(), 2);
  EXPECT_FALSE(schema.hasClassFeature());
}

TEST(vekFeatureAttrSet, NamesAreFoundExactly) {
  vekFeatureAttrSet schema = schemaOf(3);
  EXPECT_EQ(schema.indexOfName("f1"), 1);
  // A name that is not found gives the feature count, here 3, and not -1. A caller has to compare
  // with getFeatureCount before using the result. The case of letters matters.
  EXPECT_EQ(schema.indexOfName("F1"), 3);
  EXPECT_EQ(schema.indexOfName("none"), 3);
  EXPECT_EQ(schema.findFeature("f2"), schema.getFeature(2));
  EXPECT_EQ(schema.findFeature("none"), nullptr);
}

TEST(vekFeatureAttrSet, ClearLeavesNoFeaturesNoVisibleEntriesAndNoClass) {
  vekFeatureAttrSet schema = schemaOf(3);
  schema.setClassFeature(0);
  // The order and the class index have to go with the features, as what they refer to no longer
  // exists.
  schema.clear();
  EXPECT_EQ(schema.getFeatureCount(), 0);
  EXPECT_EQ(schema.getVisibleFeatureCount(), 0);
  EXPECT_FALSE(schema.hasClassFeature());
}

TEST(vekFeatureAttrSet, CopiesAreDeepAndKeepOrderAndClass) {
  vekFeatureAttrSet schema = schemaOf(3);
  schema.setClassFeature(0);
  schema.getFeature(1)->setName("renamed");
  vekFeatureAttrSet copy(schema);
  EXPECT_EQ(copy.getClassIndex(), 0);
  EXPECT_EQ(copy.getOrder().indices(), schema.getOrder().indices());
  EXPECT_NE(copy.getFeature(1), schema.getFeature(1));
  EXPECT_EQ(copy.getFeature(1)->getName(), "renamed");
  // Feature 0 is the class and therefore hidden, so the first visible feature is number 1.
  EXPECT_EQ(copy.getOrder().featureAt(0), copy.getFeature(1));  // the copy's order reads the copy

  vekFeatureAttrSet assigned = schemaOf(1);
  assigned = schema;
  EXPECT_EQ(assigned.getFeatureCount(), 3);
  // Assigning to itself must not delete the features before they are copied.
  assigned = assigned;
  EXPECT_EQ(assigned.getFeatureCount(), 3);
}

TEST(vekFeatureAttrSet, SameStructureComparesCountClassAndTypesOnly) {
  vekFeatureAttrSet a = schemaOf(3), b = schemaOf(3);
  b.getFeature(0)->setName("other");
  b.getFeature(0)->setWeight(0.1);
  b.hideFeature(1);
  // Names, weights and visibility may differ between datasets of the same structure.
  EXPECT_TRUE(a.isSameStructure(b));
  a.setClassFeature(2);
  EXPECT_FALSE(a.isSameStructure(b));
  b.setClassFeature(1);
  // Both have a class now, but at 2 and at 1; the position has to agree, not just its presence.
  EXPECT_FALSE(a.isSameStructure(b));
  b.setClassFeature(2);
  EXPECT_TRUE(a.isSameStructure(b));
  b.getFeature(0)->setType(vekFeatureAttr::Nominal);
  EXPECT_FALSE(a.isSameStructure(b));
  EXPECT_FALSE(a.isSameStructure(schemaOf(2)));
}

TEST(vekFeatureOrder, MoveToAndPlaceAtReorderTheVisibleFeatures) {
  vekFeatureAttrSet schema = schemaOf(4);
  vekFeatureOrder& order = schema.getOrder();
  EXPECT_EQ(order.indexOf(2), 2);
  // -1 means that the index is not in the order.
  EXPECT_EQ(order.indexOf(9), -1);
  order.placeAt(3, 0);
  EXPECT_EQ(order.indices(), (Order{3, 0, 1, 2}));
  // The target 4 is the position after the last entry. Taking 3 out of position 0 shifts the
  // others down, so it is put back at 3, the end.
  order.moveTo(3, 4, 0);  // old position before the target: the target drops by one
  EXPECT_EQ(order.indices(), (Order{0, 1, 2, 3}));
  order.placeAt(0, 2);
  // The same adjustment applies in placeAt: 0 leaves position 0, the target 2 becomes 1, and 0
  // lands between 1 and 2.
  EXPECT_EQ(order.indices(), (Order{1, 0, 2, 3}));
  order.remove(2);
  EXPECT_EQ(order.indices(), (Order{1, 0, 3}));
  EXPECT_EQ(order.featureAt(2)->getName(), "f3");
  // Three entries are left at positions 0 to 2, so the old position 3 is past the end.
  EXPECT_THROW(order.moveTo(1, 0, 3), std::out_of_range);

  std::vector<std::string> names;
  // The iterator gives the features themselves, in visible order, and not their indexes.
  for (auto it = order.begin(); it != order.end(); it.next()) names.push_back(it->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"f1", "f0", "f3"}));
}

TEST(vekFeatureOrder, PlaceAtOfAnAbsentIndexInsertsItWithoutShowingIt) {
  vekFeatureAttrSet schema = schemaOf(3);
  schema.hideFeature(1);
  schema.getOrder().placeAt(1, 0);
  EXPECT_EQ(schema.getOrder().indices(), (Order{1, 0, 2}));
  // The order now lists a feature whose flag says hidden. Code that wants it shown has to call
  // showFeature, which changes both.
  EXPECT_TRUE(schema.getFeature(1)->isHidden());
}

}  // namespace
