#pragma once
#include <QMdiSubWindow>

#include "docview/CFrameWnd.h"

class CMainFrame;

// The window of a document inside the main window's MDI area.
class CChildFrame : public QMdiSubWindow, public CFrameWnd {
  Q_OBJECT
 public:
  CChildFrame(CMultiDocTemplate& docTemplate, CMainFrame& main);

  void ShowFrame() override;
  void ActivateFrame() override;
  void SetWindowText(const std::string& text) override;
  std::string GetWindowText() const override;
  // Whether the main window's toolbar and status bar stay hidden while this window is the
  // active one (a window with bars of its own).
  virtual bool HidesMainControlBars() const { return false; }
  // The window becomes no larger than its content asks for, now and when first placed.
  void ShrinkToFit();

 protected:
  void OnViewAdded(CView& view) override;
  void DestroyNativeWindow() override;
  // The user's close asks the document first.
  void closeEvent(QCloseEvent* event) override;

 private:
  void showSized();
  CMainFrame& main_;
  bool sized_ = false;
  bool shrinkToFit_ = false;
};
