#include "dataset/vekCodeTranslation.h"

#include <gtest/gtest.h>

#include "library/support/vekTestData.h"

using namespace vekTest;

TEST(vekCodeTranslation, NominalValuesKeepTheirTextsAndUnknownTextsJoinTheTarget) {
  // The source calls code 0 "b" and code 1 "a"; the target the other way round, and it has
  // no "c" yet.
  auto source = makeDataSet({continuous("x"), nominal("n", {"b", "a", "c"})}, {{1, 0}, {2, 1}, {3, 2}, {4, missing()}});
  auto target = makeDataSet({continuous("x"), nominal("n", {"a", "b"})}, {{9, 1}});

  EXPECT_EQ(appendByCodeText(*target, *source), 4);
  std::vector<std::string> texts;
  for (const auto& item : target->items())
    texts.push_back(target->getFeatures().getFeature(1)->formatValue(item.sample[1]));
  EXPECT_EQ(texts, (std::vector<std::string>{"b", "b", "a", "c", "?"}));
  EXPECT_EQ(column(*target, 0), (std::vector<double>{9, 1, 2, 3, 4}));
  EXPECT_EQ(target->getFeatures().getFeature(1)->getCodes()->texts(), (std::vector<std::string>{"a", "b", "c"}));
  // The translated examples have bodies of their own: the source is untouched.
  EXPECT_EQ(column(*source, 1)[0], 0.0);
  EXPECT_FALSE(target->getItem(1).sample.sharesBodyWith(source->getItem(0).sample));
}

TEST(vekCodeTranslation, SameCodesShareTheBodies) {
  auto source = makeDataSet({nominal("n", {"a", "b"}), continuous("x")}, {{1, 5}});
  auto target = makeDataSet({nominal("n", {"a", "b", "z"}), continuous("x")}, {});
  const vekCodeTranslation translation(source->getFeatures(), target->getFeatures());
  EXPECT_TRUE(translation.isIdentity());
  EXPECT_EQ(appendByCodeText(*target, *source), 1);
  EXPECT_TRUE(target->getItem(0).sample.sharesBodyWith(source->getItem(0).sample));
}
