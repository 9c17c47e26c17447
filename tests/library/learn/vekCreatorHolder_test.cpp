/*
 * Checks how vekCreatorHolder keeps a creator and the product made from it, with two small types
 * that record what happens to them. Product counts its deletions and remembers the size of its
 * training data, and Creator carries an id that shows whether a copy is faithful. A product enters
 * the holder through createAndTrain or setProduct, and whether a creator stands behind it decides
 * if reset drops it.
 */
#include "learn/vekCreatorHolder.h"

#include <gtest/gtest.h>

#include "factory/vekFactoryRegistry.h"
#include "library/support/vekTestData.h"

namespace {

struct Product {
  virtual ~Product() { ++deleted; }
  virtual Product* clone() const { return new Product(*this); }
  void train(vekDataSet& data) { trainedOn = data.getItemCount(); }
  std::size_t trainedOn = 0;
  // Runs on over the whole test program, so a test has to compare with a value taken beforehand,
  // not with zero.
  static inline int deleted = 0;
};

// A creator whose clone is typed as the base, as every family creator's is.
struct Creator : CreatorBase {
  explicit Creator(int id) : id(id) {}
  std::unique_ptr<CreatorBase> clone() const override { return std::make_unique<Creator>(*this); }
  const FactoryBase& getFactory() const override { return ObjectFactory::instance(); }
  std::unique_ptr<Product> create() const { return std::make_unique<Product>(); }
  int id;
};

using Holder = vekCreatorHolder<Creator, Product>;

}  // namespace

TEST(vekCreatorHolder, KeepsACopyOfTheCreatorAndMakesProductsFromIt) {
  Creator mine(7);
  Holder holder(&mine);
  ASSERT_NE(holder.getCreator(), nullptr);
  // mine lives on the stack, so the holder must own a copy and not this pointer.
  EXPECT_NE(holder.getCreator(), &mine);
  EXPECT_EQ(holder.getCreator()->id, 7);
  EXPECT_TRUE(holder.hasCreator());
  EXPECT_EQ(holder.getProduct(), nullptr);

  auto data = vekTest::makeDataSet({vekTest::continuous("x")}, {{1}, {2}});
  Product* first = holder.createAndTrain(*data);
  EXPECT_EQ(holder.getProduct(), first);
  EXPECT_EQ(first->trainedOn, 2u);

  // Reset keeps only the creator; the next training makes a new product.
  holder.reset();
  EXPECT_EQ(holder.getProduct(), nullptr);
  EXPECT_TRUE(holder.hasCreator());
  EXPECT_NE(holder.createAndTrain(*data), nullptr);
}

TEST(vekCreatorHolder, AProductWithoutCreatorSurvivesReset) {
  Holder holder;
  EXPECT_FALSE(holder.hasCreator());
  holder.setProduct(std::make_unique<Product>());
  // A product set on its own is enough for true, though no creator was given.
  EXPECT_TRUE(holder.hasCreator());
  holder.reset();
  EXPECT_NE(holder.getProduct(), nullptr);
}

TEST(vekCreatorHolder, SetCreatorDropsTheProduct) {
  Holder holder;
  holder.setProduct(std::make_unique<Product>());
  const int before = Product::deleted;
  holder.setCreator(std::make_unique<Creator>(3));
  EXPECT_EQ(Product::deleted, before + 1);
  EXPECT_EQ(holder.getProduct(), nullptr);
  // Null is accepted and leaves the holder empty.
  holder.setCreator(nullptr);
  EXPECT_FALSE(holder.hasCreator());
}

TEST(vekCreatorHolder, CopiesAreDeep) {
  Creator mine(5);
  Holder holder(&mine);
  auto data = vekTest::makeDataSet({vekTest::continuous("x")}, {{1}});
  holder.createAndTrain(*data);
  Holder copy(holder);
  EXPECT_NE(copy.getCreator(), holder.getCreator());
  EXPECT_NE(copy.getProduct(), holder.getProduct());
  EXPECT_EQ(copy.getCreator()->id, 5);
  // A newly created product would report 0, so 1 shows that the copy carries the trained state.
  EXPECT_EQ(copy.getProduct()->trainedOn, 1u);
  Holder assigned;
  assigned = copy;
  EXPECT_EQ(assigned.getCreator()->id, 5);
}
