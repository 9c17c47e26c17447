#pragma once
#include <QMainWindow>
#include <QTimer>

#include "docview/CMDIFrameWnd.h"

class CChildFrame;
class CWinApp;
struct CMenuItemDef;
class QMdiArea;
class QMenu;
class QToolBar;

// The main window: an MDI area, the toolbar, the status bar and the menu of the active
// document's template (the main window's own menu while no document is open).
class CMainFrame : public QMainWindow, public CMDIFrameWnd {
  Q_OBJECT
 public:
  explicit CMainFrame(CWinApp& app);
  ~CMainFrame() override;

  bool LoadFrame(unsigned resourceId) override;
  void ShowWindow() override { show(); }
  CFrameWnd* CreateChildFrame(CMultiDocTemplate& docTemplate) override;
  CFrameWnd* MDIGetActive() const override;
  std::vector<CFrameWnd*> GetChildFrames() const override;
  void OnUpdateFrameTitle() override;
  void OnRecentFilesChanged() override;
  void DestroyWindow() override;

  QMdiArea* mdiArea() const { return mdi_; }
  QToolBar* toolBar() const { return toolBar_; }
  // The resource id of the menu on show.
  unsigned GetMenuResource() const { return menuId_; }
  // The window to activate when the frame goes: the active one, or the one active before
  // it when the frame is the active one; null when none is left.
  CChildFrame* NextActiveAfter(const CChildFrame& leaving) const;
  // A child window has left the area; next (or null) becomes the active one.
  void OnChildFrameDestroyed(CChildFrame* next);
  // Gives a child window shown for the first time its place in the workspace.
  void PlaceNewChild(CChildFrame& frame);
  // Brings the toolbar buttons up to date with their commands.
  void UpdateToolbar();
  // Hides the toolbar and the status bar where they are shown, until a window that does
  // not hide them becomes active (or none is).
  void HideControlBars();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A command's hint that ends brings the idle text back.
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowMenu(unsigned resourceId);
  // The current shown window, else the one shown and active latest, leaving out except.
  CChildFrame* LatestActive(const CChildFrame* except) const;
  // Shows again the bars that HideControlBars hid and the user has not toggled since.
  void RestoreControlBars();
  void ActiveFrameChanged();
  QMenu* BuildPopup(const CMenuItemDef& popup, QWidget* parent);
  void AddCommand(QMenu& menu, const CMenuItemDef& item);
  void AddRecentFiles(QMenu& menu);
  void UpdateMenu(QMenu& menu);
  void ListWindows(QMenu& menu);
  void LoadToolbar(unsigned resourceId);
  void LoadAccelerators(unsigned resourceId);
  void CreateStatusBar();
  void ShowIdleText();
  void Execute(unsigned id);
  std::string Prompt(unsigned id, int line) const;
  // The shown child windows in creation order, the active one last, maximised ones restored.
  std::vector<CChildFrame*> ArrangedChildren();
  void CascadeChildren();
  void TileChildren();
  void ArrangeIcons();
  int CascadeStep() const;

  CWinApp& app_;
  QMdiArea* mdi_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  unsigned frameResource_ = 0;
  unsigned menuId_ = 0;
  bool destroyed_ = false;
  bool toolBarHidden_ = false;
  bool statusBarHidden_ = false;
  QTimer idle_;
};
