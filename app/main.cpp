/*
 * Brings the program up, runs the Qt event loop and takes it down again. The forms are registered
 * and the services and hooks installed before the application object starts, since its start-up
 * may need them.
 */
#include <QApplication>

#include <clocale>

#include "app/CKorvanApp.h"
#include "app/CMainFrame.h"
#include "app/LibraryHooksToUI.h"
#include "app/QtUIServices.h"
#include "app/dialogs/DataPrepForms.h"
#include "app/dialogs/EvaluationForms.h"
#include "app/dialogs/StandardForms.h"
#include "factory/FactoryBase.h"
#include "profile/SettingsProfile.h"

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  // Must follow QApplication, which adopts the user's locale on Unix; otherwise C number
  // conversions could expect a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  ensureFactoryTree();

  QtUIServices ui;
  registerStandardForms(ui);
  registerEvaluationForms(ui);
  registerDataPrepForms(ui);
  UIServices::install(&ui);
  LibraryHooksToUI hooks;
  vekLibraryHooks::install(&hooks);

  CKorvanApp app({[] { return std::make_unique<CMainFrame>(*CWinApp::instance()); },
                  [](const std::string& company, const std::string& application) {
                    return std::make_unique<SettingsProfile>(company, application);
                  }});
  // As the framework does: a failed start still runs the exit, which saves the profile.
  const int code = app.InitInstance() ? qt.exec() : 1;
  const int exitCode = app.ExitInstance();
  // Both installed pointers refer to locals of main, so they are cleared before those objects go.
  vekLibraryHooks::install(nullptr);
  UIServices::install(nullptr);
  // A non-zero start or loop code wins over the exit code.
  return code == 0 ? exitCode : code;
}
