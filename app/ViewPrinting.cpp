/*
 * Prints a window by one of two paths: a GridWidget hands its model and font to GridPrinter, and
 * any other widget is grabbed as a pixmap and painted from the page's top left corner.
 */
#include "app/ViewPrinting.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include "docview/UIServices.h"
#include "gridkit/GridPrinter.h"
#include "gridkit/GridWidget.h"

namespace viewprinting {

void paintPicture(QPainter& painter, const QRect& page, QWidget& window) {
  const QPixmap picture = window.grab();
  if (picture.isNull() || page.isEmpty()) return;
  // A 400 x 200 picture on a 1000 x 1000 page becomes 1000 x 500.
  const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRect(page.topLeft(), size), picture);
}

void print(QPrinter& printer, QWidget& window) {
  CWaitCursor wait;  // a large grid takes many pages
  // The painter's origin is the printable area's corner.
  const QSize printable = printer.pageLayout().paintRectPixels(printer.resolution()).size();
  if (auto* grid = qobject_cast<GridWidget*>(&window)) {
    GridPrinter(grid->gridModel(), grid->font(), printer, printable).print(printer);
    return;
  }
  // A paint device takes one active painter at a time, so this one is created only once the grid
  // path is ruled out.
  QPainter painter(&printer);
  paintPicture(painter, QRect(QPoint(0, 0), printable), window);
}

}  // namespace viewprinting
