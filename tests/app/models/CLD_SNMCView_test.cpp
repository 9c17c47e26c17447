#include "app/models/CLD_SNMCView.h"

#include <QLineEdit>

#include "ModelFixture.h"
#include "app/dialogs/CParamListDlg.h"
#include "app/models/CLD_SNMCDoc.h"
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
