/*
 * Checks the grid without any widget, through a small dataset bound by DataSetGrid. Cells are
 * addressed with row 0 as the column headers and column 0 as the row numbers, so data starts at
 * (1, 1). Texts and colours are asked for cell by cell through GetStyleRowCol, which goes to the
 * column and from there to the dataset. The remaining tests drive clicks, moves, edits and column
 * changes, and read the results from the counters and lists that DataSetGrid keeps.
 */
#include "gridkit/CDSBrowseBase.h"

#include "GridFixture.h"

namespace {

class GridFrameworkTest : public ::testing::Test {
 protected:
  // Must stay above grid, which is built from this pointer and has to be destroyed before the
  // dataset.
  std::unique_ptr<vekDataSet> data = makeFourFeatureDataSet();
  DataSetGrid grid{data.get()};
};

CGridStyle styleOf(CGridCore& grid, long r, long c) {
  CGridStyle style;
  EXPECT_TRUE(grid.GetStyleRowCol(r, c, style));
  return style;
}

}  // namespace

// Feature B is hidden, so the columns are A, C and the class D. Continuous A has an italic header
// and nominal C an upright one; a missing value shows as a question mark. The counts leave out the
// header row and column, which makes column 4 the first one out of range.
TEST_F(GridFrameworkTest, ShowsVisibleFeaturesThenTheGreyClassAndTheCornerText) {
  EXPECT_EQ(grid.GetColCount(), 3);
  EXPECT_EQ(grid.GetRowCount(), 3);
  EXPECT_EQ(cellText(grid, 0, 0), "No\\F");
  EXPECT_EQ(cellText(grid, 0, 1), "A");
  EXPECT_EQ(cellText(grid, 0, 2), "C");
  EXPECT_EQ(cellText(grid, 0, 3), "D");
  EXPECT_TRUE(styleOf(grid, 0, 1).font.italic);
  EXPECT_FALSE(styleOf(grid, 0, 2).font.italic);
  EXPECT_EQ(cellText(grid, 1, 0), "1");
  EXPECT_EQ(cellText(grid, 3, 0), "3");
  EXPECT_EQ(cellText(grid, 1, 1), "1.5");
  EXPECT_EQ(cellText(grid, 2, 1), "?");
  EXPECT_EQ(cellText(grid, 2, 2), "blue");
  EXPECT_EQ(cellText(grid, 2, 3), "y");
  CGridStyle beyond;
  EXPECT_FALSE(grid.GetStyleRowCol(1, 4, beyond));
  EXPECT_FALSE(grid.GetStyleRowCol(-1, 1, beyond));
}

// Class code n takes table entry n + 1, with the complement as text colour: x is code 0 and gives
// entry 1, y is code 1 and gives entry 2. Row 3 has no class and therefore no colours of its own,
// yet its class cell is still grey.
TEST_F(GridFrameworkTest, RowsTakeTheirClassColourAndTheClassColumnStaysGrey) {
  const CGridStyle first = styleOf(grid, 1, 1);  // class code 0: entry 1
  EXPECT_EQ(first.interior, g_namedColours[1].colour());
  EXPECT_EQ(first.textColour, g_namedColours[1].colour().complement());
  EXPECT_EQ(styleOf(grid, 2, 2).interior, g_namedColours[2].colour());
  EXPECT_EQ(styleOf(grid, 1, 3).interior, CDSFeatureColumn::classBackground);
  const CGridStyle missing = styleOf(grid, 3, 1);
  EXPECT_FALSE(missing.interior);
  EXPECT_FALSE(missing.textColour);
  EXPECT_EQ(styleOf(grid, 3, 3).interior, CDSFeatureColumn::classBackground);
}

TEST(GridFramework, RowsOfADataSetWithoutNominalClassKeepTheGridColours) {
  auto data = makeFourFeatureDataSet();
  data->setNoClass();
  DataSetGrid unclassed(data.get());
  EXPECT_EQ(unclassed.GetColCount(), 3);  // A, C, and D now visible
  EXPECT_EQ(cellText(unclassed, 0, 3), "D");
  CGridStyle style;
  unclassed.GetStyleRowCol(1, 1, style);
  EXPECT_FALSE(style.interior);

  data->setClassIndex(0);  // a continuous class: no codes to colour by
  DataSetGrid continuous(data.get());
  CGridStyle row;
  continuous.GetStyleRowCol(1, 2, row);
  EXPECT_FALSE(row.interior);
}

// Codes run through entries 1 to 138 and start again: 138 returns to entry 1, and -2 counts back
// from the end to 137.
TEST(GridFramework, CodesBeyondTheTableWrapAround) {
  auto data = makeFourFeatureDataSet();
  DataSetGrid grid(data.get());
  const struct {
    double code;
    std::size_t entry;
  } cases[] = {{137, 138}, {138, 1}, {-2, 137}};
  for (const auto& c : cases) {
    // The grid is not bound again after this change; the style is worked out from the sample at
    // each request.
    data->getItem(0).sample[3] = c.code;
    CGridStyle style;
    grid.GetStyleRowCol(1, 1, style);
    EXPECT_EQ(style.interior, g_namedColours[c.entry].colour()) << c.code;
  }
}

TEST(GridFramework, AGridWithoutDataSetIsEmpty) {
  DataSetGrid grid(nullptr);
  EXPECT_EQ(grid.GetRowCount(), 0);
  EXPECT_EQ(grid.GetColCount(), 0);
  EXPECT_EQ(cellText(grid, 0, 0), "No\\F");
}

// The corner's handler returns true, which ends the search before the grid menu. The three other
// clicks find no handler in their column and reach OnGridMenu, whose false becomes the result. A
// right click also moves the current cell, here last to row header (2, 0).
TEST_F(GridFrameworkTest, RightClicksGoToTheirOwnerThenToTheGridMenu) {
  EXPECT_TRUE(grid.ContextMenuAt(0, 0, 5, 5));
  EXPECT_EQ(grid.cornerMenus, 1);
  EXPECT_EQ(grid.gridMenus, 0);
  EXPECT_FALSE(grid.ContextMenuAt(2, 1, 5, 5));  // feature columns have no menu of their own
  EXPECT_FALSE(grid.ContextMenuAt(0, 2, 5, 5));
  EXPECT_FALSE(grid.ContextMenuAt(2, 0, 5, 5));
  EXPECT_EQ(grid.gridMenus, 3);
  long r, c;
  ASSERT_TRUE(grid.GetCurrentCell(r, c));
  EXPECT_EQ(r, 2);
  EXPECT_EQ(c, 0);
}

TEST_F(GridFrameworkTest, FeatureColumnsRefuseEdits) {
  // With the grid itself writable, the refusals below can come only from the column.
  grid.SetReadOnly(false);
  CGridStyle edit;
  edit.value = "9";
  EXPECT_FALSE(grid.StoreCell(1, 1, &edit));
  EXPECT_FALSE(grid.StoreCell(1, 1, nullptr));
  EXPECT_FALSE(grid.StoreEdit(1, 1, "9"));
  EXPECT_EQ(cellText(grid, 1, 1), "1.5");
}

// A notice is sent when a user's move reaches another data row. The click on header row 0 is
// recorded as a click but adds no row change, so the list goes straight from 2 to 3.
TEST_F(GridFrameworkTest, TheCurrentCellMayBeAHeaderAndRowChangesAreReported) {
  long r = 0, c = 0;
  EXPECT_FALSE(grid.GetCurrentCell(r, c));
  grid.MoveCurrentCell(2, 1);
  grid.MoveCurrentCell(2, 3);  // same row: no notice
  grid.ClickCell(0, 2);        // a column header
  grid.MoveCurrentCell(3, 1);
  EXPECT_EQ(grid.rowChanges, (std::vector<long>{2, 3}));
  EXPECT_EQ(grid.clicks, (std::vector<std::pair<long, long>>{{0, 2}}));
  grid.SetCurrentCell(1, 1);  // the program's moves are not reported
  EXPECT_EQ(grid.rowChanges.size(), 2u);
  ASSERT_TRUE(grid.GetCurrentCell(r, c));
  EXPECT_EQ(r, 1);
  grid.ClearCurrentCell();
  EXPECT_FALSE(grid.GetCurrentCell(r, c));
}

TEST_F(GridFrameworkTest, RemovingAColumnAndSharingOne) {
  CGridColumn* middle = grid.GetColumn(2);
  grid.RemoveColumn(middle);
  EXPECT_EQ(grid.GetColCount(), 2);
  EXPECT_EQ(cellText(grid, 0, 2), "D");
  // Built on the hidden feature B and owned by this test. The grid only borrows it, so
  // ClearColumns has to let go of it before it leaves scope.
  CDSFeatureColumn shared(*grid.GetRow(), *data->getFeatures().getFeature(1));
  grid.AddSharedColumn(shared);
  EXPECT_EQ(cellText(grid, 1, 3), "10");
  grid.ClearColumns();  // the shared column is not deleted
  EXPECT_EQ(shared.GetFeature().getName(), "B");
}

TEST_F(GridFrameworkTest, BrowserSettingsAndLockedUpdatesRedrawOnce) {
  struct Counter : CGridObserver {
    int redraws = 0;
    void gridRedraw() override { ++redraws; }
    void gridCurrentCellMoved() override {}
    void gridSelectionChanged() override {}
  } counter;
  grid.SetObserver(&counter);
  grid.ApplyBrowserSettings();
  // Read-only state and font are both set by the one call, but the observer hears of a single
  // redraw.
  EXPECT_EQ(counter.redraws, 1);
  EXPECT_TRUE(grid.IsReadOnly());
  EXPECT_EQ(grid.GetFontPointSize(), 10);
  grid.SelectRange(1, 2);
  EXPECT_EQ(grid.GetSelectedRows(), (std::vector<long>{1, 2}));
  // The counter is destroyed before the fixture's grid, which must not keep a pointer to it.
  grid.SetObserver(nullptr);
}
