#pragma once
#include <QFont>
#include <vector>

#include "gridkit/CGridPageLayout.h"

class CGridCore;
class QPainter;
class QRect;
class QTableView;
struct CGridStyle;

// Prints a grid as its window shows it: the corner, the column headers and the row headers
// on every page, each cell's text, font and colours from its style, in the window's column
// widths, row height and font, scaled from the window's resolution to the printer's. The
// pages are laid out for the painter's device when the printer is made.
class GridPrinter {
 public:
  GridPrinter(CGridCore& grid, const QTableView& shown, QPainter& painter);

  int GetPageCount() const { return layout_.GetPageCount(); }
  const CGridPageLayout& GetLayout() const { return layout_; }
  // Page 1 .. GetPageCount().
  void PrintPage(QPainter& painter, int page);

 private:
  void PrintCell(QPainter& painter, const QRect& area, long row, long column);
  QFont FontOf(const CGridStyle& style) const;

  CGridCore& grid_;
  double scale_;
  QFont font_;
  std::vector<int> columnWidths_;
  int rowHeaderWidth_;
  int headerHeight_;
  int rowHeight_;
  CGridPageLayout layout_;
};
