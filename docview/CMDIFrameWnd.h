#pragma once
#include <vector>

#include "docview/CCmdTarget.h"

class CFrameWnd;
class CMultiDocTemplate;

// The main window of the multiple-document interface, as the framework sees it. The
// application's window system implements it (with Qt; with stand-ins in tests).
// Commands go to the active child frame, then to the main frame, then to the application.
class CMDIFrameWnd : public CCmdTarget {
 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override = default;

  // Builds the window from resource id (menu, toolbar, accelerators, title); false on failure.
  virtual bool LoadFrame(unsigned resourceId) = 0;
  virtual void ShowWindow() = 0;
  // A new child frame, still without views, for a document of the template; null on failure.
  virtual CFrameWnd* CreateChildFrame(CMultiDocTemplate& docTemplate) = 0;
  virtual CFrameWnd* MDIGetActive() const = 0;
  // The child frames in their stacking order, frames being destroyed left out.
  virtual std::vector<CFrameWnd*> GetChildFrames() const = 0;
  // Notices: a child frame's title or the active child changed; the recent files changed.
  virtual void OnUpdateFrameTitle() {}
  virtual void OnRecentFilesChanged() {}
  // Closes the window without asking (the application has asked already).
  virtual void DestroyWindow() = 0;

  bool OnCmdMsg(unsigned id, CCmdUI* update) override;

 private:
  // "New Window": another frame on the active document.
  void OnWindowNew();
};
