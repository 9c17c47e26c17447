#pragma once
#include <QPointer>
#include <QWidget>
#include <initializer_list>

#include "docview/CView.h"
#include "docview/CommandIds.h"
#include "docview/printing/CPrintJob.h"

class QPainter;

// A view that is a window: its frame asks it for its widget once and places it. The
// widget goes with the view. The one piece of this layer that names a Qt type; only the
// layers that draw with Qt include it.
class CWindowView : public CView {
 public:
  ~CWindowView() override {
    if (widget_) widget_->deleteLater();
  }
  QWidget* GetWidget() const { return widget_; }
  // Made once, inside the frame's window.
  QWidget* CreateWidget(QWidget* parent) {
    widget_ = MakeWidget(parent);
    return widget_;
  }

  // Printing, for a view that answers the print commands: preparation may refuse the job
  // or give the number of pages; begin sets up on the printer's painter (and may give the
  // number of pages now), each page is drawn in turn and end lets go. The base has one
  // page and draws nothing.
  virtual bool OnPreparePrinting(CPrintInfo& info) { return true; }
  virtual void OnBeginPrinting(QPainter& painter, CPrintInfo& info) {}
  virtual void OnPrint(QPainter& painter, CPrintInfo& info) {}
  virtual void OnEndPrinting(QPainter& painter, CPrintInfo& info) {}

 protected:
  virtual QWidget* MakeWidget(QWidget* parent) = 0;
  // Answers the print commands of these modes with the framework's print job; the others
  // stay without a handler, so disabled.
  void EnablePrinting(std::initializer_list<PrintMode> modes) {
    for (PrintMode mode : modes)
      OnCommand(mode == PrintMode::Dialog   ? cmd::FilePrint
                : mode == PrintMode::Direct ? cmd::FilePrintDirect
                                            : cmd::FilePrintPreview,
                [this, mode] { CPrintJob(*this, mode).Run(); });
  }

 private:
  QPointer<QWidget> widget_;
};
