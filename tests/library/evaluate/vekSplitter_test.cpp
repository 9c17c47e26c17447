/*
 * Checks how examples are shared out among target data sets. Shares are first turned into whole
 * counts, then each example gets a random draw that picks its target among the places left. The
 * simple splitter treats the data set as one group, and the stratified one apportions each class
 * separately. Most tests seed the generator, split, and compare part sizes or example ids. Parts
 * take over the source's structure beforehand, and splitting appends to whatever they already
 * hold.
 */
#include "evaluate/vekSplitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "EvaluateTestData.h"
#include "runtime/CrtRandom.h"

namespace {

using evaluate_test::classDataSet;
using evaluate_test::ids;
using evaluate_test::plainDataSet;

TEST(apportionTest, RoundsExactHalvesDown) {
  struct Case {
    int n;
    std::vector<double> proportions;
    std::vector<int> counts;
    int total;
  };
  // The expected counts come from giving each part its share of what is left. For 7 in thirds, 7/3
  // rounds to 2, half of the remaining 5 is 2.5 and goes down to 2, and the last part takes 3. For
  // 26 in tenths, the first two parts take 3 each, then 20 over 8 parts is 2.5 and becomes 2.
  const Case cases[] = {
      {7, {1.0 / 3, 1.0 / 3, 1.0 / 3}, {2, 2, 3}, 7},
      {10, {0.7, 0.3}, {7, 3}, 10},
      {5, {0.5, 0.5}, {2, 3}, 5},
      {10, {0.3}, {3}, 3},             // a smaller sum leaves the rest unplaced
      {4, {0.5, 0.5, 0.5}, {2, 2, 0}, 4},  // nothing is left for a part past the whole
      {0, {0.5, 0.5}, {0, 0}, 0},
      {26, std::vector<double>(10, 0.1), {3, 3, 2, 3, 2, 3, 2, 3, 2, 3}, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // The stray 99 shows that old contents are replaced, not extended.
    std::vector<int> counts{99};
    // The return value is the number placed, which is less than n when the proportions add up to
    // less than 1.
    EXPECT_EQ(apportion(c.n, c.proportions, counts), c.total);
    EXPECT_EQ(counts, c.counts);
  }
}

TEST(bucketOfTest, SkipsEmptyParts) {
  const std::vector<int> counts{2, 0, 3};
  // Positions 0 and 1 belong to part 0 and positions 2 to 4 to part 2. Part 1 has no room, so no
  // position may lead to it.
  const int expected[] = {0, 0, 2, 2, 2};
  for (int position = 0; position < 5; ++position) EXPECT_EQ(bucketOf(counts, position), expected[position]);
  // Position 5 equals the total, one past the last place.
  EXPECT_THROW(bucketOf(counts, 5), std::out_of_range);
  EXPECT_THROW(bucketOf({0, 0}, 0), std::out_of_range);
}

// Every example of the source lands in exactly one of the parts, none twice.
void expectDisjointParts(const vekDataSet& source, const std::vector<const vekDataSet*>& parts) {
  std::vector<int> all;
  for (const vekDataSet* part : parts) {
    const auto partIds = ids(*part);
    all.insert(all.end(), partIds.begin(), partIds.end());
  }
  // Sorting brings equal ids together, so one look at neighbours finds any example placed twice.
  std::sort(all.begin(), all.end());
  EXPECT_TRUE(std::adjacent_find(all.begin(), all.end()) == all.end());
  // The bound is not an equality, so a split that leaves examples out would pass here; the tests
  // check exact sizes separately.
  EXPECT_LE(all.size(), source.getItemCount());
}

TEST(vekSimpleSplitterTest, GivesEveryPartExactlyItsShareInDatasetOrder) {
  auto source = plainDataSet(10);
  vekDataSet first, second;
  source->copyStructure(&first);
  source->copyStructure(&second);
  crt::srand(3);
  vekSimpleSplitter splitter;
  EXPECT_TRUE(splitter.split(*source, {&first, &second}, {0.7, 0.3}));
  EXPECT_EQ(first.getItemCount(), 7u);
  EXPECT_EQ(second.getItemCount(), 3u);
  expectDisjointParts(*source, {&first, &second});
  for (const auto* part : {&first, &second}) {
    const auto partIds = ids(*part);
    // The examples are visited in source order and appended, so the ids rise within each part.
    EXPECT_TRUE(std::is_sorted(partIds.begin(), partIds.end()));
  }
  // The source keeps its examples, which the parts share.
  EXPECT_EQ(source->getItemCount(), 10u);
  // In the plain data set an example's id is its position, which lets the id find the original.
  // The part shares that sample's body instead of holding a copy.
  EXPECT_TRUE(first.getItem(0).sample.sharesBodyWith(source->getItem(static_cast<std::size_t>(ids(first)[0])).sample));
}

TEST(vekSimpleSplitterTest, TheSameSeedGivesTheSameParts) {
  auto source = plainDataSet(30);
  std::vector<std::vector<int>> runs;
  for (int run = 0; run < 2; ++run) {
    vekDataSet a, b, c;
    for (auto* part : {&a, &b, &c}) source->copyStructure(part);
    // Seeding inside the loop puts both runs at the same point of the random sequence.
    crt::srand(11);
    vekSimpleSplitter().split(*source, {&a, &b, &c}, {0.2, 0.3, 0.5});
    EXPECT_EQ(a.getItemCount() + b.getItemCount() + c.getItemCount(), 30u);
    runs.push_back(ids(a));
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(vekSimpleSplitterTest, AppendsToTargetsAndDropsTheShareOfAMissingTarget) {
  auto source = plainDataSet(10);
  auto target = plainDataSet(2);  // ids 0 and 1 already there
  crt::srand(5);
  vekSimpleSplitter().split(*source, {nullptr, target.get()}, {0.5, 0.5});
  // The target had 2 examples and gains its 5 of 10. The 5 meant for the null target are dropped,
  // not passed on to the other one.
  EXPECT_EQ(target->getItemCount(), 7u);
  EXPECT_EQ(ids(*target)[0], 0);
  EXPECT_EQ(ids(*target)[1], 1);
}

TEST(vekSimpleSplitterTest, DrawsOncePerExampleAlsoWhenNothingIsLeftToPlace) {
  auto source = plainDataSet(10);
  vekDataSet part;
  source->copyStructure(&part);
  crt::srand(9);
  vekSimpleSplitter().splitInTwo(*source, &part, 0.3);
  EXPECT_EQ(part.getItemCount(), 3u);
  // The next draw shows how many were used: it must equal the eleventh after the seed. Stopping as
  // soon as the 3 places were filled would shift the random sequence for whatever runs next.
  const int after = crt::rand();
  crt::srand(9);
  for (int i = 0; i < 10; ++i) crt::rand();
  EXPECT_EQ(after, crt::rand());
}

TEST(vekSimpleSplitterTest, NeedsOneTargetPerProportion) {
  auto source = plainDataSet(4);
  vekDataSet part;
  EXPECT_THROW(vekSimpleSplitter().split(*source, {&part}, {0.5, 0.5}), std::invalid_argument);
}

TEST(vekStratifiedSplitterTest, ApportionsEachClassByItself) {
  // Six classes of two examples each in three equal parts: each class gives 1, 0 and 1.
  auto source = classDataSet({0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5});
  vekDataSet a, b, c;
  for (auto* part : {&a, &b, &c}) source->copyStructure(part);
  crt::srand(1);
  vekStratifiedSplitter().split(*source, {&a, &b, &c}, {1.0 / 3, 1.0 / 3, 1.0 / 3});
  // A class of two gives 2/3, rounded to 1, then half of the remaining one, rounded down to 0,
  // then the last one. Six classes doing the same leave the middle part empty, although an even
  // split would give 4 each.
  EXPECT_EQ(a.getItemCount(), 6u);
  EXPECT_EQ(b.getItemCount(), 0u);
  EXPECT_EQ(c.getItemCount(), 6u);
  EXPECT_EQ(a.getLabelCount(), 6);
  EXPECT_EQ(c.getLabelCount(), 6);
}

TEST(vekStratifiedSplitterTest, KeepsTheClassProportionsAndMissingClassValues) {
  // 8 of "a", 4 of "b", 4 with a missing class value.
  auto source = classDataSet({0, 0, 1, -1, 0, 0, 1, -1, 0, 0, 1, -1, 0, 0, 1, -1});
  vekDataSet half1, half2;
  source->copyStructure(&half1);
  source->copyStructure(&half2);
  crt::srand(4);
  vekStratifiedSplitter().split(*source, {&half1, &half2}, {0.5, 0.5});
  for (auto* half : {&half1, &half2}) {
    const auto& groups = half->getClassIndexMap().groups;
    ASSERT_EQ(groups.size(), 3u);
    // Missing class values form a group of their own that sorts before the real classes, and its 4
    // examples are halved like the others.
    EXPECT_EQ(groups.begin()->second.size(), 2u);  // missing first
    EXPECT_EQ(groups.at(0.0).size(), 4u);
    EXPECT_EQ(groups.at(1.0).size(), 2u);
  }
  expectDisjointParts(*source, {&half1, &half2});
}

TEST(vekStratifiedSplitterTest, ClassesSmallerThanThePartsCount) {
  // One example of "b" and two of "c" over five parts: every example is placed once.
  auto source = classDataSet({0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 2, 0, 0, 0});
  std::vector<vekDataSet> parts(5);
  std::vector<vekDataSet*> targets;
  for (auto& part : parts) {
    source->copyStructure(&part);
    targets.push_back(&part);
  }
  crt::srand(2);
  // Each part asks for a fifth of every class, which for one or two examples is less than a whole
  // one. Rounding must still place all 15.
  vekStratifiedSplitter().split(*source, targets, std::vector<double>(5, 0.2));
  std::size_t placed = 0;
  for (const auto& part : parts) placed += part.getItemCount();
  EXPECT_EQ(placed, 15u);
}

TEST(vekStratifiedSplitterTest, RefusesADatasetWithoutClassAndPlacesNothing) {
  auto source = plainDataSet(6);
  source->setNoClass();
  vekDataSet part;
  source->copyStructure(&part);
  try {
    vekStratifiedSplitter().splitInTwo(*source, &part, 0.5);
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "DS is not calibrated");
  }
  // The refusal has to come before the first example is placed, so the target stays as it was.
  EXPECT_EQ(part.getItemCount(), 0u);
}

TEST(vekStratifiedSplitterTest, AnEmptySourcePlacesNothing) {
  auto source = classDataSet({});
  vekDataSet part;
  source->copyStructure(&part);
  // Having no examples is a success, unlike having no class.
  EXPECT_TRUE(vekStratifiedSplitter().splitInTwo(*source, &part, 0.5));
  EXPECT_EQ(part.getItemCount(), 0u);
}

}  // namespace
