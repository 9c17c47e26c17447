/*
 * Checks the container of training items: what it accepts, how it counts labels, which message
 * each refusal gives and how its text form is written and read. The calibrated flag runs through
 * all of this, because it decides whether the last feature is a class kept outside the items. A
 * calibrated set with two features and a class takes two values per item plus a label, while an
 * uncalibrated one takes a value for each feature. Read failures append an outer message to the
 * inner one, and the tests compare both.
 */
#include "visualiser/rtz/rtzVectorTS.h"

#include <gtest/gtest.h>

#include <sstream>

#include "visualiser/support/FailureText.h"
#include "visualiser/support/TrainingSets.h"

using visualiserTest::failureOf;

namespace {
// Two continuous features and the class.
rtzVectorTS calibratedXY() { return visualiserTest::calibratedSet({0, 0}, {}, {}); }
}  // namespace

TEST(rtzUnknown, ValuesWithEveryByteSetAreUnknownForTheUnsignedAndFloatingTypes) {
  EXPECT_TRUE(rtzIsUnknown(rtzUnknownDouble));
  EXPECT_TRUE(rtzIsUnknown(rtzUnknownLabel));
  EXPECT_TRUE(rtzIsUnknown(rtzMakeUnknown<unsigned short>()));
  EXPECT_FALSE(rtzIsUnknown(-1));  // int: never unknown
  // An item as a whole is not unknown, even when its single value is.
  EXPECT_FALSE(rtzIsUnknown(rtzItem{rtzUnknownDouble}));
  EXPECT_EQ(rtzTypeCode("unsigned int"), 8);
  EXPECT_EQ(rtzTypeCode("std::string"), -1);
}

TEST(rtzVectorTS, ItemsMustMatchTheFeaturesAndValidWeightsLeaveNothingHalfAdded) {
  rtzVectorTS set = calibratedXY();
  EXPECT_EQ(set.getItemSize(), 2u);
  EXPECT_EQ(failureOf([&] { set.addItem({1, 2, 3}, 0, 1.0); }), "The item's size is wrong");
  // Item count 0 afterwards shows that both refusals come before anything is stored.
  EXPECT_EQ(failureOf([&] { set.addItem({1, 2}, 0, std::nan("")); }), "The weight must be a valid number");
  EXPECT_EQ(set.getItemCount(), 0u);

  rtzVectorTS bare;
  EXPECT_EQ(failureOf([&] { bare.addItem({1}, 0, 1.0); }), "Feature attributes are not set");
  // Without the calibrated flag no class is set apart, so two feature types ask for two values.
  // Features added without a name answer with a plus their index.
  bare.addFeatureType(0);
  bare.addFeatureType(0);
  bare.addItem({1, 2}, 0, 1.0);
  EXPECT_EQ(bare.getFeatureName(0), "a0");
  EXPECT_EQ(bare.getFeatureName(1), "a1");
}

TEST(rtzVectorTS, LabelCountCountsTheUnknownLabelOnceAndTheRangeCoversGaps) {
  rtzVectorTS set = calibratedXY();
  // The distinct labels are 0, 2 and unknown, which makes 3. The range is the highest known label
  // plus one, also 3 here, and includes the unused label 1.
  for (rtzLabel label : {0u, 2u, 0u, rtzUnknownLabel, rtzUnknownLabel}) set.addItem({1, 2}, label, 1.0);
  EXPECT_EQ(set.getLabelCount(), 3u);
  EXPECT_EQ(set.getLabelRange(), 3u);
}

TEST(rtzVectorTS, AccessorsNameTheBadIndex) {
  rtzVectorTS set = calibratedXY();
  set.addItem({1, 2}, 0, 1.0);
  EXPECT_EQ(failureOf([&] { set.getItem(1); }), "Out of range. No item at position 1");
  EXPECT_EQ(failureOf([&] { set.getWeight(7); }), "Out of range. No weight at position 7");
  // Names 0 to 2 exist because the class has one too, so 3 is the first bad index.
  EXPECT_EQ(failureOf([&] { set.getFeatureName(3); }), "Out of range. No feature name at position 3");
  EXPECT_EQ(failureOf([&] { set.getFeatureIndex("z"); }), "no real feature under the #class statement found");
  // Clearing the flag is enough to refuse label access, though the item was added with a label.
  set.setCalibrated(false);
  EXPECT_EQ(failureOf([&] { set.getLabel(0); }), "The training set is not calibrated. No label at position 0");
  EXPECT_EQ(failureOf([&] { set.getLabelCount(); }), "TS not calibrated");
}

TEST(rtzVectorTS, TextFormReadsBackEveryFieldWithUnknownValuesAndLabels) {
  rtzVectorTS set = calibratedXY();
  set.addState(rtzVectorTS::knowledgeBaseLoaded);
  set.setFeatureWeight(1, 0.25);
  set.addItem({0.5, rtzUnknownDouble}, 1, 2.0);
  set.addItem({1.5, -3}, rtzUnknownLabel, 1.0);
  std::ostringstream out;
  set.write(out);
  EXPECT_EQ(out.str().substr(0, 27), "calibrated\n\n#feature names\n");

  rtzVectorTS back;
  std::istringstream in(out.str());
  back.read(in);
  EXPECT_TRUE(back.isCalibrated());
  EXPECT_EQ(back.getFeatureName(2), "class");
  EXPECT_EQ(back.getFeatureType(2), rtzVectorTS::nominalType);
  EXPECT_EQ(back.getFeatureWeight(1), 0.25);
  EXPECT_EQ(back.getState(), rtzVectorTS::knowledgeBaseLoaded);
  ASSERT_EQ(back.getItemCount(), 2u);
  EXPECT_EQ(back.getItem(0)[0], 0.5);
  // An unknown double is a NaN and equals nothing, itself included, so it needs the helper; the
  // unknown label is an unsigned number and can be compared directly.
  EXPECT_TRUE(rtzIsUnknownValue(back.getItem(0)[1]));
  EXPECT_EQ(back.getLabel(0), 1u);
  EXPECT_EQ(back.getWeight(0), 2.0);
  EXPECT_EQ(back.getLabel(1), rtzUnknownLabel);
  EXPECT_EQ(back.getLabelCount(), 2u);
}

TEST(rtzVectorTS, CalibratedMarkInAnyCaseMarksTheSetAndItsAbsenceKeepsTheFlag) {
  // Two features but one value in the item: this fits just when the second feature is taken as the
  // class. After the item come its label and its weight.
  const std::string body =
      "#feature names\n< a\tc\t>\n#types\n< 0\t1\t>\n#w\n< 1\t1\t>\n#state\n0\n#items\n<\n < 4\t> 1 1\n>\n";
  rtzVectorTS marked;
  std::istringstream withMark("CaLiBrAtEd\n" + body);
  marked.read(withMark);
  EXPECT_TRUE(marked.isCalibrated());
  EXPECT_EQ(marked.getLabel(0), 1u);

  // The flag set before read survives a text without the mark, so the same body is accepted.
  rtzVectorTS kept = calibratedXY();
  std::istringstream withoutMark(body);
  kept.read(withoutMark);
  EXPECT_TRUE(kept.isCalibrated());
  EXPECT_EQ(kept.getItem(0), rtzItem{4});

  // Not calibrated, the class is part of the items, so the item is one value short.
  rtzVectorTS plain;
  std::istringstream again(body);
  EXPECT_EQ(failureOf([&] { plain.read(again); }),
            "Error reading the item 0 - the item's size is wrong\nError reading the training set");
}

TEST(rtzVectorTS, ReadFailuresSayWhatFailed) {
  struct Case {
    std::string text, message;
  };
  // The text is read in the order mark, names, types, weights, state, items. Each case is valid up
  // to the point it tests, and the # heading lines can be left out. In the last case the list is
  // never closed, so the reader goes on to look for item 1.
  const std::string names = "< a\tb\tc\t>\n", types = "< 0\t0\t1\t>\n", weights = "< 1\t1\t1\t>\n";
  const Case cases[] = {
      {"", "End of file reached. A possibly recoverable formatting or conversion error. Error checking if the "
           "training set is calibrated or not"},
      {"calibrated\n" + names + types + "< 1\t1\t>\n0\n<\n>\n",
       "Each feature must have a name and a type and a weight i.e. the arrays must have equal size"},
      {"calibrated\n" + names + "< x\t>\n", "Error reading the feature types"},
      {"calibrated\n" + names + types + weights + "zero\n", "Error reading the training set's state"},
      {"calibrated\n" + names + types + weights + "0\n[\n", "Error reading the TS items"},
      {"calibrated\n" + names + types + weights + "0\n<\n < 1\t2\t> x 1\n>\n", "Error reading the label 0"},
      {"calibrated\n" + names + types + weights + "0\n<\n < 1\t2\t> 0 1\n < 1\t2\t> 0 w\n>\n",
       "Error reading the weight 1"},
      {"calibrated\n" + names + types + weights + "0\n<\n < 1\t2\t> 0 1\n", "Error reading the item 1"},
  };
  for (const Case& c : cases) {
    // A fresh set for each case keeps a half-read one from affecting the next.
    rtzVectorTS set;
    std::istringstream in(c.text);
    EXPECT_EQ(failureOf([&] { set.read(in); }), c.message + "\nError reading the training set") << c.text;
  }
}
