/*
 * Keeps a pixel image in memory and draws lines into it: drawLine works out the pixels and hands
 * each to a plot function, and plotPixelCallback leads them to setPixel, which drops those outside
 * the image.
 */
#include "views3d/RGBAImage.h"

#include <algorithm>
#include <cstdlib>

RGBAImage::RGBAImage(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

void RGBAImage::setPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint32_t& word = pixels_[index(x, y)];
  const std::uint32_t colour = blend_ ? (colour_ + word) >> 1 : colour_;
  word = colour | drawnAlpha;
}

void RGBAImage::fill(std::uint32_t word) { std::fill(pixels_.begin(), pixels_.end(), word); }

void drawLine(int x0, int y0, int x1, int y1, void (*plot)(int x, int y, void* user), void* user) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    plot(x0, y0, user);
    if (x0 == x1 && y0 == y1) return;
    // Both tests use the error from before either step, so one pass can move diagonally. From (0,
    // 0) to (3, 1) the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void plotPixelCallback(int x, int y, void* image) { static_cast<RGBAImage*>(image)->setPixel(x, y); }
