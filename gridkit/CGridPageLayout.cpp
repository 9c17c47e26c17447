/*
 * Works out the pages once, in the constructor, as a fixed number of rows per page and a list of
 * column bands. GetPage then only turns a page number into a band and a row range.
 */
#include "gridkit/CGridPageLayout.h"

#include <algorithm>
#include <stdexcept>

CGridPageLayout::CGridPageLayout(long rows, const std::vector<int>& columnWidths, int rowHeaderWidth, int headerHeight,
                                 int rowHeight, int pageWidth, int pageHeight)
    : rows_(std::max(0L, rows)) {
  // A page too small for the headers still takes one row and one column.
  rowsPerPage_ = std::max(1L, static_cast<long>(pageHeight - headerHeight) / std::max(1, rowHeight));
  // Rounds up: 25 rows at 10 a page give 34 / 10 = 3 pages, and no rows still give 1.
  rowPages_ = static_cast<int>(std::max(1L, (rows_ + rowsPerPage_ - 1) / rowsPerPage_));
  const int room = pageWidth - rowHeaderWidth;
  const long columns = static_cast<long>(columnWidths.size());
  long first = 1;
  int used = 0;
  for (long c = 1; c <= columns; ++c) {
    const int width = columnWidths[c - 1];
    // The test c > first keeps a band from closing empty when its first column alone is wider than
    // the room.
    if (c > first && used + width > room) {
      bands_.push_back({first, c - 1});
      first = c;
      used = 0;
    }
    used += width;
  }
  bands_.push_back({first, columns});
}

CGridPageLayout::Page CGridPageLayout::GetPage(int page) const {
  if (page < 1 || page > GetPageCount()) throw std::out_of_range("no such page of the grid");
  const int index = page - 1;
  // With 3 row pages of 10 rows, page 5 has index 4: the second band, starting at row 11.
  const Band& band = bands_[index / rowPages_];
  const long firstRow = static_cast<long>(index % rowPages_) * rowsPerPage_ + 1;
  return {firstRow, std::min(rows_, firstRow + rowsPerPage_ - 1), band.first, band.last};
}
