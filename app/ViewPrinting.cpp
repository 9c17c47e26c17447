#include "app/ViewPrinting.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

namespace viewprinting {

void paintPicture(QPainter& painter, const QRect& page, QWidget& window) {
  const QPixmap picture = window.grab();
  if (picture.isNull() || page.isEmpty()) return;
  const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRect(page.topLeft(), size), picture);
}

void print(QPrinter& printer, QWidget& window) {
  QPainter painter(&printer);
  // The painter's origin is the printable area's corner.
  const QSize printable = printer.pageLayout().paintRectPixels(printer.resolution()).size();
  paintPicture(painter, QRect(QPoint(0, 0), printable), window);
}

}  // namespace viewprinting
