/*
 * Runs vekDataSet on small in-memory tables: editing the schema, adding, removing, selecting,
 * sorting and converting examples, copying whole datasets, and keeping the derived class index and
 * statistics in step. Tests typically build a table with datasetOf, change it, and read one column
 * back with column. Two rules run through them. Samples are handles to bodies that may be shared,
 * so a write through one handle shows in the others, and a change made through the dataset has to
 * drop whatever was computed from the old values.
 */
#include "dataset/vekDataSet.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "dataset/vekStatistic.h"
#include "library/support/vekTestData.h"

namespace {

// Results are compared with it through vekValue::isMissing rather than by equality.
const double missing = getMissingValue();

// A dataset of continuous features "x0".."x(n-1)" with the given rows.
vekDataSet datasetOf(int features, std::vector<std::vector<double>> rows) {
  vekDataSet data;
  // The features go in before the rows, because a dataset without features refuses examples and
  // one with features refuses a sample of another size. With no rows the result is a bare schema.
  for (int i = 0; i < features; ++i) data.addFeature("x" + std::to_string(i), vekFeatureAttr::Continuous, 1.0);
  vekTest::addRows(data, rows);
  return data;
}

using vekTest::column;

// Accepts the examples whose first value is in a set.
struct FirstValueIn : vekDataSet::ExampleCondClass {
  explicit FirstValueIn(std::vector<double> accepted) : accepted(std::move(accepted)) {}
  // Compares by exact equality and reads e.sample[0] unchecked, so the sample needs at least one
  // value.
  bool test(const vekExample& e) override {
    ++calls;
    return std::find(accepted.begin(), accepted.end(), e.sample[0]) != accepted.end();
  }
  std::vector<double> accepted;
  int calls = 0;
};

TEST(vekDataSet, AMadeDatasetIsEmpty) {
  vekDataSet data;
  EXPECT_EQ(data.getState(), 0);
  EXPECT_EQ(data.getItemCount(), 0u);
  EXPECT_EQ(data.getFeatureCount(), 0);
  EXPECT_FALSE(data.isCalibrated());
  // -1 is the answer for "no class"; 0 would name the first feature.
  EXPECT_EQ(data.getClassIndex(), -1);
  EXPECT_FALSE(data.isClassIndexValid());
  EXPECT_EQ(data.getName(), "");
}

TEST(vekDataSet, AddItemChecksTheSchemaAndTheSize) {
  vekDataSet empty;
  try {
    // The sample cannot fit either, so the message shows that the absent schema is reported before
    // the size.
    empty.addItem(vekSample(2), 1.0);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Feature attributes are not set");
  }
  vekDataSet data = datasetOf(2, {});
  try {
    data.addItem(vekSample(3), 1.0);
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "The item's size is wrong");
  }
  // This dataset has no class, which would be a std::logic_error of its own. Getting
  // std::invalid_argument shows that the overload with a label checks the size first.
  EXPECT_THROW(data.addItem(vekSample(1), 0.0, 1.0), std::invalid_argument);
  EXPECT_EQ(data.getItemCount(), 0u);
}

TEST(vekDataSet, AddItemWithALabelWritesItIntoTheSharedSample) {
  vekDataSet data = datasetOf(2, {});
  data.setClassIndex(1);
  vekSample s(2);
  s[0] = 1;
  data.addItem(s, 7.0, 0.5);
  // The label goes to position 1, the class index, and the caller's s shows it because the dataset
  // keeps a handle to the same body instead of a copy of the values.
  EXPECT_EQ(s[1], 7.0);
  EXPECT_TRUE(data.getItem(0).sample.sharesBodyWith(s));
  EXPECT_EQ(data.getItem(0).weight, 0.5);
}

TEST(vekDataSet, AddItemWithALabelNeedsAClass) {
  vekDataSet data = datasetOf(2, {});
  vekSample s(2);
  s[0] = s[1] = 1;
  EXPECT_THROW(data.addItem(s, 7.0, 1.0), std::logic_error);
  data.addItemNoCheck(s, 7.0, 1.0);  // nowhere to write the label
  // A single row holding 1 shows both results: the refused add stored nothing, and the unchecked
  // add kept the sample's own value and let the label 7 go.
  EXPECT_EQ(column(data, 1), (std::vector<double>{1}));
}

TEST(vekDataSet, ClearItemsKeepsTheSchemaAndClearRemovesIt) {
  vekDataSet data = datasetOf(3, {{1, 2, 3}});
  data.setClassIndex(2);
  data.setName("IRIS");
  data.clearItems();
  // Removing the examples also resets the name, to "unknown" rather than to the empty string of a
  // new dataset.
  EXPECT_EQ(data.getName(), "unknown");
  EXPECT_EQ(data.getItemCount(), 0u);
  EXPECT_EQ(data.getFeatureCount(), 3);
  data.clear();
  EXPECT_EQ(data.getFeatureCount(), 0);
  EXPECT_EQ(data.getVisibleFeatureCount(), 0);
  EXPECT_FALSE(data.isCalibrated());
}

TEST(vekDataSet, CopiesShareBodiesUntilMadeUnique) {
  vekDataSet source = datasetOf(2, {{1, 2}, {3, 4}});
  source.setState(5);
  source.setName("S");
  vekDataSet copy(source);
  EXPECT_EQ(copy.getState(), 5);
  EXPECT_EQ(copy.getName(), "S");
  EXPECT_TRUE(copy.getItem(0).sample.sharesBodyWith(source.getItem(0).sample));
  // A write through the source's handle reaches the copy, since copying the dataset duplicated the
  // handles and not the values.
  source.getItem(0).sample[0] = 10;
  EXPECT_EQ(copy.getItem(0).sample[0], 10);
  // From here each side has its own values: the copy keeps the 10 it saw last, while the 20
  // written below stays in the source.
  copy.makeItemsUnique();
  source.getItem(0).sample[0] = 20;
  EXPECT_EQ(copy.getItem(0).sample[0], 10);
  // Unlike the bodies, the feature descriptors are separate from the moment of copying.
  EXPECT_NE(copy.getFeatures().getFeature(0), source.getFeatures().getFeature(0));
}

TEST(vekDataSet, CloneAndCopyStructure) {
  vekDataSet source = datasetOf(2, {{1, 2}});
  source.setState(3);
  source.setName("S");
  source.setClassIndex(1);

  // Without a target, clone and copyStructure return a new object that the caller must delete,
  // hence the unique_ptr.
  std::unique_ptr<vekDataSet> made(source.clone());
  EXPECT_EQ(made->getItemCount(), 1u);
  EXPECT_EQ(made->getClassIndex(), 1);

  vekDataSet target = datasetOf(5, {{1, 1, 1, 1, 1}});
  // The target starts with five features and a row of five values; all of that has to go, or its
  // old row would not match the two new features. The return value is the target itself.
  EXPECT_EQ(source.clone(&target), &target);
  EXPECT_EQ(target.getFeatureCount(), 2);
  EXPECT_EQ(target.getState(), 3);
  EXPECT_EQ(target.getName(), "S");
  EXPECT_TRUE(target.getItem(0).sample.sharesBodyWith(source.getItem(0).sample));
  EXPECT_FALSE(target.isClassIndexValid());

  std::unique_ptr<vekDataSet> structure(source.copyStructure());
  EXPECT_EQ(structure->getFeatureCount(), 2);
  EXPECT_EQ(structure->getItemCount(), 0u);
  EXPECT_EQ(structure->getState(), 3);
  // The target still holds the example cloned into it above, so the count of 0 below shows that
  // copying only the structure empties it.
  EXPECT_EQ(source.copyStructure(&target), &target);
  EXPECT_EQ(target.getItemCount(), 0u);

  // Onto itself both leave the dataset as it is.
  EXPECT_EQ(source.clone(&source), &source);
  EXPECT_EQ(source.copyStructure(&source), &source);
  // The counts would be 0 if the target were emptied before the source was read.
  EXPECT_EQ(source.getItemCount(), 1u);
  EXPECT_EQ(source.getFeatureCount(), 2);
}

TEST(vekDataSet, AddingAndRemovingFeaturesKeepsEverySampleInStep) {
  vekDataSet data = datasetOf(3, {{1, 2, 3}, {4, 5, 6}});
  vekFeatureAttr* added = data.addFeature("n", vekFeatureAttr::Nominal, 1.0);
  EXPECT_EQ(added->getIndex(), 3);
  // Samples already in the dataset grow together with the schema, and the new last position is
  // missing until something is written there.
  EXPECT_TRUE(vekValue::isMissing(data.getItem(1).sample[3]));
  data.addFeature(std::make_unique<vekFeatureAttr>("m", vekFeatureAttr::Continuous, 1.0, 0));
  EXPECT_EQ(data.getItem(0).sample.size(), 5u);
  data.removeFeature(0);
  EXPECT_EQ(data.getItem(0).sample.size(), 4u);
  // With the old x0 gone, the values of x1 move down to position 0 in both rows.
  EXPECT_EQ(column(data, 0), (std::vector<double>{2, 5}));
  data.removeLastFeature();
  EXPECT_EQ(data.getFeatureCount(), 3);
  EXPECT_EQ(data.getItem(1).sample.size(), 3u);
  // Three features are left, so the valid indexes are 0 to 2 and 3 is the first one refused.
  EXPECT_THROW(data.removeFeature(3), std::out_of_range);

  vekDataSet none;
  // Without features this does nothing, whereas removeFeature throws for an index it does not
  // have.
  none.removeLastFeature();
  EXPECT_EQ(none.getFeatureCount(), 0);
}

TEST(vekDataSet, ColumnEditsTouchABodyHeldTwiceOnlyOnce) {
  vekDataSet data = datasetOf(2, {{1, 2}});
  data.appendItems(data);  // the one body now stands in two examples
  ASSERT_TRUE(data.getItem(0).sample.sharesBodyWith(data.getItem(1).sample));
  // Growing the sample once for each example would lengthen the one body twice and give 4 values
  // instead of 3.
  data.addFeature("z", vekFeatureAttr::Continuous, 1.0);
  EXPECT_EQ(data.getItem(0).sample.size(), 3u);
  // Likewise, one removal for each example would cut two values from the shared body and leave 1.
  data.removeFeature(0);
  EXPECT_EQ(data.getItem(1).sample.size(), 2u);
  EXPECT_EQ(data.getItem(1).sample[0], 2);
}

TEST(vekDataSet, AStatisticAfterRemovingAFeatureDescribesTheNewFeatureZero) {
  vekDataSet data = datasetOf(3, {{1, 10, 100}, {3, 30, 300}});
  EXPECT_EQ(data.getStatistic(StatMean, 0).front(), 2);
  data.removeFeature(0);
  // The mean of feature 0 was just computed as (1 + 3) / 2 = 2. Feature 0 is now the old x1 with
  // 10 and 30, so a statistic kept under the same index would still answer 2.
  EXPECT_EQ(data.getStatistic(StatMean, 0).front(), 20);
}

TEST(vekDataSet, TheClassIndexGroupsExamplesByLabelMissingFirst) {
  vekDataSet data = datasetOf(2, {{1, 2}, {2, missing}, {3, 1}, {4, 2}});
  data.setClassIndex(1);
  EXPECT_FALSE(data.isClassIndexValid());
  // Asking for the map builds it when it is not valid, which is why the checks before and after
  // this line differ.
  const vekClassIndex& index = data.getClassIndexMap();
  EXPECT_TRUE(data.isClassIndexValid());
  EXPECT_EQ(index.feature, 1);
  std::vector<double> keys;
  for (const auto& [label, samples] : index.groups) keys.push_back(label);
  ASSERT_EQ(keys.size(), 3u);
  // The labels 2, missing, 1, 2 make three groups. A missing label is a key like the others and is
  // ordered before the numbers.
  EXPECT_TRUE(vekValue::isMissing(keys[0]));
  EXPECT_EQ(keys[1], 1);
  EXPECT_EQ(keys[2], 2);
  const auto& twos = index.groups.at(2.0);
  ASSERT_EQ(twos.size(), 2u);
  // Inside a group the samples keep the order of the dataset: first the row starting with 1, then
  // the one starting with 4.
  EXPECT_EQ(twos[0][0], 1);
  EXPECT_EQ(twos[1][0], 4);
  EXPECT_EQ(data.getLabelCount(), 3);

  // A valid index follows added examples and is dropped by removals and class changes.
  vekSample s(2);
  s[0] = 5;
  data.addItem(s, 1.0, 1.0);
  EXPECT_TRUE(data.isClassIndexValid());
  // The new example joins the row starting with 3 under label 1, without the index being rebuilt.
  EXPECT_EQ(data.getClassIndexMap().groups.at(1.0).size(), 2u);
  data.removeItem(0);
  EXPECT_FALSE(data.isClassIndexValid());
  // Builds the index again, so that the next check shows setNoClass dropping a valid one.
  data.calibrate();
  data.setNoClass();
  EXPECT_FALSE(data.isClassIndexValid());
  EXPECT_EQ(data.getLabelCount(), 0);
}

TEST(vekDataSet, LabelCountOfLabelsABAndMissingIsThree) {
  vekDataSet data;
  data.addFeature("c", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"a", "b"}));
  data.setClassIndex(0);
  // The label is written into the sample's body, so each example gets a new sample. One reused
  // sample would leave the last label in all four rows. The second 0 adds no label, and the
  // missing one counts.
  for (double label : {0.0, 1.0, missing, 0.0}) data.addItem(vekSample(1), label, 1.0);
  EXPECT_EQ(data.getLabelCount(), 3);
}

TEST(vekDataSet, ChangingTheClassValuesOrTheSchemaInPlaceInvalidatesTheClassIndex) {
  vekDataSet data = datasetOf(2, {{1, 1.5}, {2, 2}, {3, 1.5}});
  data.setClassIndex(1);
  data.calibrate();
  // The class values 1.5, 2, 1.5 become the codes 0, 1, 0. Groups built before would still have
  // the keys 1.5 and 2, so they cannot be kept, and the smallest key is now 0.
  data.toNominal(data.getFeatures().getFeature(1));
  EXPECT_FALSE(data.isClassIndexValid());
  EXPECT_EQ(data.getLabelCount(), 2);
  EXPECT_EQ(data.getClassIndexMap().groups.begin()->first, 0);

  // Each edit below starts from a freshly built index, so the check after it tells about that edit
  // alone.
  data.calibrate();
  data.addFeature("z", vekFeatureAttr::Continuous, 1.0);
  EXPECT_FALSE(data.isClassIndexValid());
  data.calibrate();
  data.removeFeature(0);
  EXPECT_FALSE(data.isClassIndexValid());
  // Removing feature 0 moved the class from index 1 to 0.
  EXPECT_EQ(data.getClassIndexMap().feature, 0);

  // Values written directly end with the one call that says so.
  data.calibrate();
  data.getStatisticObject(StatHistogram);
  data.getItem(0).sample[0] = 1;
  // The dataset cannot notice a write through a sample handle. The codes were 0, 1, 0 and are now
  // 1, 1, 0, so the rebuilt group 1 has two samples.
  data.valuesChanged();
  EXPECT_FALSE(data.isClassIndexValid());
  EXPECT_EQ(data.getClassIndexMap().groups.at(1.0).size(), 2u);
}

TEST(vekDataSet, StatisticsAreDroppedByAddedAndRemovedExamples) {
  vekDataSet data = datasetOf(1, {{1}, {3}});
  EXPECT_EQ(data.getStatistic(StatMean, 0).front(), 2);
  vekSample s(1);
  s[0] = 5;
  data.addItem(s, 1.0);
  // The mean of 1, 3 and 5 is 3; the cached 2 was dropped when the example was added.
  EXPECT_EQ(data.getStatistic(StatMean, 0).front(), 3);
  data.removeItem(2);
  EXPECT_EQ(data.getStatistic(StatMean, 0).front(), 2);
  data.getItem(0).sample[0] = 7;  // in place: the cache stays
  // A new computation would give (7 + 3) / 2 = 5. Code that writes values in place has to call
  // valuesChanged itself.
  EXPECT_EQ(data.getStatistic(StatMean, 0).front(), 2);
  data.clearItems();
  // The mean of no examples is a missing value, not 0.
  EXPECT_TRUE(vekValue::isMissing(data.getStatistic(StatMean, 0).front()));
}

TEST(vekDataSet, RemoveItemByPositionAndByIterator) {
  vekDataSet data = datasetOf(1, {{1}, {2}, {3}});
  data.removeItem(1);
  EXPECT_EQ(column(data, 0), (std::vector<double>{1, 3}));
  // The iterator returned stands on the example after the removed one, so a caller can go on from
  // there.
  auto next = data.removeItem(data.itemsBegin());
  EXPECT_EQ(next->sample[0], 3);
  EXPECT_THROW(data.removeItem(5), std::out_of_range);
  EXPECT_EQ(data.getItemCount(), 1u);
}

TEST(vekDataSet, SelectItemsCountsCopiesAndRemoves) {
  vekDataSet data = datasetOf(1, {{1}, {2}, {3}, {4}, {5}});
  FirstValueIn predicate({2, 3, 4});
  // The result is the number of accepted examples. With no destination and no removal the call
  // only counts.
  EXPECT_EQ(data.selectItems(predicate, nullptr, false), 3);
  EXPECT_EQ(data.getItemCount(), 5u);

  // The destination needs the same features before it can take the examples.
  std::unique_ptr<vekDataSet> destination(data.copyStructure());
  // Neighbouring matches are the hard case: a loop that steps forward after each removal would
  // jump over the next one and leave 3 in place.
  EXPECT_EQ(data.selectItems(predicate, destination.get(), true), 3);  // three in a row
  EXPECT_EQ(column(data, 0), (std::vector<double>{1, 5}));
  EXPECT_EQ(column(*destination, 0), (std::vector<double>{2, 3, 4}));
  EXPECT_TRUE(destination->getItem(0).sample.body() != nullptr);

  FirstValueIn all({1, 5});
  EXPECT_EQ(data.selectItems(all, nullptr, true), 2);
  EXPECT_EQ(data.getItemCount(), 0u);
}

TEST(vekDataSet, SelectItemsLosesNoExampleWhenThePredicateThrows) {
  struct ThrowsAtThree : FirstValueIn {
    ThrowsAtThree() : FirstValueIn({1, 2}) {}
    bool test(const vekExample& e) override {
      if (e.sample[0] == 3) throw std::runtime_error("stop");
      return FirstValueIn::test(e);
    }
  } predicate;
  vekDataSet data = datasetOf(1, {{0}, {1}, {2}, {3}, {4}});
  EXPECT_THROW(data.selectItems(predicate, nullptr, true), std::runtime_error);
  // 1 and 2 were already taken out when the predicate threw at 3. The row that threw and the
  // untested 4 must still be there, with no gap or half-moved row between them.
  EXPECT_EQ(column(data, 0), (std::vector<double>{0, 3, 4}));
}

TEST(vekDataSet, AppendItemsSharesBodiesAndReturnsTheCount) {
  vekDataSet a = datasetOf(1, {{1}});
  vekDataSet b = datasetOf(1, {{2}, {3}});
  // The result is the number of examples added, 2, and not the new total of 3.
  EXPECT_EQ(a.appendItems(b), 2);
  EXPECT_EQ(column(a, 0), (std::vector<double>{1, 2, 3}));
  EXPECT_TRUE(a.getItem(2).sample.sharesBodyWith(b.getItem(1).sample));
  vekExample e = b.getItem(0);
  // The weight belongs to the example and not to the shared body, so this copy can have its own.
  e.weight = 0.25;
  a.addItem(e);
  EXPECT_EQ(a.getItem(3).weight, 0.25);
}

TEST(vekDataSet, SortByFeaturePutsMissingFirstAscendingAndLastDescending) {
  vekDataSet data = datasetOf(1, {{2}, {missing}, {1}, {3}});
  data.sortByFeature(0, true);
  auto values = column(data, 0);
  EXPECT_TRUE(vekValue::isMissing(values[0]));
  // The missing value is checked apart and cut off before the numbers are compared.
  EXPECT_EQ(std::vector<double>(values.begin() + 1, values.end()), (std::vector<double>{1, 2, 3}));
  data.sortByFeature(0, false);
  values = column(data, 0);
  EXPECT_TRUE(vekValue::isMissing(values[3]));
  EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 3), (std::vector<double>{3, 2, 1}));
  EXPECT_THROW(data.sortByFeature(1, true), std::out_of_range);
}

TEST(vekDataSet, SortingRebuildsTheClassGroupsInTheNewOrder) {
  vekDataSet data = datasetOf(2, {{2, 0}, {1, 0}});
  data.setClassIndex(1);
  data.calibrate();
  data.sortByFeature(0, true);
  // Both rows have label 0, and before sorting the row starting with 2 led the group. Groups
  // follow the order of the rows, so sorting has to renew them too.
  EXPECT_EQ(data.getClassIndexMap().groups.at(0.0).front()[0], 1);
}

TEST(vekDataSet, ToNominalTurnsEachValueTextIntoACode) {
  vekDataSet data = datasetOf(1, {{1.5}, {2}, {1.5}, {missing}, {3.14159265}});
  vekFeatureAttr* f = data.getFeatures().getFeature(0);
  data.toNominal(f);
  EXPECT_TRUE(f->isNominal());
  // Codes are numbered by first occurrence, and the text has six significant digits: 3.14159265
  // becomes "3.14159", and its further digits are lost.
  EXPECT_EQ(f->getCodes()->texts(), (std::vector<std::string>{"1.5", "2", "3.14159"}));
  const auto values = column(data, 0);
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[1], 1);
  EXPECT_EQ(values[2], 0);
  EXPECT_TRUE(vekValue::isMissing(values[3]));
  data.toNominal(f);  // already nominal: nothing changes
  EXPECT_EQ(column(data, 0)[1], 1);
  EXPECT_EQ(f->getCodeCount(), 3);
}

TEST(vekDataSet, ToContinuousReadsTheCodesAndMissesThoseThatAreNotNumbers) {
  vekDataSet data;
  vekFeatureAttr* f = data.addFeature("c", vekFeatureAttr::Nominal, 1.0,
                                      std::make_unique<vekCodeList>(vekCodeList{"1.5", "12abc", "abc", "-2e1"}));
  for (double code : {0.0, 1.0, 2.0, 3.0, missing}) {
    vekSample s(1);
    s[0] = code;
    data.addItem(s, 1.0);
  }
  // Each stored code is looked up and its text read as a number: code 3 is "-2e1" and gives -20.
  // "12abc" only starts with a number, so its example becomes missing and no error is raised.
  data.toContinuous(f);
  EXPECT_TRUE(f->isContinuous());
  EXPECT_FALSE(f->hasCodes() && f->getCodes());
  const auto values = column(data, 0);
  EXPECT_EQ(values[0], 1.5);
  EXPECT_TRUE(vekValue::isMissing(values[1]));
  EXPECT_TRUE(vekValue::isMissing(values[2]));
  EXPECT_EQ(values[3], -20);
  EXPECT_TRUE(vekValue::isMissing(values[4]));
  // Looking up a code again would take 1.5 for a position in a code list.
  data.toContinuous(f);  // already continuous: the numbers stay
  EXPECT_EQ(column(data, 0)[0], 1.5);
}

TEST(vekDataSet, ConversionsChangeABodyHeldTwiceOnce) {
  vekDataSet data = datasetOf(1, {{1.5}, {2}});
  data.appendItems(data);
  vekFeatureAttr* f = data.getFeatures().getFeature(0);
  data.toNominal(f);
  // Rows 0 and 2 have the same body, as do 1 and 3. A second pass over a body would take the code
  // 0 for a number to convert.
  EXPECT_EQ(column(data, 0), (std::vector<double>{0, 1, 0, 1}));
  data.toContinuous(f);
  EXPECT_EQ(column(data, 0), (std::vector<double>{1.5, 2, 1.5, 2}));
}

}  // namespace
