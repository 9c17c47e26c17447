#include "gridkit/GridPrinter.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <numeric>

namespace {

// Enough rows to size the columns without reading a large dataset whole.
constexpr int measuredRows = 200;
constexpr double padding = 0.6;  // of a character, either side of a text

// A cell's role; row -1 is the column headers, column -1 the row headers.
QVariant roleOf(const QAbstractItemModel& model, int row, int column, int role) {
  if (row < 0) return model.headerData(column, Qt::Horizontal, role);
  if (column < 0) return model.headerData(row, Qt::Vertical, role);
  return model.data(model.index(row, column), role);
}

QString textOf(const QAbstractItemModel& model, int row, int column) {
  return roleOf(model, row, column, Qt::DisplayRole).toString();
}

}  // namespace

GridPrinter::GridPrinter(const QAbstractItemModel& model, const QFont& font, const QPaintDevice& device, QSize page)
    : model_(model), font_(font, &device), page_(page) {
  const QFontMetricsF metrics(font_, &device);
  rowHeight_ = metrics.height() * 1.4;
  inset_ = metrics.averageCharWidth() * padding;
  const int rows = std::min(model.rowCount(), measuredRows);
  for (int column = -1; column < model.columnCount(); ++column) {
    double width = 0;
    for (int row = -1; row < rows; ++row)
      width = std::max(width, metrics.horizontalAdvance(textOf(model, row, column)));
    widths_.push_back(width + 2 * inset_);
  }
  const double total = std::accumulate(widths_.begin(), widths_.end(), 0.0);
  if (total > page.width()) scale_ = page.width() / total;
  rowsPerPage_ = std::max(1, static_cast<int>(page.height() / (rowHeight_ * scale_)) - 1);
}

int GridPrinter::pageCount() const { return std::max(1, (model_.rowCount() + rowsPerPage_ - 1) / rowsPerPage_); }

double GridPrinter::columnLeft(int column) const {
  return std::accumulate(widths_.begin(), widths_.begin() + column + 1, 0.0);
}

void GridPrinter::paintRow(QPainter& painter, int row, double top) const {
  for (int column = -1; column < model_.columnCount(); ++column) {
    const QRectF cell(columnLeft(column), top, widths_[column + 1], rowHeight_);
    const bool header = row < 0 || column < 0;
    const QVariant background = roleOf(model_, row, column, Qt::BackgroundRole);
    const QBrush plain(header ? Qt::lightGray : Qt::white);
    painter.fillRect(cell, background.isValid() ? background.value<QBrush>() : plain);
    painter.setPen(Qt::gray);
    painter.drawRect(cell);
    const QVariant foreground = roleOf(model_, row, column, Qt::ForegroundRole);
    painter.setPen(foreground.isValid() ? foreground.value<QBrush>().color() : QColor(Qt::black));
    const QVariant font = roleOf(model_, row, column, Qt::FontRole);
    QFont cellFont = font_;
    if (font.isValid()) {
      cellFont.setItalic(font.value<QFont>().italic());
      cellFont.setBold(font.value<QFont>().bold());
    }
    painter.setFont(cellFont);
    painter.drawText(cell.adjusted(inset_, 0, -inset_, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     textOf(model_, row, column));
  }
}

void GridPrinter::paintPage(QPainter& painter, int page) const {
  painter.save();
  painter.scale(scale_, scale_);
  paintRow(painter, -1, 0);
  const int first = page * rowsPerPage_;
  const int last = std::min(model_.rowCount(), first + rowsPerPage_);
  for (int row = first; row < last; ++row) paintRow(painter, row, rowHeight_ * (row - first + 1));
  painter.restore();
}

void GridPrinter::print(QPagedPaintDevice& pages) const {
  QPainter painter(&pages);
  for (int page = 0; page < pageCount(); ++page) {
    if (page > 0) pages.newPage();
    paintPage(painter, page);
  }
}
