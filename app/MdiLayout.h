#pragma once
#include <QRect>
#include <optional>
#include <vector>

// Where the child windows of the MDI area go, all within the workspace (the area's
// visible part, of the given size, with its origin at 0,0).
namespace mdilayout {

// A new window: two thirds of the workspace, one step down and right of the newest
// window, or in the corner when it would not fit there.
QRect newWindow(const QSize& workspace, std::optional<QPoint> newest, int step);
// Cascade: the windows one step apart, all of one size, so that the last fits; the
// stack starts again at the corner after a third of the workspace's height.
std::vector<QRect> cascade(const QSize& workspace, int count, int step);
// Tile: columns of windows stacked one above another, filling the workspace without
// gaps (a short last column has taller windows).
std::vector<QRect> tile(const QSize& workspace, int count);
// Arrange icons: the minimised windows, all of the icon's size, side by side along the
// bottom from the left, a new row above when one is full.
std::vector<QRect> icons(const QSize& workspace, int count, const QSize& icon);

}  // namespace mdilayout
