// Pictures of the 3D view in each drawing mode, for judging it by eye; made only when
// TESRA_SCREENSHOTS names a folder and the display has OpenGL (scripts/screenshot-windows.sh
// runs them under xvfb-run).
#include <QCoreApplication>
#include <QImage>

#include "Views3dFixture.h"
#include "support/QtApplication.h"
#include "views3d/COpenGLObj.h"
#include "views3d/CPavorView.h"
#include "views3d/CPavorWindow.h"

namespace {

class WindowScreenshots3D : public Views3dTest {
 protected:
  void SetUp() override {
    Views3dTest::SetUp();
    folder_ = qEnvironmentVariable("TESRA_SCREENSHOTS");
    // GTEST_SKIP here keeps the test body from running, but TearDown still runs, so it must cope
    // with a missing window and document.
    if (folder_.isEmpty()) GTEST_SKIP() << "TESRA_SCREENSHOTS names no folder for the pictures";
    qtApplication();
    if (!COpenGLObj::isAvailable()) GTEST_SKIP() << "no OpenGL display";
  }
  void TearDown() override {
    // The window goes first, while the view that created it still exists. The view is then taken
    // off the document before either is destroyed; document_ is null when SetUp skipped.
    window_.reset();
    if (document_) document_->RemoveView(&view_);
    Views3dTest::TearDown();
  }
  // Ten examples over names that are not ASCII, example 3 chosen (its profile drawn).
  void open() {
    std::vector<std::vector<double>> rows;
    // Example 3 becomes {3, 5, 1, 0}: 3 % 4, 5 + 3 % 3, 3 % 2, and the first class because 3 < 5.
    for (int i = 0; i < 10; ++i) rows.push_back({double(i % 4), 5.0 + i % 3, double(i % 2), i < 5 ? 0.0 : 1.0});
    auto data = vekTest::makeDataSet({vekTest::continuous("Größe"), vekTest::continuous("\u0141\u00f3d\u017a"),
                                      vekTest::nominal("Farbe", {"grün", "rot"}), vekTest::nominal("c", {"a", "b"})},
                                     rows, 3);
    document_ = std::make_unique<CDataSetViewDocument>(std::move(data));
    document_->SetCurrentExample(&view_, 3);
    document_->AddView(&view_);
    window_.reset(static_cast<CPavorWindow*>(view_.CreateWidget(nullptr)));
    window_->resize(640, 480);
    window_->show();
    view_.OnInitialUpdate();
    // The context appears only once events have been handled. The count of 50 rounds lets the test
    // go on to a failed save rather than hang.
    for (int i = 0; i < 50 && !window_->hasContext(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  void save(const char* name) {
    view_.RebuildSurface();
    EXPECT_TRUE(window_->grabFramebuffer().save(folder_ + "/" + name + ".png")) << name;
  }

  QString folder_;
  CPavorView view_;
  std::unique_ptr<CDataSetViewDocument> document_;
  std::unique_ptr<CPavorWindow> window_;
};

}  // namespace

TEST_F(WindowScreenshots3D, EachDrawingMode) {
  open();
  for (const auto& [mode, name] : {std::pair{GLViewOptions::Solid, "3d-view-solid"},
                                   std::pair{GLViewOptions::Wireframe, "3d-view-wireframe"},
                                   std::pair{GLViewOptions::Points, "3d-view-points"}}) {
    // The mode is a global option, so it is set before save() rebuilds the surface; the same
    // window serves the three pictures.
    g_glViewOptions.viewMode = mode;
    save(name);
  }
}
