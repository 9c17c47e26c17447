#include "app/models/CLD_SNMCView.h"

#include <QLineEdit>
#include <QTreeWidget>

#include "ModelFixture.h"
#include "app/dialogs/CParamListDlg.h"
#include "app/models/CLD_SNMCDoc.h"
#include "learn/snmc/vekSNMCLD.h"
#include "support/QtApplication.h"

TEST_F(ModelTest, TheSnmcFormShowsTheTrainingSourceAndEditableWeightsOnly) {
  qtApplication();
  start();
  CDSDocument* source = dataSetDocument(generatedDataSet(90), "garden");
  ui.scriptDialogOf<CParamListDlg>([](CParamListDlg&) { return true; });
  CLD_SNMCDoc* model = CLD_SNMCDoc::LearnFrom(*source, 0);
  ASSERT_NE(model, nullptr);

  QWidget parent;
  CLD_SNMCView view;
  view.CreateWidget(&parent);
  model->AddView(&view);
  view.OnInitialUpdate();
  EXPECT_EQ(parent.findChild<QLineEdit*>("trainingSource")->text(), "garden");
  auto* grid = parent.findChild<GridWidget*>("prototypes");
  ASSERT_NE(grid, nullptr);
  const QAbstractItemModel& cells = *grid->model();
  const int weight = cells.columnCount() - 1;
  EXPECT_EQ(cells.headerData(weight, Qt::Horizontal).toString(), "Weight");
  EXPECT_TRUE(cells.flags(cells.index(0, weight)) & Qt::ItemIsEditable);
  EXPECT_FALSE(cells.flags(cells.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(cells.flags(cells.index(0, weight - 1)) & Qt::ItemIsEditable);
  model->RemoveView(&view);
}

TEST_F(ModelTest, TheSnmcClassTableShowsEachClassThenTheTotals) {
  qtApplication();
  start();
  auto data = generatedDataSet(60);
  for (vekExample& example : data->items()) example.sample[3] = example.sample[3] == 2 ? 1 : example.sample[3];
  CDSDocument* source = dataSetDocument(std::move(data), "two");
  ui.scriptDialogOf<CParamListDlg>([](CParamListDlg&) { return true; });
  CLD_SNMCDoc* model = CLD_SNMCDoc::LearnFrom(*source, 0);
  ASSERT_NE(model, nullptr);

  QWidget parent;
  CLD_SNMCView view;
  view.CreateWidget(&parent);
  model->AddView(&view);
  view.OnInitialUpdate();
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
  EXPECT_EQ(totals.text(3).toInt() + totals.text(4).toInt(), 60);
  EXPECT_EQ(classes->topLevelItem(0)->text(2).toInt() + classes->topLevelItem(1)->text(2).toInt(),
            model->GetSNMCLD()->getPrototypeCount());
  model->RemoveView(&view);
}
