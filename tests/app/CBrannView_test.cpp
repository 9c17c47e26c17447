/*
 * Checks how two grids on one document show the data and keep in step. A choice or change made in
 * one view goes to the document, which records it and sends a hint to the other views; a recorder
 * added as another view logs these hints. Row r shows example r - 1, row 0 is the header and the
 * class column stands last.
 */
#include "app/CBrannView.h"

#include "GridViewFixture.h"
#include "gridkit/CDSFeatureColumn.h"


TEST_F(GridViewTest, ShowsOneRowPerExampleAndTheClassLast) {
  EXPECT_EQ(first->GetRowCount(), 30);
  EXPECT_EQ(first->GetColCount(), 5);
  EXPECT_EQ(cellTextOf(*first, 0, 0), "No\\F");
  const char* headers[] = {"diameter", "weight", "firmness", "colour", "ripeness"};
  for (long c = 1; c <= 5; ++c) EXPECT_EQ(cellTextOf(*first, 0, c), headers[c - 1]);
  EXPECT_EQ(cellTextOf(*first, 1, 1), "7.7");
  EXPECT_EQ(cellTextOf(*first, 1, 5), "overripe");
  EXPECT_EQ(cellTextOf(*first, 4, 3), "?");
  CGridStyle label;
  first->GetStyleRowCol(1, 5, label);
  // The class cell takes the fixed class background; the other cells of the row are tinted by
  // class, with code 2 using entry 3 of the colour table.
  EXPECT_EQ(label.interior, CDSFeatureColumn::classBackground);
  CGridStyle row;
  first->GetStyleRowCol(1, 1, row);  // overripe is code 2
  EXPECT_EQ(row.interior, g_namedColours[3].colour());
  EXPECT_TRUE(first->IsReadOnly());
  EXPECT_EQ(first->GetFontPointSize(), 10);
}

TEST_F(GridViewTest, ChoosingARowMakesItsExampleCurrentInEveryOtherView) {
  first->ClickCell(5, 2);
  EXPECT_EQ(document->GetCurrentExample(), 4);
  // The second grid follows to row 5 but keeps its own column 1.
  EXPECT_EQ(currentOf(*second), std::make_pair(5L, 1L));
  EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintCurrentExample});
  EXPECT_EQ(recorder.examples, std::vector<int>{4});
  EXPECT_EQ(currentOf(*first), std::make_pair(5L, 2L));  // the sender is not told

  first->MoveCurrentCell(5, 4);  // the same example: no hint
  EXPECT_EQ(recorder.hints.size(), 1u);
  first->MoveCurrentCell(0, 3);  // the header row: no example
  // The header has no example, so the current one becomes -1, and the other grid turns -1 back
  // into row 0.
  EXPECT_EQ(document->GetCurrentExample(), -1);
  EXPECT_EQ(currentOf(*second), std::make_pair(0L, 1L));
  EXPECT_EQ(recorder.examples, (std::vector<int>{4, -1}));
}

TEST_F(GridViewTest, ClassChangesAndStructureChangesRebindEveryOtherView) {
  vekDataSet& data = *document->GetDataSet();
  data.setNoClass();
  document->OnClassRemoved(first);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(second->GetColCount(), 5);
  EXPECT_EQ(cellTextOf(*second, 0, 5), "ripeness");
  CGridStyle plain;
  second->GetStyleRowCol(1, 1, plain);
  // The row tint comes from the class, so without a class the cell has no background of its own.
  EXPECT_FALSE(plain.interior);

  data.setClassIndex(3);  // colour
  document->OnClassSet(first);
  EXPECT_EQ(cellTextOf(*second, 0, 5), "colour");
  data.removeFeature(0);
  // No sender is named here, so the first view is updated too; the calls above pass first and
  // leave it out.
  document->UpdateAllViews(nullptr, CDSDocument::HintStructure);
  EXPECT_EQ(first->GetColCount(), 4);
  EXPECT_EQ(cellTextOf(*first, 0, 1), "weight");
  EXPECT_EQ(recorder.hints, (std::vector<long>{CDSDocument::HintClassRemoved, CDSDocument::HintClassSet,
                                               CDSDocument::HintStructure}));
}

TEST_F(GridViewTest, TheCornerMenuCountsColumnsAndExamples) {
  EXPECT_TRUE(first->ContextMenuAt(0, 0, 1, 1));
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Attributes:5\nExamples:30"});
}

TEST_F(GridViewTest, ClosingOneWindowLeavesTheOtherAndTheDocument) {
  document->GetFrames()[0]->Close();
  ASSERT_EQ(document->GetFrames().size(), 1u);
  EXPECT_EQ(document->GetFrames()[0]->GetWindowText(), "orchard.name");
  // The document outlives the closed window and still reaches the remaining view: example 2
  // becomes row 3.
  document->SetCurrentExample(nullptr, 2);
  EXPECT_EQ(currentOf(*viewIn(0)), std::make_pair(3L, 1L));
}
