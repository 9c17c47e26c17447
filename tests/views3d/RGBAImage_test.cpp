/*
 * Checks line stepping through a callback, then pixel writes with their colour order, clipping and
 * blending, since lines reach an image only through such a callback.
 */
#include "views3d/RGBAImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

// The callback gets its target as an untyped pointer, so the caller must pass exactly this vector
// type.
void collect(int x, int y, void* points) { static_cast<std::vector<std::pair<int, int>>*>(points)->push_back({x, y}); }

}  // namespace

TEST(RGBAImageTest, LinesRunInEveryOctantFromEndToEndInUnitSteps) {
  const std::pair<int, int> ends[] = {{7, 2}, {2, 7}, {-2, 7}, {-7, 2}, {-7, -2}, {-2, -7}, {2, -7}, {7, -2}, {0, 0}};
  for (const auto& [dx, dy] : ends) {
    std::vector<std::pair<int, int>> points;
    drawLine(10, 10, 10 + dx, 10 + dy, collect, &points);
    // Both ends count, so the longer axis sets the number: (7, 2) gives 8 points and (0, 0) gives
    // one.
    ASSERT_EQ(points.size(), static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy)) + 1)) << dx << "," << dy;
    EXPECT_EQ(points.front(), std::make_pair(10, 10));
    EXPECT_EQ(points.back(), std::make_pair(10 + dx, 10 + dy));
    for (std::size_t i = 1; i < points.size(); ++i) {
      EXPECT_LE(std::abs(points[i].first - points[i - 1].first), 1);
      EXPECT_LE(std::abs(points[i].second - points[i - 1].second), 1);
    }
  }
}

TEST(RGBAImageTest, PixelsTakeTheColourWithAlpha239AndStayInsideTheImage) {
  RGBAImage image(4, 3);
  image.fill(0x00FFFFFF);
  image.setColour(RGBAImage::rgb(255, 255, 0));
  image.setPixel(1, 2);
  // Red is the low byte and alpha the high one: yellow is 0x0000FFFF, and drawing adds 0xEF. The
  // fill above keeps its alpha of 0.
  EXPECT_EQ(image.pixel(1, 2), 0xEF00FFFFu);
  EXPECT_EQ(image.pixel(2, 1), 0x00FFFFFFu);
  for (const auto& [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {1000, 1000}}) image.setPixel(x, y);
  int drawn = 0;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) drawn += image.pixel(x, y) != 0x00FFFFFFu;
  // Only the pixel at (1, 2) may differ, so a write outside that wrapped into another row would
  // show here.
  EXPECT_EQ(drawn, 1);
  // A line drawn across the edge keeps the pixels inside.
  drawLine(-5, 0, 10, 0, plotPixelCallback, &image);
  EXPECT_EQ(image.pixel(0, 0), 0xEF00FFFFu);
  EXPECT_EQ(image.pixel(3, 0), 0xEF00FFFFu);
}

TEST(RGBAImageTest, BlendingAveragesWithTheOldPixel) {
  RGBAImage image(1, 1);
  image.fill(RGBAImage::rgb(0, 100, 200));
  image.setColour(RGBAImage::rgb(100, 200, 0));
  image.setBlend(true);
  image.setPixel(0, 0);
  // Each channel is halved between old and new, as (200 + 0) / 2 = 100 for blue, while alpha is
  // set and not averaged.
  EXPECT_EQ(image.pixel(0, 0), RGBAImage::rgb(50, 150, 100) | RGBAImage::drawnAlpha);
}
