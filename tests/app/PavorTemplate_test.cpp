// The 3D view on the workbench's dataset document: the template of File New "Pavor" and of
// "Create 3D Data View".
#include "AppFixture.h"
#include "views3d/CPavorView.h"
#include "views3d/Views3dFixture.h"

TEST_F(AppTest, TheThreeDViewOfADatasetDocumentFollowsItsCurrentExample) {
  start();
  CDSDocument* document = open(copyExample("orchard"));
  ASSERT_NE(document, nullptr);
  CMultiDocTemplate& pavor = *app->Get3DViewTemplate();
  CFrameWnd* frame = pavor.CreateNewFrame(*document);
  ASSERT_NE(frame, nullptr);
  pavor.InitialUpdateFrame(*frame, true);
  auto* view = dynamic_cast<CPavorView*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetSurface().data(), document->GetDataSet());
  EXPECT_TRUE(view->GetSurface().isCalibrated());

  RecordingTarget target;
  view->SetSceneTarget(&target);
  CView* grid = document->GetViews().front();
  document->SetCurrentExample(grid, 4);
  EXPECT_EQ(target.builds, 1);
  EXPECT_EQ(target.scene.texts, (std::vector<std::string>{"diameter", "weight", "firmness", "colour", "ripeness"}));
  EXPECT_EQ(view->GetSurface().profile().size(), 5u);
  // Page Down moves the document on, and the grid hears of it.
  view->OnKeyDown(CPavorView::KeyPageDown);
  EXPECT_EQ(document->GetCurrentExample(), 5);
  long row = 0, col = 0;
  ASSERT_TRUE(dynamic_cast<CGridCore*>(grid)->GetCurrentCell(row, col));
  EXPECT_EQ(row, 6);
  view->SetSceneTarget(nullptr);
  EXPECT_TRUE(ui.messages().empty());
}
