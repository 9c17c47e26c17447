/*
 * Turns a row of bin values into a polyline and paints it, computing it afresh from the window's
 * present size at each paint.
 */
#include "views3d/CVEKHistogramWnd.h"

#include <QPainter>
#include <cmath>

CVEKHistogramWnd::CVEKHistogramWnd(QWidget* parent) : QWidget(parent) {}

void CVEKHistogramWnd::SetHistogram(const std::vector<double>& row) {
  values_ = row;
  update();
}

std::vector<QPoint> CVEKHistogramWnd::StepLine(const std::vector<double>& values, int width, int height) {
  if (width < 3 || height < 3 || values.empty()) return {};
  // Integer division: 100 pixels for 3 bins give steps of 33, and the line closes from x = 99 to x
  // = 100.
  const int step = width / static_cast<int>(values.size());
  // The last pixel row is the bottom: an empty bin's level stays in sight.
  const int bottom = height - 1;
  std::vector<QPoint> line{{0, bottom}};
  for (std::size_t i = 0; i < values.size(); ++i) {
    // With a height of 101, bottom is 100: a value of 0.25 gives y = 75 and a value of 1 gives y =
    // 0.
    const int y = static_cast<int>(std::floor(bottom - bottom * values[i]));
    const int x = static_cast<int>(i) * step;
    line.emplace_back(x, y);
    line.emplace_back(x + step, y);
  }
  line.emplace_back(width, bottom);
  return line;
}

void CVEKHistogramWnd::paintEvent(QPaintEvent*) {
  const std::vector<QPoint> line = StepLine(values_, width(), height());
  if (line.empty()) return;
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  painter.drawPolyline(line.data(), static_cast<int>(line.size()));
}
