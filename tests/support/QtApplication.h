#pragma once
#include <QApplication>

#include "TempFolder.h"

// One Qt application for every widget test of a program, on the offscreen platform
// unless the environment names another. It is never destroyed: at exit Qt's own statics
// may already be gone.
inline QApplication& qtApplication() {
  // Without a runtime folder Qt makes /tmp/runtime-<user> and leaves it behind.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    static TempFolder runtimeFolder;
    qputenv("XDG_RUNTIME_DIR", runtimeFolder.path().string().c_str());
  }
  static int argc = 1;
  static char name[] = "tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}
