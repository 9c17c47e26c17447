#pragma once
#include <QRect>

class QPainter;
class QPrinter;
class QWidget;

// A view on the printer: a grid whole, over as many pages as it needs; any other window as
// its picture, scaled to fill the page's width or height (whichever it reaches first) with
// its proportions kept.
namespace viewprinting {

void paintPicture(QPainter& painter, const QRect& page, QWidget& window);
void print(QPrinter& printer, QWidget& window);

}  // namespace viewprinting
