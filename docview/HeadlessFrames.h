#pragma once
#include <memory>
#include <string>
#include <vector>

#include "docview/CFrameWnd.h"
#include "docview/CMDIFrameWnd.h"

class HeadlessMainFrame;

// Frames without windows, for running the application's logic in tests: they keep the
// state a window would show (title, visibility, stacking order) and nothing else.
class HeadlessChildFrame : public CFrameWnd {
 public:
  HeadlessChildFrame(CMultiDocTemplate& docTemplate, HeadlessMainFrame& owner)
      : CFrameWnd(docTemplate), owner_(owner) {}

  void ShowFrame() override { visible_ = true; }
  void ActivateFrame() override;
  void SetWindowText(const std::string& text) override { title_ = text; }
  std::string GetWindowText() const override { return title_; }
  bool IsVisible() const { return visible_; }

 protected:
  void DestroyNativeWindow() override;

 private:
  HeadlessMainFrame& owner_;
  std::string title_;
  bool visible_ = false;
};

class HeadlessMainFrame : public CMDIFrameWnd {
 public:
  // With loadSucceeds false, LoadFrame fails as a window that cannot be built.
  explicit HeadlessMainFrame(bool loadSucceeds = true) : loadSucceeds_(loadSucceeds) {}

  bool LoadFrame(unsigned resourceId) override;
  void ShowWindow() override { shown_ = true; }
  CFrameWnd* CreateChildFrame(CMultiDocTemplate& docTemplate) override;
  CFrameWnd* MDIGetActive() const override;
  std::vector<CFrameWnd*> GetChildFrames() const override;
  void OnRecentFilesChanged() override { ++recentFileNotices_; }
  void DestroyWindow() override { destroyed_ = true; }

  unsigned GetLoadedResource() const { return loadedResource_; }
  bool IsShown() const { return shown_; }
  bool IsDestroyed() const { return destroyed_; }
  int GetRecentFileNotices() const { return recentFileNotices_; }

 private:
  friend class HeadlessChildFrame;
  void BringToFront(HeadlessChildFrame* frame);
  // Frames leave the stack at once and are deleted on the next change or at the end.
  void Release(HeadlessChildFrame* frame);

  bool loadSucceeds_;
  unsigned loadedResource_ = 0;
  bool shown_ = false;
  bool destroyed_ = false;
  int recentFileNotices_ = 0;
  std::vector<std::unique_ptr<HeadlessChildFrame>> frames_;  // the active frame last
  std::vector<std::unique_ptr<HeadlessChildFrame>> released_;
};
