/*
 * Exercises vekSample as a counted handle to a shared body, and vekExample as such a handle paired
 * with a weight. Copying a handle shares values and marks, so a write through one shows in the
 * others until makeUnique() or deepCopy() separates them. The tests pair handles and check after
 * each change which of them see it.
 */
#include "dataset/vekSample.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "library/support/vekTestData.h"

namespace {

using vekTest::sampleOf;

TEST(vekSample, CopiesShareOneBodyWithoutCopyOnWrite) {
  vekSample a = sampleOf({1, 2, 3});
  vekSample b = a;
  EXPECT_TRUE(a.sharesBodyWith(b));
  EXPECT_FALSE(a.isUnique());
  b.getValue(1) = 20;
  EXPECT_EQ(a.getValue(1), 20);
  b.appendValue(4);
  EXPECT_EQ(a.size(), 4u);
  // The shared values go from 1, 20, 3, 4 to 20, 3, 4, and b sees both the shorter size and the
  // shift.
  a.eraseValue(0);
  EXPECT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0], 20);
}

TEST(vekSample, AssignmentReleasesTheOldBodyAndSelfAssignmentChangesNothing) {
  vekSample a = sampleOf({1});
  vekSample b = sampleOf({2});
  // A second handle on b's body, so that its release can be observed after b is reassigned.
  vekSample keep = b;
  b = a;
  EXPECT_TRUE(b.sharesBodyWith(a));
  EXPECT_TRUE(keep.isUnique());  // b let go of the body keep still holds
  EXPECT_EQ(keep[0], 2);
  const vekSample& same = b;
  // Self-assignment through an alias, which must leave both the sharing and the value as they
  // were.
  b = same;
  EXPECT_TRUE(b.sharesBodyWith(a));
  EXPECT_EQ(b[0], 1);
  vekSample moved = std::move(b);
  // Moving hands the body over and leaves the source null.
  EXPECT_TRUE(b.isNull());
  EXPECT_TRUE(moved.sharesBodyWith(a));
}

TEST(vekSample, MakeUniqueKeepsAnUnsharedBodyAndCopiesASharedOne) {
  vekSample alone = sampleOf({1, 2});
  const vekSampleBody* body = alone.body();
  alone.makeUnique();
  // The same address shows that nothing was copied, so pointers to an unshared body stay valid
  // across makeUnique().
  EXPECT_EQ(alone.body(), body);

  vekSample a = sampleOf({1, 2});
  vekSample b = a;
  b.makeUnique();
  EXPECT_FALSE(a.sharesBodyWith(b));
  // Detaching b also gives up its hold on the old body, which leaves a as the sole owner.
  EXPECT_TRUE(a.isUnique());
  EXPECT_TRUE(b.isUnique());
  b[0] = 10;
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(b[1], 2);
}

TEST(vekSample, DeepCopyGivesAPrivateBody) {
  vekSample a = sampleOf({1, 2});
  vekSample b = vekSample::deepCopy(a);
  EXPECT_FALSE(b.sharesBodyWith(a));
  b[0] = 5;
  EXPECT_EQ(a[0], 1);
  // A null handle has no body to copy, and the result is null too.
  EXPECT_TRUE(vekSample::deepCopy(vekSample()).isNull());
}

TEST(vekSample, MarksBelongToTheBody) {
  vekSample a(1);
  vekSample b = a;
  a.marks() = 0x5;
  EXPECT_EQ(b.marks(), 0x5u);
}

TEST(vekSample, ValuesGrownPastTheirFirstArrayStaySharedWithTheirMarks) {
  vekSample a = sampleOf({1, 2});
  vekSample b = a;
  a.marks() = 0x3;
  for (int v = 3; v <= 40; ++v) b.appendValue(v);  // moves the values out, then grows them again
  ASSERT_EQ(a.size(), 40u);
  for (std::size_t i = 0; i < 40; ++i) ASSERT_EQ(a[i], static_cast<double>(i + 1)) << i;
  EXPECT_EQ(a.data(), b.data());
  EXPECT_EQ(b.marks(), 0x3u);
  // Leaves 2 to 40, which is 39 values, so the appended 99 lands at index 39. Both edits must
  // reach b through the array that was moved out.
  a.eraseValue(0);
  a.appendValue(99);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[39], 99);

  // Both ways of copying must take along the grown values and the marks, and share neither with a.
  vekSample copy = vekSample::deepCopy(b);
  vekSample unique = b;
  unique.makeUnique();
  for (const vekSample* s : {&copy, &unique}) {
    EXPECT_FALSE(s->sharesBodyWith(a));
    EXPECT_EQ(s->marks(), 0x3u);
    ASSERT_EQ(s->size(), 40u);
    EXPECT_EQ((*s)[0], 2);
    EXPECT_EQ((*s)[39], 99);
  }
  copy[0] = -1;
  EXPECT_EQ(a[0], 2);

  // Growth must also work from a body that starts with no values.
  vekSample empty(0);
  empty.appendValue(7);
  EXPECT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0], 7);
}

TEST(vekSample, AnExampleOfMoreValuesThanABodyCountsIsRefused) {
  // One value past the limit throws instead of storing a size the body cannot count.
  EXPECT_THROW(vekSample(vekSampleBody::largestSize + 1), std::length_error);
}

TEST(vekItem, ExamplesShareTheirSampleAndCopyTheirWeight) {
  vekSample s = sampleOf({1, 2});
  vekExample e(s, 0.5);
  vekExample copy = e;
  EXPECT_EQ(copy.weight, 0.5);
  EXPECT_TRUE(copy.sample.sharesBodyWith(s));
  EXPECT_EQ(vekExample().weight, 1.0);
}

TEST(vekItem, MakeSamplesUniqueGivesEveryExampleItsOwnBody) {
  vekSample s = sampleOf({1});
  // Four handles share one body here: s and the three examples.
  std::vector<vekExample> examples{{s, 1}, {s, 1}, {s, 1}};
  makeSamplesUnique(examples.begin(), examples.end());
  examples[0].sample[0] = 5;
  EXPECT_EQ(examples[1].sample[0], 1);
  // s keeps its value, so the write to the first example reached only that example's own copy.
  EXPECT_EQ(s[0], 1);
  EXPECT_FALSE(examples[1].sample.sharesBodyWith(examples[2].sample));
}

}  // namespace
