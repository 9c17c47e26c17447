/*
 * Drives the editable grid of a test document that starts with the structure of an example dataset
 * but none of its examples. The grid shows one row more than the dataset has examples; typing into
 * that last row appends an example and brings a new empty row. Edits go through StoreEdit, which
 * either changes the dataset or refuses the text with a message. Grid rows and columns count from
 * 1 while examples and features count from 0, so cell (1, 4) is feature 3 of example 0.
 */
#include "app/CGridTestView.h"

#include "GridMenuScript.h"
#include "TestGridFixture.h"


TEST_F(TestGridTest, ANewTestViewHasTheStructureAndOneEmptyRow) {
  EXPECT_TRUE(test->IsTestDocument());
  EXPECT_EQ(test->GetTitle(), "orchard.name-Test");
  EXPECT_FALSE(test->IsModified());
  EXPECT_EQ(data().getItemCount(), 0u);
  EXPECT_TRUE(data().getFeatures().isSameStructure(source->GetDataSet()->getFeatures()));
  EXPECT_FALSE(grid->IsReadOnly());
  // No examples but one row: the empty row belongs to the grid and not to the dataset.
  ASSERT_EQ(grid->GetRowCount(), 1);
  ASSERT_EQ(grid->GetColCount(), 5);
  for (long c = 1; c <= 5; ++c) EXPECT_EQ(cellTextOf(*grid, 1, c), "?");

  CGridStyle nominal, continuous;
  grid->GetStyleRowCol(1, 4, nominal);
  grid->GetStyleRowCol(1, 1, continuous);
  EXPECT_EQ(nominal.control, CellControl::ComboList);
  // The choices are the feature's codes followed by "?", so a missing value can be picked like a
  // code.
  EXPECT_EQ(nominal.choices, (std::vector<std::string>{"green", "red", "yellow", "?"}));
  EXPECT_EQ(continuous.control, CellControl::Edit);
}

TEST_F(TestGridTest, TypingIntoTheLastRowAddsAnExampleAndANewEmptyRow) {
  // The five texts make a single example: the first one stored creates it, and the rest fill it
  // in.
  typeRow(1, {"6.1", "130", "?", "purple", "ripe"});
  ASSERT_EQ(data().getItemCount(), 1u);
  EXPECT_EQ(grid->GetRowCount(), 2);
  const vekExample& example = data().getItem(0);
  EXPECT_DOUBLE_EQ(example.sample[0], 6.1);
  EXPECT_DOUBLE_EQ(example.sample[1], 130);
  EXPECT_TRUE(vekValue::isMissing(example.sample[2]));
  EXPECT_EQ(example.weight, 1.0);
  // A new code goes to the end, so the numbers of the existing codes stay as they are.
  EXPECT_EQ(data().getFeatures().getFeature(3)->getCodes()->texts().back(), "purple");  // a new code
  EXPECT_EQ(cellTextOf(*grid, 1, 4), "purple");
  EXPECT_EQ(cellTextOf(*grid, 1, 5), "ripe");
  for (long c = 1; c <= 5; ++c) EXPECT_EQ(cellTextOf(*grid, 2, c), "?");
  EXPECT_TRUE(test->IsModified());  // closing now asks before the example is lost
}

TEST_F(TestGridTest, TextsThatAreNoValuesAreRefusedWithAMessage) {
  EXPECT_FALSE(grid->StoreEdit(1, 1, "six"));
  EXPECT_FALSE(grid->StoreEdit(1, 1, "6,5"));  // the decimal point is always "."
  EXPECT_FALSE(grid->StoreEdit(1, 4, " "));
  EXPECT_EQ(data().getItemCount(), 0u);
  // The blank text must not become a fourth code.
  EXPECT_EQ(data().getFeatures().getFeature(3)->getCodeCount(), 3);
  const std::vector<std::string> messages = ui.messageTexts();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "wrong digital value: six");
  EXPECT_EQ(messages[2], "\"colour\" needs a value: choose or type a code, or \"?\" for a missing value.");
  EXPECT_FALSE(test->IsModified());
}

TEST_F(TestGridTest, EditsOfAnExampleChangeOnlyThisDataSet) {
  typeRow(1, {"6.1", "130", "7", "red", "ripe"});
  // Because the values are shared, the edit below has to give this dataset its own copy first, or
  // the other one would change too.
  vekDataSet copy(data());  // shares the example's values
  EXPECT_TRUE(grid->StoreEdit(1, 2, "?"));
  EXPECT_TRUE(vekValue::isMissing(data().getItem(0).sample[1]));
  EXPECT_DOUBLE_EQ(copy.getItem(0).sample[1], 130);
  EXPECT_EQ(data().getItemCount(), 1u);
}

TEST_F(TestGridTest, AStructureChangeRebindsAndRemakesTheEmptyRow) {
  typeRow(1, {"6.1"});
  EXPECT_TRUE(grid->StoreEdit(2, 1, "5"));
  data().addFeature("late", vekFeatureAttr::Continuous, 1.0);
  // The existing examples get a value for the new feature before the views are told; otherwise the
  // grid would look for a sixth value in samples of five.
  for (vekExample& example : data().items()) example.sample.appendValue(getMissingValue());
  test->UpdateAllViews(nullptr, CDSDocument::HintStructure);
  EXPECT_EQ(grid->GetColCount(), 6);
  // Two examples plus the empty row.
  EXPECT_EQ(grid->GetRowCount(), 3);
  // The class keeps the last column, so the new feature, index 5, appears in column 5 and the
  // class, index 4, moves to column 6. That is why column 5 is stored in sample[5] below.
  EXPECT_EQ(cellTextOf(*grid, 0, 5), "late");
  EXPECT_TRUE(grid->StoreEdit(3, 5, "1.5"));
  EXPECT_EQ(data().getItemCount(), 3u);
  EXPECT_DOUBLE_EQ(data().getItem(2).sample[5], 1.5);
}

TEST_F(TestGridTest, TheRowHeaderOffersRemove) {
  std::vector<std::string> shown;
  pickFromMenu(ui, 0, &shown);
  // Column 0 is the row header, so this asks for the menu of row 1 as a whole.
  EXPECT_TRUE(grid->ContextMenuAt(1, 0, 5, 5));
  ASSERT_EQ(ui.popupsShown().size(), 1u);
  EXPECT_EQ(shown, std::vector<std::string>{"Remove"});
}
