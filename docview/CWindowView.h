#pragma once
#include <QPointer>
#include <QWidget>

#include "docview/CView.h"

// A view that is a window: its frame asks it for its widget once and places it. The
// widget goes with the view. The one piece of this layer that names a Qt type; only the
// layers that draw with Qt include it.
class CWindowView : public CView {
 public:
  ~CWindowView() override {
    if (widget_) widget_->deleteLater();
  }
  QWidget* GetWidget() const { return widget_; }
  // Views whose picture can be printed answer Print and Print Preview in their frame.
  virtual bool CanPrint() const { return false; }
  // Made once, inside the frame's window.
  QWidget* CreateWidget(QWidget* parent) {
    widget_ = MakeWidget(parent);
    return widget_;
  }

 protected:
  virtual QWidget* MakeWidget(QWidget* parent) = 0;

 private:
  QPointer<QWidget> widget_;
};
