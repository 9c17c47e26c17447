#pragma once
#include <QFont>
#include <QSize>
#include <vector>

class QAbstractItemModel;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// A grid printed whole, page after page: the column headers at the top of every page, then
// as many rows as fit, each with its row header, every cell in its colours and font. The
// columns are as wide as their texts (the first rows measured) and shrink together to the
// page's width when they are wider.
class GridPrinter {
 public:
  // The page's printable size in the device's pixels.
  GridPrinter(const QAbstractItemModel& model, const QFont& font, const QPaintDevice& device, QSize page);

  int rowsPerPage() const { return rowsPerPage_; }
  int pageCount() const;
  void paintPage(QPainter& painter, int page) const;
  // Every page on the device.
  void print(QPagedPaintDevice& pages) const;

 private:
  void paintRow(QPainter& painter, int row, double top) const;
  double columnLeft(int column) const;

  const QAbstractItemModel& model_;
  QFont font_;
  QSize page_;
  double rowHeight_ = 0;
  double scale_ = 1;
  double inset_ = 0;  // between a cell's edge and its text
  std::vector<double> widths_;  // the row headers first, then each column
  int rowsPerPage_ = 1;
};
