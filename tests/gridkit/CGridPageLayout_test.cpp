/*
 * Checks how a grid is cut into printed pages from sizes alone, with no painter or widget. Each
 * page is a block of rows and columns, counted from 1 with both ends included. Pages go down
 * through all rows for the first group of columns, then start again at row 1 for the next group.
 */
#include "gridkit/CGridPageLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Page = CGridPageLayout::Page;

// Row headers 40 wide, column headers 20 high, rows 10 high: a 600 x 320 page holds 30 rows
// and 560 of column width.
CGridPageLayout layoutOf(long rows, const std::vector<int>& widths, int pageWidth = 600, int pageHeight = 320) {
  return CGridPageLayout(rows, widths, 40, 20, 10, pageWidth, pageHeight);
}

struct LayoutCase {
  const char* what;
  long rows;
  std::vector<int> widths;
  int pageHeight;
  std::vector<Page> pages;
};

}  // namespace

TEST(CGridPageLayoutTest, SplitsRowsDownThenColumnsAcross) {
  // In the third case 300 + 200 fits into 560 but another 300 does not, so column 3 starts a new
  // group after both row pages. A last number below the first, as in {1, 0, 1, 0}, means an empty
  // range.
  const LayoutCase cases[] = {
      {"everything on one page", 30, {100, 100, 100, 100, 100}, 320, {{1, 30, 1, 5}}},
      {"one row more starts a page", 31, {100, 100}, 320, {{1, 30, 1, 2}, {31, 31, 1, 2}}},
      {"columns that do not fit go to the next pages",
       45,
       {300, 200, 300},
       320,
       {{1, 30, 1, 2}, {31, 45, 1, 2}, {1, 30, 3, 3}, {31, 45, 3, 3}}},
      {"a column wider than the page has a page of its own", 5, {1000, 50, 60}, 320, {{1, 5, 1, 1}, {1, 5, 2, 3}}},
      {"an empty grid prints its headers", 0, {}, 320, {{1, 0, 1, 0}}},
      {"a page lower than the headers still takes one row", 2, {100}, 15, {{1, 1, 1, 1}, {2, 2, 1, 1}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CGridPageLayout layout = layoutOf(c.rows, c.widths, 600, c.pageHeight);
    ASSERT_EQ(layout.GetPageCount(), static_cast<int>(c.pages.size()));
    for (std::size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(layout.GetPage(static_cast<int>(i) + 1), c.pages[i]);
  }
}

TEST(CGridPageLayoutTest, CountsPagesOfALargeGridWithoutWalkingIt) {
  // Five columns of 100 fit into 560, giving four groups. 33333 pages of 30 rows cover 999990 rows
  // and the last ten need one more, so page 33334 ends the first group and 33335 opens the second.
  const CGridPageLayout layout = layoutOf(1000000, std::vector<int>(20, 100));
  EXPECT_EQ(layout.GetRowsPerPage(), 30);
  EXPECT_EQ(layout.GetPageCount(), 33334 * 4);
  EXPECT_EQ(layout.GetPage(33334), (Page{999991, 1000000, 1, 5}));
  EXPECT_EQ(layout.GetPage(33335), (Page{1, 30, 6, 10}));
}

TEST(CGridPageLayoutTest, RefusesAPageItDoesNotHave) {
  const CGridPageLayout layout = layoutOf(3, {100});
  EXPECT_THROW(layout.GetPage(0), std::out_of_range);
  EXPECT_THROW(layout.GetPage(2), std::out_of_range);
}
