#pragma once
#include <QCoreApplication>

#include "AppFixture.h"
#include "app/CMainFrame.h"
#include "support/QtApplication.h"

// The workbench started in its Qt main window (offscreen), the user scripted.
class MainWindowAppTest : public AppTest {
 protected:
  void SetUp() override {
    qtApplication();
    AppTest::SetUp();
    start({[] { return std::make_unique<CMainFrame>(*CWinApp::instance()); }, headless().profiles});
  }
  void TearDown() override {
    AppTest::TearDown();
    settle();
  }
  CMainFrame& window() const { return static_cast<CMainFrame&>(*app->GetMainWnd()); }
  // Lets Qt deliver what is pending and delete what waits for deletion.
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};
