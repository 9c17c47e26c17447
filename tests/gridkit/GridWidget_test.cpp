/*
 * Drives a GridWidget over a DataSetGrid and checks that the two stay in step. Texts, colours and
 * fonts flow from the dataset through the grid into the widget's Qt model, while current cell and
 * selection travel both ways. The grid counts rows and columns from 1, with row 0 as the header,
 * and the Qt model counts from 0, so the expected numbers differ by one between them. Changes to
 * the dataset are followed by a bind or redraw before the widget is checked. The last test covers
 * a CDSBrowseGrid subclass that binds its own columns.
 */
#include "gridkit/GridWidget.h"
#include "gridkit/CDSBrowseGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "GridFixture.h"

namespace {

class GridWidgetTest : public ::testing::Test {
 protected:
  // Runs before the test body, so the application exists before any widget made there, as Qt
  // requires.
  void SetUp() override { qtApplication(); }
  std::unique_ptr<vekDataSet> data = makeFourFeatureDataSet();
  // Declared after data because it is built on a raw pointer to it; members are destroyed in
  // reverse, so the dataset outlives the grid.
  DataSetGrid grid{data.get()};
};

}  // namespace

TEST_F(GridWidgetTest, ShowsTheGridsTextsColoursAndFonts) {
  GridWidget widget;
  widget.attach(&grid);
  const QAbstractItemModel& model = *widget.model();
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "red");
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "A");
  EXPECT_TRUE(model.headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().italic());
  const QVariant upright = model.headerData(1, Qt::Horizontal, Qt::FontRole);
  // An invalid variant would convert to a default font, which is upright as well, so the next
  // check alone would prove nothing.
  ASSERT_TRUE(upright.isValid());
  EXPECT_FALSE(upright.value<QFont>().italic());
  EXPECT_EQ(model.headerData(2, Qt::Vertical).toString(), "3");
  EXPECT_EQ(model.data(model.index(0, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 0, 255));
  EXPECT_EQ(model.data(model.index(0, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 255, 0));
  EXPECT_EQ(model.data(model.index(1, 2), Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 192, 192));
  EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(GridWidgetTest, AColumnTooNarrowForItsFeaturesNameShowsItWholeAsATip) {
  data->getFeatures().getFeature(0)->setName("measurement_of_the_first_feature");
  // Bound again after the renaming, so that the columns are built from the new name.
  grid.BindGrid();
  GridWidget widget;
  widget.attach(&grid);
  EXPECT_EQ(widget.model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), "measurement_of_the_first_feature");
}

TEST_F(GridWidgetTest, ColumnsFitTheirTitlesAndTextsUpToTheWindowsWidth) {
  const std::string longest(400, 'w');
  data->getFeatures().getFeature(0)->setName("handicapped-infants-and-their-budget");
  data->getFeatures().getFeature(2)->setName(longest);  // the second column
  grid.BindGrid();
  GridWidget widget;
  // Sized and shown before attach, because the widths expected below depend on the window: 400
  // letters w would need far more than its 500 pixels.
  widget.resize(500, 300);
  widget.show();
  widget.attach(&grid);
  QHeaderView& header = *widget.horizontalHeader();
  EXPECT_GE(widget.columnWidth(0), header.sectionSizeHint(0));
  EXPECT_LE(widget.columnWidth(1), widget.width());
  EXPECT_GT(widget.columnWidth(1), header.defaultSectionSize());
  EXPECT_EQ(widget.columnWidth(2), header.defaultSectionSize());  // "D" and its values are short
  // A new row with a longer text widens its column.
  vekSample sample(4);
  sample[0] = 1.0;
  sample[2] = data->getFeatures().getFeature(2)->parseValue("x");
  sample[3] = data->getFeatures().getFeature(3)->parseValue("a-class-value-far-longer-than-a-column");
  data->addItem(sample, sample[3], 1.0);
  // The example went straight into the dataset; the wider column is expected only after this
  // redraw.
  widget.gridRedraw();
  EXPECT_GT(widget.columnWidth(2), header.defaultSectionSize());
}

TEST_F(GridWidgetTest, FollowsTheCurrentCellBothWays) {
  GridWidget widget;
  widget.attach(&grid);
  widget.setCurrentIndex(widget.model()->index(1, 0));  // the user moves to row 2
  EXPECT_EQ(grid.rowChanges, std::vector<long>{2});
  grid.SetCurrentCell(3, 1);  // the program moves to row 3
  EXPECT_EQ(widget.currentIndex().row(), 2);
  // Still one entry: a move made by the program is not reported back as a row change of the
  // user's.
  EXPECT_EQ(grid.rowChanges.size(), 1u);
  grid.SetCurrentCell(0, 1);  // the header row: no current item
  EXPECT_FALSE(widget.currentIndex().isValid());
}

TEST_F(GridWidgetTest, SelectedRowsAreMirrored) {
  GridWidget widget;
  widget.attach(&grid);
  grid.SelectRange(1, 2);
  EXPECT_TRUE(widget.selectionModel()->isRowSelected(0, {}));
  EXPECT_TRUE(widget.selectionModel()->isRowSelected(1, {}));
  EXPECT_FALSE(widget.selectionModel()->isRowSelected(2, {}));
  widget.selectRow(2);
  // Selecting model row 2 replaces the earlier range, and the grid names it row 3.
  EXPECT_EQ(grid.GetSelectedRows(), std::vector<long>{3});
}

TEST_F(GridWidgetTest, OnlyTheCurrentCellIsMarkedAndEveryCellKeepsItsRowColours) {
  GridWidget widget;
  widget.attach(&grid);
  widget.resize(400, 200);
  widget.show();
  const auto press = [&widget](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &event);
  };
  // The current cell wanders over several cells and returns to the first, so the picture would
  // show any mark left behind on a cell it passed.
  press(Qt::Key_Down);
  press(Qt::Key_Down);
  press(Qt::Key_Right);
  press(Qt::Key_Home, Qt::ControlModifier);
  ASSERT_EQ(widget.currentIndex(), widget.model()->index(0, 0));

  const QImage image = widget.viewport()->grab().toImage();
  const QAbstractItemModel& model = *widget.model();
  for (int r = 0; r < model.rowCount(); ++r)
    for (int c = 0; c < model.columnCount(); ++c) {
      const QModelIndex index = model.index(r, c);
      const QRect cell = widget.visualRect(index);
      const QVariant interior = model.data(index, Qt::BackgroundRole);
      // A cell without a colour of its own in the model is expected in the palette's base colour.
      const QColor own = interior.isValid() ? interior.value<QBrush>().color() : widget.palette().color(QPalette::Base);
      // Inside the frame's reach, below the text.
      EXPECT_EQ(image.pixelColor(cell.right() - 5, cell.bottom() - 4), own) << r << "," << c;
      // A point just inside the left edge at mid-height, where the black mark of the current cell
      // runs.
      const QColor edge = image.pixelColor(cell.left() + 1, cell.center().y());
      if (index == widget.currentIndex())
        EXPECT_EQ(edge, QColor(Qt::black));
      else
        EXPECT_NE(edge, QColor(Qt::black)) << r << "," << c;
    }
}

TEST_F(GridWidgetTest, RecountsOnRedrawAndEmptiesWhenDetached) {
  GridWidget widget;
  widget.attach(&grid);
  data->addItem(data->getItem(0));
  grid.RedrawGrid();
  EXPECT_EQ(widget.model()->rowCount(), 4);
  widget.attach(nullptr);
  EXPECT_EQ(widget.model()->rowCount(), 0);
  // Detaching also clears the grid's pointer to the widget, so the grid no longer notifies it.
  EXPECT_EQ(grid.GetObserver(), nullptr);
}

namespace {

// A grid of a form, bound to a dataset as the dataset views bind.
class FormGrid : public CDSBrowseGrid {
 public:
  explicit FormGrid(vekDataSet& data) : data_(data) {}
  void BindGrid() override {
    // BindGrid may run more than once; without this the columns would pile up.
    ClearColumns();
    auto rows = std::make_unique<CVectorDSGridRow>(data_);
    // Taken before the move, which leaves rows null. The row object itself stays where it is, so
    // the columns can go on referring to it.
    CVectorDSGridRow& source = *rows;
    SetRow(std::move(rows));
    for (const vekFeatureAttr& feature : data_.getFeatures().getOrder())
      AddColumn(std::make_unique<CDSFeatureColumn>(source, feature));
  }

 private:
  vekDataSet& data_;
};

}  // namespace

TEST_F(GridWidgetTest, AFormGridSetsItselfUpAsAReadOnlyBrowser) {
  FormGrid grid(*data);
  grid.SetUp();
  EXPECT_EQ(grid.model()->rowCount(), 3);
  // Columns come from getOrder() alone, so the class column that DataSetGrid shows as its third is
  // absent.
  EXPECT_EQ(grid.model()->columnCount(), 2);
  EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "C");
  EXPECT_TRUE(grid.IsReadOnly());
  EXPECT_EQ(grid.font().pointSize(), 10);
  EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}
