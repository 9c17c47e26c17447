#include "gridkit/GridPrinter.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>

#include "GridFixture.h"
#include "gridkit/GridWidget.h"

namespace {

// The four-feature grid (columns A, C and the class D; three rows) printed onto pictures
// of the window's resolution, so one window pixel is one page pixel.
class GridPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    widget.attach(&grid);
    widget.resize(400, 300);
    widget.show();
    QCoreApplication::processEvents();
  }
  QImage page(int width, int height) const {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(widget.logicalDpiX() * 10000 / 254);
    image.setDotsPerMeterY(widget.logicalDpiY() * 10000 / 254);
    image.fill(Qt::white);
    return image;
  }
  int headerHeight() const { return widget.horizontalHeader()->height(); }
  int rowHeight() const { return widget.verticalHeader()->defaultSectionSize(); }
  int rowHeaderWidth() const { return widget.verticalHeader()->width(); }
  // The middle of grid cell (r, c) on a page whose first row is 1.
  QPoint cellCentre(long r, long c) const {
    int x = rowHeaderWidth();
    for (long i = 1; i < c; ++i) x += widget.columnWidth(static_cast<int>(i - 1));
    return {x + widget.columnWidth(static_cast<int>(c - 1)) / 2, headerHeight() + (static_cast<int>(r) - 1) * rowHeight() + 2};
  }

  QApplication& application = qtApplication();  // before any widget or printer
  std::unique_ptr<vekDataSet> data = makeFourFeatureDataSet();
  DataSetGrid grid{data.get()};
  GridWidget widget;
};

}  // namespace

TEST_F(GridPrinterTest, PrintsTheCellsInTheirColoursOnOnePage) {
  QImage image = page(800, 600);
  QPainter painter(&image);
  GridPrinter printer(grid, widget, painter);
  ASSERT_EQ(printer.GetPageCount(), 1);
  printer.PrintPage(painter, 1);
  painter.end();
  EXPECT_EQ(image.pixelColor(cellCentre(1, 1)), QColor(0, 0, 255));      // class x: colour 1 of the table
  EXPECT_EQ(image.pixelColor(cellCentre(1, 3)), QColor(192, 192, 192));  // the class column is grey
  EXPECT_EQ(image.pixelColor(cellCentre(3, 1)), QColor(Qt::white));      // a missing class keeps the default
}

TEST_F(GridPrinterTest, SplitsRowsAndColumnsOverPagesWithTheHeadersOnEach) {
  // Room for the headers, two rows and the first two columns.
  const int width = rowHeaderWidth() + widget.columnWidth(0) + widget.columnWidth(1) + 10;
  const int height = headerHeight() + 2 * rowHeight() + 2;
  QImage image = page(width, height);
  QPainter painter(&image);
  GridPrinter printer(grid, widget, painter);
  ASSERT_EQ(printer.GetPageCount(), 4);
  EXPECT_EQ(printer.GetLayout().GetPage(2), (CGridPageLayout::Page{3, 3, 1, 2}));
  EXPECT_EQ(printer.GetLayout().GetPage(3), (CGridPageLayout::Page{1, 2, 3, 3}));
  printer.PrintPage(painter, 3);  // rows 1 and 2 of the class column, alone beside the row headers
  painter.end();
  EXPECT_EQ(image.pixelColor(cellCentre(1, 1)), QColor(192, 192, 192));
  EXPECT_NE(image.pixelColor(QPoint(rowHeaderWidth() / 2, headerHeight() / 2)), QColor(Qt::white));  // the corner
}
