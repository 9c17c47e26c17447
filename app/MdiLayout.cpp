/*
 * Computes window rectangles from sizes and counts alone and touches no window. The three list
 * functions return one rectangle per window, in order, and an empty list for a count of zero or
 * less.
 */
#include "app/MdiLayout.h"

#include <algorithm>
#include <cmath>

namespace mdilayout {

QRect newWindow(const QSize& workspace, std::optional<QPoint> newest, int step) {
  // The order matters: a 300x150 workspace gives 200x100, raised to 320x200, then cut back to
  // 300x150.
  const QSize size = (workspace * 2 / 3).expandedTo(QSize(320, 200)).boundedTo(workspace);
  QPoint at = newest ? *newest + QPoint(step, step) : QPoint(0, 0);
  // In a 900x600 workspace a window is 600x400; after one at 300,200 with step 30 the next would
  // end at 930, so it goes to the corner.
  if (at.x() < 0 || at.y() < 0 || at.x() + size.width() > workspace.width() ||
      at.y() + size.height() > workspace.height())
    at = QPoint(0, 0);
  return QRect(at, size);
}

std::vector<QRect> cascade(const QSize& workspace, int count, int step) {
  std::vector<QRect> places;
  if (count <= 0) return places;
  // Height 600 and step 25 give 8 windows a stack, each 175 less than the workspace, so the eighth
  // ends at its edge. The clamp needs the count of at least 1 ensured above.
  const int perStack = std::clamp(workspace.height() / 3 / std::max(step, 1), 1, count);
  const QSize size = (workspace - QSize(step, step) * (perStack - 1)).expandedTo(QSize(1, 1));
  for (int i = 0; i < count; ++i) places.emplace_back(QPoint(step, step) * (i % perStack), size);
  return places;
}

std::vector<QRect> tile(const QSize& workspace, int count) {
  std::vector<QRect> places;
  if (count <= 0) return places;
  // Five windows give 3 rows and 2 columns, holding 3 and 2 windows.
  const int rows = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const int columns = (count + rows - 1) / rows;
  for (int column = 0; column < columns; ++column) {
    // Multiplying before dividing leaves no gaps: width 100 in 3 columns has its edges at 0, 33,
    // 66 and 100.
    const int left = workspace.width() * column / columns;
    const int right = workspace.width() * (column + 1) / columns;
    const int inColumn = std::min(rows, count - column * rows);
    for (int row = 0; row < inColumn; ++row) {
      const int top = workspace.height() * row / inColumn;
      const int bottom = workspace.height() * (row + 1) / inColumn;
      // A QRect made from two points includes the second one, hence the -1.
      places.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
  }
  return places;
}

std::vector<QRect> icons(const QSize& workspace, int count, const QSize& icon) {
  std::vector<QRect> places;
  const int perRow = std::max(1, workspace.width() / std::max(icon.width(), 1));
  for (int i = 0; i < count; ++i) {
    const QPoint at(icon.width() * (i % perRow), workspace.height() - icon.height() * (i / perRow + 1));
    places.emplace_back(at, icon);
  }
  return places;
}

}  // namespace mdilayout
