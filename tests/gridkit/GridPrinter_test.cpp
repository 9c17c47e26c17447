#include "gridkit/GridPrinter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include "support/QtApplication.h"

namespace {

const QColor white(Qt::white);
const QColor headerGrey(Qt::lightGray);

// A table of rows x columns with short texts; the row given is painted red.
std::unique_ptr<QStandardItemModel> table(int rows, int columns, int redRow = -1, const QString& text = "7.5") {
  auto model = std::make_unique<QStandardItemModel>(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      auto* item = new QStandardItem(text);
      if (r == redRow) item->setBackground(Qt::red);
      model->setItem(r, c, item);
    }
  return model;
}

class GridPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    page.fill(white);
  }
  void paint(const GridPrinter& printer, int number) {
    QPainter painter(&page);
    printer.paintPage(painter, number);
  }
  // Whether a pixel of the colour lies in the band of rows top .. bottom - 1.
  bool bandHas(int top, int bottom, QColor colour) const {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < page.width(); ++x)
        if (page.pixelColor(x, y) == colour) return true;
    return false;
  }
  QImage page{600, 400, QImage::Format_RGB32};
  QFont font{"Sans", 10};
};

}  // namespace

TEST_F(GridPrinterTest, RowsGoOnAsManyPagesAsTheyNeedEachUnderTheColumnHeaders) {
  auto model = table(100, 3);
  GridPrinter first(*model, font, page, page.size());
  const int perPage = first.rowsPerPage();
  ASSERT_GT(perPage, 5);
  ASSERT_LT(perPage, 50);
  EXPECT_EQ(first.pageCount(), (100 + perPage - 1) / perPage);

  model = table(100, 3, perPage);  // the first row of the second page
  const GridPrinter printer(*model, font, page, page.size());
  paint(printer, 1);
  const int rowHeight = page.height() / (perPage + 1);
  EXPECT_TRUE(bandHas(2, rowHeight - 2, headerGrey));  // the headers again
  EXPECT_FALSE(bandHas(2, rowHeight - 2, QColor(Qt::red)));
  EXPECT_TRUE(bandHas(rowHeight + 2, 2 * rowHeight - 2, QColor(Qt::red)));
  EXPECT_FALSE(bandHas(2 * rowHeight + 2, page.height(), QColor(Qt::red)));
}

TEST_F(GridPrinterTest, AnEmptyGridIsOnePageOfHeaders) {
  auto model = table(0, 2);
  const GridPrinter printer(*model, font, page, page.size());
  EXPECT_EQ(printer.pageCount(), 1);
  paint(printer, 0);
  EXPECT_EQ(page.pixelColor(5, 5), headerGrey);
}

TEST_F(GridPrinterTest, AGridWiderThanThePageShrinksToItsWidth) {
  auto narrow = table(3, 2);
  paint(GridPrinter(*narrow, font, page, page.size()), 0);
  EXPECT_EQ(page.pixelColor(page.width() - 3, 3), white);  // a narrow grid keeps its size

  page.fill(white);
  auto wide = table(3, 20, -1, "a long text in every cell");
  const GridPrinter printer(*wide, font, page, page.size());
  paint(printer, 0);
  EXPECT_NE(page.pixelColor(page.width() - 3, 3), white);  // the last header reaches the edge
  EXPECT_GT(printer.rowsPerPage(), GridPrinter(*narrow, font, page, page.size()).rowsPerPage());
}
