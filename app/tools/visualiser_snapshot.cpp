// Opens a knowledge base in the visualiser's window of the workbench and saves a picture of
// the main window (the README's picture; it runs on Qt's offscreen platform):
//   visualiser_snapshot KB.name OUT.png [WIDTH HEIGHT]
// The picture shows the global view: every example as a line in its class's colour.
#include <QApplication>
#include <QImage>
#include <clocale>
#include <iostream>
#include <string>

#include "app/CKorvanApp.h"
#include "app/CMainFrame.h"
#include "app/QtUIServices.h"
#include "app/dialogs/StandardForms.h"
#include "app/visualiser/C3WaySplitterFrame.h"
#include "docview/CMultiDocTemplate.h"
#include "factory/FactoryBase.h"
#include "profile/SettingsProfile.h"
#include "visualiser/document/CMainDoc.h"

namespace {

void settle() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  if (argc < 3) {
    std::cerr << "usage: visualiser_snapshot KB.name OUT.png [WIDTH HEIGHT]\n";
    return 2;
  }
  ensureFactoryTree();
  QtUIServices ui;
  registerStandardForms(ui);
  UIServices::install(&ui);
  int code = 1;
  {
    CKorvanApp app({[] { return std::make_unique<CMainFrame>(*CWinApp::instance()); },
                    [](const std::string& company, const std::string& application) {
                      return std::make_unique<SettingsProfile>(company, application);
                    }});
    if (app.InitInstance()) {
      auto* document = dynamic_cast<CMainDoc*>(app.GetVisualiserTemplate()->OpenDocumentFile(argv[1]));
      auto* frame = document ? dynamic_cast<C3WaySplitterFrame*>(document->GetFrames().front()) : nullptr;
      if (frame && document->GetModel()) {
        auto& window = static_cast<CMainFrame&>(*app.GetMainWnd());
        window.showNormal();
        window.resize(argc > 4 ? std::stoi(argv[3]) : 1000, argc > 4 ? std::stoi(argv[4]) : 640);
        frame->showMaximized();
        settle();
        frame->OnTimer();
        settle();
        code = window.grab().toImage().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
        if (code != 0) std::cerr << "visualiser_snapshot: cannot write " << argv[2] << "\n";
      } else {
        std::cerr << "visualiser_snapshot: " << argv[1] << " does not open in the visualiser\n";
      }
    }
    app.ExitInstance();
  }
  UIServices::install(nullptr);
  return code;
}
