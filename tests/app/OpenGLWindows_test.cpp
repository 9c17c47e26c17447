// The workbench with 3D views on a real OpenGL context. These tests need a display with GLX
// (test.sh runs them under xvfb-run with Mesa's software renderer and TESRA_GL_TESTS=1);
// elsewhere they are skipped, unless TESRA_GL_TESTS asks for them.
#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>

#include "MainWindowFixture.h"
#include "app/CChildFrame.h"
#include "app/ResourceIds.h"
#include "docview/CommandIds.h"
#include "support/EventLoop.h"
#include "views3d/COpenGLObj.h"
#include "views3d/CPavorWindow.h"

namespace {

class OpenGLWindowsTest : public MainWindowAppTest {
 protected:
  void SetUp() override {
    MainWindowAppTest::SetUp();
    if (!COpenGLObj::isAvailable()) {
      if (qEnvironmentVariableIsSet("TESRA_GL_TESTS")) FAIL() << "no OpenGL context on this display";
      GTEST_SKIP() << "no OpenGL display (run under xvfb-run with TESRA_GL_TESTS=1)";
    }
  }
  // A 3D view of the document, shown and drawn once.
  CPavorWindow* open3DView(CDSDocument& document) {
    document.GetFrames()[0]->ActivateFrame();
    app->ExecuteCommand(cmd::Create3DDataView);
    auto* frame = dynamic_cast<CChildFrame*>(window().MDIGetActive());
    auto* shown = frame ? dynamic_cast<CPavorWindow*>(frame->widget()) : nullptr;
    if (!shown) return nullptr;
    EXPECT_TRUE(pumpUntil([shown] { return shown->hasContext() && shown->surfaceList() != 0; }));
    return shown;
  }
};

}  // namespace

TEST_F(OpenGLWindowsTest, TheFirst3DViewLeavesTheMainWindowAsItWas) {
  window().setGeometry(60, 70, 760, 540);
  settle();
  const WId native = window().winId();
  const QRect placed = window().geometry();
  CDSDocument* data = open(copyExample("orchard"));
  ASSERT_NE(data, nullptr);
  ASSERT_NE(open3DView(*data), nullptr);
  settle();
  EXPECT_EQ(window().winId(), native);  // not made anew
  EXPECT_EQ(window().geometry(), placed);
}

TEST_F(OpenGLWindowsTest, FileExitWithTwo3DViewsReleasesThemWhileTheMainWindowStands) {
  CDSDocument* data = open(copyExample("orchard"));
  ASSERT_NE(data, nullptr);
  std::vector<QPointer<CPavorWindow>> views;
  for (int i = 0; i < 2; ++i) {
    CPavorWindow* shown = open3DView(*data);
    ASSERT_NE(shown, nullptr);
    views.emplace_back(shown);
  }
  QTimer::singleShot(0, [&] {
    app->ExecuteCommand(cmd::AppExit);
    // The documents are closed and the main window is still there: each view's objects are
    // gone from its context already.
    for (const QPointer<CPavorWindow>& view : views) {
      ASSERT_FALSE(view.isNull());
      EXPECT_FALSE(view->hasContext());
      EXPECT_EQ(view->surfaceList(), 0u);
      EXPECT_EQ(view->fontListBase(), 0u);
    }
  });
  EXPECT_EQ(QApplication::exec(), 0);
  exit();
  for (const QPointer<CPavorWindow>& view : views) EXPECT_TRUE(view.isNull());
}
