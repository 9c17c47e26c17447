#pragma once
#include <cstdint>
#include <vector>

// An image of 32-bit pixels (red in the lowest byte, then green, blue and alpha) that
// profiles are drawn into, then loaded as the surface's texture.
class RGBAImage {
 public:
  RGBAImage(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::uint32_t* pixels() const { return pixels_.data(); }
  std::uint32_t pixel(int x, int y) const { return pixels_[index(x, y)]; }

  void setColour(std::uint32_t colour) { colour_ = colour; }
  void setBlend(bool blend) { blend_ = blend; }
  // The current colour (or, blending, the average with the old pixel) with alpha 239;
  // a point outside the image is left out.
  void setPixel(int x, int y);
  void fill(std::uint32_t word);

  static std::uint32_t rgb(unsigned red, unsigned green, unsigned blue) { return red | green << 8 | blue << 16; }
  static constexpr std::uint32_t drawnAlpha = 0xEFu << 24;

 private:
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  std::uint32_t colour_ = 255;
  bool blend_ = false;
};

// The integer Bresenham line from (x0, y0) to (x1, y1), both ends included, calling
// plot(x, y, user) for each pixel.
void drawLine(int x0, int y0, int x1, int y1, void (*plot)(int x, int y, void* user), void* user);
// The plot function that sets a pixel of the RGBAImage given as user.
void plotPixelCallback(int x, int y, void* image);
