#pragma once
#include <QRect>

class QPainter;
class QPrinter;
class QWidget;

// A view printed as its window shows it: the picture of the window, scaled to fill the
// page's width or height (whichever it reaches first) with its proportions kept.
namespace viewprinting {

void paintPicture(QPainter& painter, const QRect& page, QWidget& window);
// One page on the printer.
void print(QPrinter& printer, QWidget& window);

}  // namespace viewprinting
