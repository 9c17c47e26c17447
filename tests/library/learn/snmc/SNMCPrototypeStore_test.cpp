#include "learn/snmc/SNMCPrototypeStore.h"

#include <gtest/gtest.h>

namespace {

const double missing = getMissingValue();

// Prototypes over three features with the class at position 1; `size` tells them apart.
std::unique_ptr<SNMCPrototype> prototype(double label, int size) {
  auto p = std::make_unique<SNMCPrototype>(3, 1, label);
  p->size = size;
  return p;
}

// The sizes in store order.
std::vector<int> sizes(const SNMCPrototypeStore& store) {
  std::vector<int> result;
  for (const auto& p : store) result.push_back(p->size);
  return result;
}

SNMCPrototypeStore storeOf(std::initializer_list<std::pair<double, int>> prototypes) {
  SNMCPrototypeStore store;
  store.reset(3, 1);
  for (const auto& [label, size] : prototypes) store.insert(prototype(label, size));
  return store;
}

}  // namespace

TEST(SNMCPrototype, StartsWithTheLabelAndNoOtherValue) {
  const SNMCPrototype p(3, 1, 2.0);
  EXPECT_EQ(p.getLabel(), 2.0);
  EXPECT_TRUE(vekValue::isMissing(p.getCentre()[0]));
  EXPECT_TRUE(vekValue::isMissing(p.getCentre()[2]));
  EXPECT_EQ(p.weight, 1.0);
  EXPECT_EQ(p.number, -1);
  EXPECT_EQ(p.size, 0);
  EXPECT_EQ(p.spread, 0.0);
  EXPECT_TRUE(p.features.empty());
}

TEST(SNMCPrototype, RefusesAClassPositionOutsideTheCentre) {
  EXPECT_THROW(SNMCPrototype(3, 3, 0.0), std::out_of_range);
  EXPECT_THROW(SNMCPrototype(3, -1, 0.0), std::out_of_range);
}

TEST(SNMCPrototypeStore, OrdersByLabelMissingFirstThenInsertionOrder) {
  const auto store = storeOf({{1, 10}, {0, 20}, {1, 11}, {missing, 30}, {0, 21}});
  EXPECT_EQ(sizes(store), (std::vector<int>{30, 20, 21, 10, 11}));
  EXPECT_EQ(store.countOfClass(0), 2);
  EXPECT_EQ(store.countOfClass(missing), 1);
  EXPECT_EQ(store.countOfClass(5), 0);
  EXPECT_EQ(store.classBegin(1) - store.begin(), 3);
  EXPECT_EQ(store.classEnd(1), store.end());
}

TEST(SNMCPrototypeStore, TakenOutClassIsEitherPutBackOrDropped) {
  auto store = storeOf({{0, 20}, {1, 10}, {1, 11}, {2, 40}});
  store.takeOutClass(1);
  EXPECT_EQ(sizes(store), (std::vector<int>{20, 40}));
  EXPECT_EQ(store.takenOutCount(), 2u);

  // A trial's new prototypes are thrown away and the old ones return in their order.
  store.insert(prototype(1, 12));
  store.insert(prototype(1, 13));
  store.insert(prototype(1, 14));
  store.putBackClass(1);
  EXPECT_EQ(sizes(store), (std::vector<int>{20, 10, 11, 40}));
  EXPECT_EQ(store.takenOutCount(), 0u);

  // A successful trial keeps the new ones.
  store.takeOutClass(1);
  store.insert(prototype(1, 15));
  store.deleteTakenOut();
  EXPECT_EQ(sizes(store), (std::vector<int>{20, 15, 40}));

  // Taking out again drops what an earlier trial left aside; what is put back goes to
  // its own label's place.
  store.takeOutClass(0);
  store.takeOutClass(2);
  store.insert(prototype(0, 22));
  store.putBackClass(0);
  EXPECT_EQ(sizes(store), (std::vector<int>{15, 40}));
}

TEST(SNMCPrototypeStore, ResetDeletesEverything) {
  auto store = storeOf({{0, 1}, {1, 2}});
  store.takeOutClass(0);
  store.reset(5, 4);
  EXPECT_TRUE(store.empty());
  EXPECT_EQ(store.takenOutCount(), 0u);
  EXPECT_EQ(store.getFeatureCount(), 5);
  EXPECT_EQ(store.getClassPosition(), 4);
}
