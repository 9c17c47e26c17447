#pragma once
#include <vector>

// How a grid falls into printed pages. Every page repeats the column headers above and the
// row headers beside; the rows that fit below the headers make a page's height, the columns
// that fit beside the row headers its width (a column wider than that gets a page of its
// own, cut at the edge). Pages run down the rows first, then across to the next columns.
// All sizes are in one unit, the printer's pixels.
class CGridPageLayout {
 public:
  // Grid rows and columns, counted from 1; a page without rows or columns has last < first.
  struct Page {
    long firstRow, lastRow;
    long firstColumn, lastColumn;
    bool operator==(const Page&) const = default;
  };

  CGridPageLayout(long rows, const std::vector<int>& columnWidths, int rowHeaderWidth, int headerHeight, int rowHeight,
                  int pageWidth, int pageHeight);

  // At least one: an empty grid prints its headers.
  int GetPageCount() const { return rowPages_ * static_cast<int>(bands_.size()); }
  // Page 1 .. GetPageCount().
  Page GetPage(int page) const;
  long GetRowsPerPage() const { return rowsPerPage_; }

 private:
  struct Band {
    long first, last;
  };
  long rows_;
  long rowsPerPage_;
  int rowPages_;
  std::vector<Band> bands_;
};
