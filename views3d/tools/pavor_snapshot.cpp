// Renders the 3D view of a text dataset pair into a PNG image, as the view's window shows
// it (it needs a display with OpenGL):
//   pavor_snapshot DATASET.name OUT.png [EXAMPLE [WIDTH HEIGHT]]
// EXAMPLE is the current example (default 0; -1 for none).
#include <QApplication>
#include <QImage>
#include <clocale>
#include <iostream>
#include <string>

#include "dataset/vekFileDSIO.h"
#include "views3d/CDataSetViewDocument.h"
#include "views3d/CPavorView.h"
#include "views3d/CPavorWindow.h"

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  if (argc < 3) {
    std::cerr << "usage: pavor_snapshot DATASET.name OUT.png [EXAMPLE [WIDTH HEIGHT]]\n";
    return 2;
  }
  try {
    auto data = std::make_unique<vekDataSet>();
    vekFileDSIO(*data, vekFileDSIO::basePathOf(argv[1])).read();
    const int example = argc > 3 ? std::stoi(argv[3]) : 0;
    const int width = argc > 5 ? std::stoi(argv[4]) : 800, height = argc > 5 ? std::stoi(argv[5]) : 600;

    CDataSetViewDocument document(std::move(data));
    document.SetCurrentExample(nullptr, example);
    CPavorView view;
    document.AddView(&view);
    std::unique_ptr<QWidget> widget(view.CreateWidget(nullptr));
    auto* window = dynamic_cast<CPavorWindow*>(widget.get());
    if (!window) throw std::runtime_error("no OpenGL on this display");
    window->resize(width, height);
    window->show();
    view.OnInitialUpdate();
    for (int i = 0; i < 100 && !window->hasContext(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!window->hasContext()) throw std::runtime_error("no OpenGL context on this display");
    const bool saved = window->grabFramebuffer().save(QString::fromLocal8Bit(argv[2]));
    document.RemoveView(&view);
    widget.reset();
    if (!saved) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    return 0;
  } catch (const std::exception& failure) {
    std::cerr << "pavor_snapshot: " << failure.what() << "\n";
    return 1;
  }
}
