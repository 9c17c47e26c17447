/*
 * Shows a learned model in its form and reads the child widgets by object name. The fixture's
 * show() starts the workbench, learns from the given dataset, creates the widgets, attaches the
 * view and only then sends the initial update. The tests then look at the training source, the
 * prototype grid's editable cells and the class table, comparing counts with the model itself.
 */
#include "app/models/CLD_SNMCView.h"

#include <QLineEdit>
#include <QTreeWidget>

#include "ModelFixture.h"
#include "app/dialogs/CParamListDlg.h"
#include "app/models/CLD_SNMCDoc.h"
#include "learn/snmc/vekSNMCLD.h"
#include "support/QtApplication.h"

namespace {

// An SNMC model learned with its default parameters from a dataset, shown in its form.
class SnmcViewTest : public ModelTest {
 protected:
  void show(std::unique_ptr<vekDataSet> data, const std::string& title) {
    start();
    CDSDocument* source = dataSetDocument(std::move(data), title);
    ui.scriptDialogOf<CParamListDlg>([](CParamListDlg&) { return true; });
    model = CLD_SNMCDoc::LearnFrom(*source, 0);
    ASSERT_NE(model, nullptr);
    view.CreateWidget(&parent);
    model->AddView(&view);
    view.OnInitialUpdate();
  }
  void TearDown() override {
    // The view is a member of the fixture, so the document must let go of it before the base class
    // tears the workbench down. The model is null if learning never succeeded.
    if (model) model->RemoveView(&view);
    ModelTest::TearDown();
  }
  // Before the widgets below: each test may be the first of its program.
  QApplication& qt = qtApplication();
  CLD_SNMCDoc* model = nullptr;
  // Declared before the view, so the view is destroyed first and its parent widget after it.
  QWidget parent;
  CLD_SNMCView view;
};

}  // namespace

TEST_F(SnmcViewTest, TheSnmcFormShowsTheTrainingSourceAndEditableWeightsOnly) {
  show(generatedDataSet(90), "garden");
  EXPECT_EQ(parent.findChild<QLineEdit*>("trainingSource")->text(), "garden");
  auto* grid = parent.findChild<GridWidget*>("prototypes");
  ASSERT_NE(grid, nullptr);
  const QAbstractItemModel& cells = *grid->model();
  // The weight is the last column. The checks cover it, its left neighbour and the first column,
  // so editing must not spill over to feature values or statistics.
  const int weight = cells.columnCount() - 1;
  EXPECT_EQ(cells.headerData(weight, Qt::Horizontal).toString(), "Weight");
  EXPECT_TRUE(cells.flags(cells.index(0, weight)) & Qt::ItemIsEditable);
  EXPECT_FALSE(cells.flags(cells.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(cells.flags(cells.index(0, weight - 1)) & Qt::ItemIsEditable);
}

TEST_F(SnmcViewTest, TheSnmcClassTableShowsEachClassThenTheTotals) {
  auto data = generatedDataSet(60);
  // Sample 3 is the class. Turning value 2 into 1 leaves no example of "c", so the table shows a,
  // b, a row with an empty first cell and the totals.
  for (vekExample& example : data->items()) example.sample[3] = example.sample[3] == 2 ? 1 : example.sample[3];
  show(std::move(data), "two");
  auto* classes = parent.findChild<QTreeWidget*>("classes");
  ASSERT_NE(classes, nullptr);
  ASSERT_EQ(classes->topLevelItemCount(), 4);
  EXPECT_EQ(classes->headerItem()->text(2), "prts");
  EXPECT_EQ(classes->topLevelItem(0)->text(0), "a");
  EXPECT_EQ(classes->topLevelItem(1)->text(0), "b");
  EXPECT_EQ(classes->topLevelItem(2)->text(0), "");
  const QTreeWidgetItem& totals = *classes->topLevelItem(3);
  EXPECT_EQ(totals.text(0), "Accuracy");
  EXPECT_EQ(totals.text(1), "60");
  EXPECT_EQ(totals.text(2).toInt(), model->GetSNMCLD()->getPrototypeCount());
  // Columns 3 and 4 of the totals split all 60 examples between them, whatever the split is.
  EXPECT_EQ(totals.text(3).toInt() + totals.text(4).toInt(), 60);
  EXPECT_EQ(classes->topLevelItem(0)->text(2).toInt() + classes->topLevelItem(1)->text(2).toInt(),
            model->GetSNMCLD()->getPrototypeCount());
}
