#include "gridkit/GridPrinter.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <cmath>

#include "gridkit/CGridCore.h"

namespace {

// Header cells are drawn as the window's headers, light grey with a darker edge.
const QColor headerFill(0xee, 0xee, 0xee);
const QColor gridLine(0xc0, 0xc0, 0xc0);
constexpr int textMargin = 3;  // window pixels between a cell's edge and its text

int scaled(double value, double scale) { return static_cast<int>(std::lround(value * scale)); }

// The window's sizes in the printer's pixels.
double scaleOf(const QTableView& shown, const QPainter& painter) {
  const int screen = shown.logicalDpiX() > 0 ? shown.logicalDpiX() : 96;
  return painter.device() ? static_cast<double>(painter.device()->logicalDpiX()) / screen : 1.0;
}

std::vector<int> columnWidthsOf(CGridCore& grid, const QTableView& shown, double scale) {
  std::vector<int> widths;
  for (long c = 0; c < grid.GetColCount(); ++c) widths.push_back(scaled(shown.columnWidth(static_cast<int>(c)), scale));
  return widths;
}

QSize pageOf(const QPainter& painter) {
  return painter.device() ? QSize(painter.device()->width(), painter.device()->height()) : QSize();
}

// A header's depth as the window lays it out (at least its minimum, as the table does).
int headerExtent(const QHeaderView& header) {
  const bool across = header.orientation() == Qt::Horizontal;
  if (header.isVisible()) return across ? header.height() : header.width();
  return across ? std::max(header.minimumHeight(), header.sizeHint().height())
                : std::max(header.minimumWidth(), header.sizeHint().width());
}

QColor colourOf(const RGBColour& c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

GridPrinter::GridPrinter(CGridCore& grid, const QTableView& shown, QPainter& painter)
    : grid_(grid),
      scale_(scaleOf(shown, painter)),
      font_(shown.font()),
      columnWidths_(columnWidthsOf(grid, shown, scale_)),
      rowHeaderWidth_(scaled(headerExtent(*shown.verticalHeader()), scale_)),
      headerHeight_(scaled(headerExtent(*shown.horizontalHeader()), scale_)),
      rowHeight_(scaled(shown.verticalHeader()->defaultSectionSize(), scale_)),
      layout_(grid.GetRowCount(), columnWidths_, rowHeaderWidth_, headerHeight_, rowHeight_, pageOf(painter).width(),
              pageOf(painter).height()) {
  // A font given in pixels is the window's; one in points is the same size on paper.
  if (font_.pointSizeF() <= 0) font_.setPixelSize(scaled(font_.pixelSize(), scale_));
}

void GridPrinter::PrintPage(QPainter& painter, int page) {
  const CGridPageLayout::Page cells = layout_.GetPage(page);
  // The corner and the column headers, then one line of row header and cells per row.
  auto printLine = [&](long row, int y, int height) {
    PrintCell(painter, QRect(0, y, rowHeaderWidth_, height), row, 0);
    int x = rowHeaderWidth_;
    for (long c = cells.firstColumn; c <= cells.lastColumn; ++c) {
      PrintCell(painter, QRect(x, y, columnWidths_[c - 1], height), row, c);
      x += columnWidths_[c - 1];
    }
  };
  printLine(0, 0, headerHeight_);
  int y = headerHeight_;
  for (long r = cells.firstRow; r <= cells.lastRow; ++r, y += rowHeight_) printLine(r, y, rowHeight_);
}

void GridPrinter::PrintCell(QPainter& painter, const QRect& area, long row, long column) {
  CGridStyle style;
  grid_.GetStyleRowCol(row, column, style);
  const bool header = row == 0 || column == 0;
  painter.fillRect(area, style.interior ? colourOf(*style.interior) : header ? headerFill : QColor(Qt::white));
  painter.setPen(QPen(gridLine, std::max(1, scaled(1, scale_))));
  painter.drawRect(area);
  const QFont font = FontOf(style);
  painter.setFont(font);
  painter.setPen(style.textColour ? colourOf(*style.textColour) : QColor(Qt::black));
  const QRect text = area.adjusted(scaled(textMargin, scale_), 0, -scaled(textMargin, scale_), 0);
  const QString value = QFontMetrics(font, painter.device())
                            .elidedText(QString::fromStdString(style.value), Qt::ElideRight, text.width());
  painter.drawText(text, (header ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine, value);
}

QFont GridPrinter::FontOf(const CGridStyle& style) const {
  QFont font = font_;
  font.setItalic(style.font.italic);
  font.setBold(style.font.bold);
  if (style.font.pointSize > 0) font.setPointSize(style.font.pointSize);
  return font;
}
