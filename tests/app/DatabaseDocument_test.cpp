#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "dbbrowser/CDbBrowseDoc.h"
#include "docview/CommandIds.h"

// The database document inside the workbench: any path no template claims opens in it,
// and its tables become dataset documents.
TEST_F(AppTest, ADatabaseOfAnyExtensionOpensAndShowsItsTablesAsDatasets) {
  start();
  fs::copy_file(examplePair(".db"), path("survey.sqlite"));
  auto* doc = dynamic_cast<CDbBrowseDoc*>(app->OpenDocumentFile(path("survey.sqlite")));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetDocTemplate(), app->GetDocManager()->GetTemplates()[0].get());
  EXPECT_FALSE(commandEnabled(cmd::FileSave));
  doc->ShowTableData("orchard");
  const auto datasets = app->GetDataSetDocumentsWithData();
  ASSERT_EQ(datasets.size(), 1u);
  EXPECT_EQ(datasets[0]->GetTitle(), "orchard data");
  EXPECT_EQ(datasets[0]->GetDataSet()->getItemCount(), 30u);
  EXPECT_TRUE(datasets[0]->GetDataSet()->isCalibrated());
  EXPECT_TRUE(ui.messages().empty());
}
