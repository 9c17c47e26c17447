/*
 * Drives the 3D view without a window: the fixture attaches it to a document of the ramp dataset
 * and sends its scenes to a recorder that counts builds, redraws and focus requests. Input goes
 * straight to the key, mouse and command handlers, and a test then looks at the pose, the document
 * or these counts. A change of the current example travels through the document, which notifies
 * its views except the one named as the sender. Dialogs are answered by scripts that have to be
 * registered before the command that opens them.
 */
#include "views3d/CPavorView.h"

#include <QLabel>

#include "Views3dFixture.h"
#include "docview/ScriptedUIServices.h"
#include "support/QtApplication.h"
#include "views3d/COpenGLObj.h"
#include "views3d/COptionsGLDlg.h"

namespace {

// A 3D view on a document of the ramp dataset, its scene going to a recorder.
class PavorViewTest : public Views3dTest {
 protected:
  void SetUp() override {
    Views3dTest::SetUp();
    // The recorder must be in place before the initial update, which already builds the first
    // scene.
    view.SetSceneTarget(&target);
    document.AddView(&view);
    view.OnInitialUpdate();
  }
  void TearDown() override {
    // The document holds a pointer to the view, so the view is taken off the list before the
    // members are destroyed.
    document.RemoveView(&view);
    Views3dTest::TearDown();
  }

  ScriptedUIServices ui;
  CDataSetViewDocument document{makeRampDataSet()};
  RecordingTarget target;
  // Declared last and so destroyed first, while the document and the recorder it points to still
  // exist.
  CPavorView view;
};

}  // namespace

TEST_F(PavorViewTest, TheInitialUpdateShowsTheDocumentsTable) {
  EXPECT_EQ(view.GetSurface().data(), document.GetDataSet());
  EXPECT_TRUE(view.GetSurface().isCalibrated());
  EXPECT_EQ(target.builds, 1);
  EXPECT_EQ(target.scene.texts, (std::vector<std::string>{"x", "y", "c"}));
  EXPECT_EQ(view.GetPose().rotationY, 145.0f);
  EXPECT_EQ(view.GetPose().z, -5.0f);
}

TEST_F(PavorViewTest, HintsRebuildForTheExampleAndTheClassOnly) {
  // No sender is named, so this view is notified as well and rebuilds.
  document.SetCurrentExample(nullptr, 7);
  EXPECT_EQ(target.builds, 2);
  EXPECT_EQ(target.redraws, 1);
  EXPECT_EQ(view.GetSurface().profile().front(), (TSSurfaceView::PixelPoint{229, 0}));
  document.UpdateAllViews(nullptr, CDSViewSource::HintClassRemoved);
  EXPECT_FALSE(view.GetSurface().isCalibrated());
  // Without the class only the current example's profile shows.
  EXPECT_EQ(view.GetSurface().profile().front(), (TSSurfaceView::PixelPoint{178, 0}));
  document.UpdateAllViews(nullptr, CDSViewSource::HintClassSet);
  EXPECT_TRUE(view.GetSurface().isCalibrated());
  EXPECT_EQ(target.builds, 4);
  for (const long hint : std::vector<long>{CDSViewSource::HintValuesChanged, CDSViewSource::HintStructure, 2})
    document.UpdateAllViews(nullptr, hint);
  // These hints cause neither a build nor a redraw: the counts stay as the class hints left them.
  EXPECT_EQ(target.builds, 4);
  EXPECT_EQ(target.redraws, 3);
}

TEST_F(PavorViewTest, PageDownAndPageUpBrowseTheExamples) {
  // With no current example nothing happens.
  EXPECT_TRUE(view.OnKeyDown(CPavorView::KeyPageDown));
  // The keys count as handled even when there is no example to move from.
  EXPECT_TRUE(view.OnKeyDown(CPavorView::KeyPageUp));
  EXPECT_EQ(document.GetCurrentExample(), -1);
  EXPECT_EQ(target.builds, 1);
  // Naming the view as the sender keeps it from being notified, so the build counted below comes
  // from the key alone.
  document.SetCurrentExample(&view, 8);
  view.OnKeyDown(CPavorView::KeyPageDown);
  EXPECT_EQ(document.GetCurrentExample(), 9);
  EXPECT_EQ(target.builds, 2);
  EXPECT_EQ(target.focusTaken, 1);
  view.OnKeyDown(CPavorView::KeyPageDown);  // the last stays
  EXPECT_EQ(document.GetCurrentExample(), 9);
  document.SetCurrentExample(&view, 1);
  view.OnKeyDown(CPavorView::KeyPageUp);
  view.OnKeyDown(CPavorView::KeyPageUp);  // the first stays
  EXPECT_EQ(document.GetCurrentExample(), 0);
  // An unknown key is reported as not handled.
  EXPECT_FALSE(view.OnKeyDown(CPavorView::KeyOther));
}

TEST_F(PavorViewTest, TheLeftButtonTurnsByTheCellOfAThreeByThreeGrid) {
  // In an area of 300 by 300 a cell is 100 pixels wide. The column changes rotationY by -15, 0 or
  // 15 from its start of 145, and the row does the same to rotationX from 0. The middle cell
  // changes nothing and returns false.
  const struct {
    int x, y;
    float rotationX, rotationY;
    bool moved;
  } cases[] = {{10, 10, -15, 130, true}, {150, 10, -15, 145, true}, {290, 10, -15, 160, true},
               {10, 150, 0, 130, true},  {150, 150, 0, 145, false}, {290, 150, 0, 160, true},
               {10, 290, 15, 130, true}, {150, 290, 15, 145, true}, {299, 299, 15, 160, true}};
  for (const auto& c : cases) {
    // Turns add up, so each case starts from a fresh pose.
    view.GetPose() = GLPose();
    EXPECT_EQ(view.OnLButtonDown(c.x, c.y, 300, 300), c.moved) << c.x << "," << c.y;
    EXPECT_EQ(view.GetPose().rotationX, c.rotationX) << c.x << "," << c.y;
    EXPECT_EQ(view.GetPose().rotationY, c.rotationY) << c.x << "," << c.y;
  }
  // An area under 3 pixels has no cells.
  view.GetPose() = GLPose();
  EXPECT_FALSE(view.OnLButtonDown(0, 0, 2, 300));
  EXPECT_FALSE(view.OnLButtonDown(0, 0, 300, 0));
  EXPECT_EQ(view.GetPose().rotationX, 0.0f);
}

TEST_F(PavorViewTest, TheRightButtonMovesTowardsTheClickAndShiftMovesInDepth) {
  view.GetPose() = GLPose();
  view.OnRButtonDown(10, 290, 300, 300, false);  // lower left
  EXPECT_FLOAT_EQ(view.GetPose().x, 0.1f);
  EXPECT_FLOAT_EQ(view.GetPose().y, 0.1f);
  // The opposite corner takes back the 0.1 that the first click added on both axes.
  view.OnRButtonDown(290, 10, 300, 300, false);  // upper right
  EXPECT_FLOAT_EQ(view.GetPose().x, 0.0f);
  EXPECT_FLOAT_EQ(view.GetPose().y, 0.0f);
  view.OnRButtonDown(10, 290, 300, 300, true);
  view.OnRButtonDown(10, 290, 300, 300, true);
  view.OnRButtonDown(10, 10, 300, 300, true);
  // Two shifted clicks near the bottom add 0.1 each and one near the top takes 0.1 away, which
  // leaves 0.1.
  EXPECT_FLOAT_EQ(view.GetPose().z, 0.1f);
  EXPECT_FLOAT_EQ(view.GetPose().x, 0.0f);
  EXPECT_EQ(target.redraws, 5);
}

TEST_F(PavorViewTest, TheOptionsDialogEditsTheSharedSettingsAndTheCurrentExample) {
  g_glViewOptions.magic1 = 3.5;
  document.SetCurrentExample(&view, 2);
  ui.scriptDialogOf<COptionsGLDlg>([](COptionsGLDlg& dialog) {
    EXPECT_EQ(dialog.GetTemplateID(), 141u);
    EXPECT_EQ(dialog.GetCaption(), "View Options");
    // The dialog holds this value as a whole number, so 3.5 is shown as 3. Accepting then stores
    // 3.0, although the script did not touch the field.
    EXPECT_EQ(dialog.magic1, 3u);
    EXPECT_EQ(dialog.nX, 30u);
    EXPECT_EQ(dialog.nZ, 130u);
    EXPECT_TRUE(dialog.showGrid);
    EXPECT_EQ(dialog.viewMode, 0);
    EXPECT_EQ(dialog.xFactor, 2.0);
    EXPECT_EQ(dialog.exampleNo, 2);
    EXPECT_EQ(dialog.largestExample, 9);
    dialog.nX = 12;
    dialog.viewMode = GLViewOptions::Points;
    // Returning true closes the dialog as accepted; the last script returns false, which cancels
    // it.
    return true;
  });
  // With a null state the command is carried out, not asked whether it is enabled.
  ASSERT_TRUE(view.OnCmdMsg(CPavorView::OptionsCommand, nullptr));
  EXPECT_EQ(g_glViewOptions.magic1, 3.0);
  EXPECT_EQ(g_glViewOptions.nX, 12);
  EXPECT_EQ(g_glViewOptions.viewMode, GLViewOptions::Points);
  // The same example: no rebuild, the new settings wait for the next one.
  EXPECT_EQ(target.builds, 1);
  EXPECT_EQ(target.redraws, 1);

  ui.scriptDialogOf<COptionsGLDlg>([](COptionsGLDlg& dialog) {
    dialog.exampleNo = 5;
    return true;
  });
  view.OnOptions();
  EXPECT_EQ(document.GetCurrentExample(), 5);
  EXPECT_EQ(target.builds, 2);  // hint 1 reached this view too
  EXPECT_EQ(target.focusTaken, 1);

  ui.scriptDialogOf<COptionsGLDlg>([](COptionsGLDlg& dialog) {
    dialog.nZ = 7;
    return false;
  });
  view.OnOptions();
  // The cancelled dialog had nZ at 7, but it worked on its own copy, so the shared setting stays
  // at 130.
  EXPECT_EQ(g_glViewOptions.nZ, 130);
  EXPECT_TRUE(ui.unexpected().empty());
}

TEST(COptionsGLDlgTest, ValuesOutsideTheirRangesKeepTheDialogOpen) {
  ScriptedUIServices ui;
  // Each case gets a fresh dialog with values in range, so the one field it changes is the only
  // cause of a refusal.
  const auto valid = [] {
    COptionsGLDlg dialog;
    dialog.Load(GLViewOptions(), -1, 9);
    return dialog;
  };
  COptionsGLDlg accepted = valid();
  EXPECT_TRUE(accepted.Validate());
  const struct {
    void (*change)(COptionsGLDlg&);
    const char* message;
  } cases[] = {
      {[](COptionsGLDlg& d) { d.magic1 = 0; }, "Please enter an integer between 1 and 12."},
      {[](COptionsGLDlg& d) { d.magic1 = 13; }, "Please enter an integer between 1 and 12."},
      {[](COptionsGLDlg& d) { d.nX = 2; }, "Please enter an integer between 3 and 200."},
      {[](COptionsGLDlg& d) { d.nZ = 201; }, "Please enter an integer between 3 and 200."},
      {[](COptionsGLDlg& d) { d.xFactor = 0.05; }, "Please enter a number between 0.1 and 15."},
      {[](COptionsGLDlg& d) { d.zFactor = 15.5; }, "Please enter a number between 0.1 and 15."},
      {[](COptionsGLDlg& d) { d.exampleNo = 10; }, "Please enter an integer between -1 and 9."},
  };
  for (const auto& c : cases) {
    COptionsGLDlg dialog = valid();
    c.change(dialog);
    EXPECT_FALSE(dialog.Validate()) << c.message;
  }
  std::vector<std::string> expected;
  for (const auto& c : cases) expected.push_back(c.message);
  // Comparing the complete list also shows that a refusal gives exactly one message and that the
  // accepted dialog gave none.
  EXPECT_EQ(ui.messageTexts(), expected);
}

TEST_F(PavorViewTest, OnADisplayWithoutOpenGLTheWindowSaysSo) {
  // Qt needs its application object before a widget can be made.
  qtApplication();
  if (COpenGLObj::isAvailable()) GTEST_SKIP() << "this display has OpenGL";
  // Without the recorder the view has to deal with the missing OpenGL itself.
  view.SetSceneTarget(nullptr);
  // The window has no parent to delete it, so the test owns it.
  std::unique_ptr<QWidget> window(view.CreateWidget(nullptr));
  const auto* notice = dynamic_cast<QLabel*>(window.get());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), CPavorView::unavailableText);
  window->show();
  QCoreApplication::processEvents();
  // The view goes on without a window to draw in.
  document.SetCurrentExample(nullptr, 3);
  EXPECT_EQ(view.GetSurface().data(), document.GetDataSet());
}
