/*
 * Runs the main window of an MDI program: menus, toolbar, shortcuts and status texts are built
 * from the application's resources and follow the active child window. Menu items, buttons and
 * shortcuts meet in Execute, which passes the command id to the application; entries of the window
 * list activate their frame directly. A change of active child arrives in ActiveFrameChanged,
 * which chooses the bars, menu, title and button states. LoadFrame has to succeed before the
 * commands set up in the constructor can run, since it makes the MDI area and the toolbar they
 * work on. Once destroyed_ is set, late notices from Qt are ignored.
 */
#include "app/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "app/CChildFrame.h"
#include "app/CMultiFileDocTemplate.h"
#include "app/MdiLayout.h"
#include "app/QtMenus.h"
#include "docview/CDocument.h"
#include "docview/CMultiDocTemplate.h"
#include "docview/CRecentFileList.h"
#include "docview/CWinApp.h"
#include "docview/CommandIds.h"
#include "views3d/COpenGLObj.h"

namespace {

// Base of the values stored in the "tesraWindow" property of window list entries. ListWindows only
// tests whether the property exists, so the number itself decides nothing there.
constexpr unsigned firstWindowEntry = 0xFF00;
using qtmenu::commandOf;

// A null icon, from the default case or from a theme without that name, still leaves a usable
// button: Qt shows the action's text instead.
QIcon toolbarIcon(unsigned id, const QStyle& style) {
  switch (id) {
    case cmd::FileNew: return style.standardIcon(QStyle::SP_FileIcon);
    case cmd::FileOpen: return style.standardIcon(QStyle::SP_DialogOpenButton);
    case cmd::FileSave: return style.standardIcon(QStyle::SP_DialogSaveButton);
    case cmd::EditCut: return QIcon::fromTheme("edit-cut");
    case cmd::EditCopy: return QIcon::fromTheme("edit-copy");
    case cmd::EditPaste: return QIcon::fromTheme("edit-paste");
    case cmd::FilePrint: return QIcon::fromTheme("document-print");
    case cmd::AppAbout: return style.standardIcon(QStyle::SP_MessageBoxInformation);
    default: return {};
  }
}

}  // namespace

CMainFrame::CMainFrame(CWinApp& app) : app_(app) {
  // The user's choice of a bar stands over a window's hiding it.
  OnCommand(cmd::ViewToolbar, [this] {
    // isHidden tells the bar's own state; isVisible would also be false whenever the main window
    // itself is not shown.
    toolBar_->setVisible(toolBar_->isHidden());
    // Clearing the flag makes the choice last: a bar the user has just hidden is not brought back
    // by RestoreControlBars.
    toolBarHidden_ = false;
  });
  // The state may be asked for before LoadFrame has made the toolbar, hence the null test.
  OnUpdateCommand(cmd::ViewToolbar, [this](CCmdUI& ui) { ui.SetCheck(toolBar_ && !toolBar_->isHidden()); });
  OnCommand(cmd::ViewStatusBar, [this] {
    statusBar()->setVisible(statusBar()->isHidden());
    statusBarHidden_ = false;
  });
  OnUpdateCommand(cmd::ViewStatusBar, [this](CCmdUI& ui) { ui.SetCheck(!statusBar()->isHidden()); });
  OnCommand(cmd::WindowCascade, [this] { CascadeChildren(); });
  OnCommand(cmd::WindowTileHorz, [this] { TileChildren(); });
  OnCommand(cmd::WindowArrange, [this] { ArrangeIcons(); });
  OnCommand(cmd::NextPane, [this] { mdi_->activateNextSubWindow(); });
  OnCommand(cmd::PrevPane, [this] { mdi_->activatePreviousSubWindow(); });
  // These commands need a child to act on, so an empty workspace greys them all.
  for (unsigned id : {cmd::WindowCascade, cmd::WindowTileHorz, cmd::WindowArrange, cmd::NextPane, cmd::PrevPane})
    OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(MDIGetActive() != nullptr); });
  // Toolbar buttons follow their commands while the program is idle.
  idle_.setInterval(250);
  // The timer ticks four times a second, but only between LoadFrame, which starts it, and
  // DestroyWindow, which stops it.
  connect(&idle_, &QTimer::timeout, this, &CMainFrame::UpdateToolbar);
}

CMainFrame::~CMainFrame() {
  // Qt still reports on the child windows while it takes them down.
  destroyed_ = true;
  // The base class deletes the MDI area after this class's own members are gone. A signal sent
  // then would run ActiveFrameChanged on a half-destroyed object, so the connection has to end
  // here.
  if (mdi_) mdi_->disconnect(this);
}

bool CMainFrame::LoadFrame(unsigned resourceId) {
  // Both resources are checked before anything is built, so a failed call leaves the window as it
  // was. LoadToolbar relies on this check and uses its table without a test of its own.
  const CResourceSet& resources = app_.GetResources();
  if (!resources.FindMenu(resourceId) || !resources.FindToolbar(resourceId)) return false;
  frameResource_ = resourceId;
  setWindowTitle(QString::fromStdString(resources.LoadString(resourceId)));
  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  COpenGLObj::PrepareTopLevel(*this);
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { ActiveFrameChanged(); });
  LoadToolbar(resourceId);
  CreateStatusBar();
  LoadAccelerators(resourceId);
  ShowMenu(resourceId);
  // A screen smaller than the usual size still shows the whole window, title bar and status
  // bar included.
  const QSize room = screen()->availableGeometry().size() - QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
  // Width and height are limited separately: with 1366 by 728 available and a title bar of 30,
  // room is 1366 by 698 and the window becomes 1000 by 698.
  resize(QSize(1000, 700).boundedTo(room));
  idle_.start();
  return true;
}

std::string CMainFrame::Prompt(unsigned id, int line) const {
  const std::string text = app_.GetResources().LoadString(id);
  const std::size_t end = text.find('\n');
  if (line == 0) return text.substr(0, end);
  return end == std::string::npos ? std::string() : text.substr(end + 1);
}

void CMainFrame::LoadToolbar(unsigned resourceId) {
  toolBar_ = addToolBar("Standard");
  toolBar_->setObjectName("toolbar");
  toolBar_->setIconSize(QSize(16, 15));
  // Lets eventFilter see the mouse leave the bar.
  toolBar_->installEventFilter(this);
  for (unsigned id : *app_.GetResources().FindToolbar(resourceId)) {
    // Id 0 in the table stands for a separator, which is also why UpdateToolbar skips actions
    // whose id is 0.
    if (id == 0) {
      toolBar_->addSeparator();
      continue;
    }
    const std::string tip = Prompt(id, 1);
    QAction* action = toolBar_->addAction(toolbarIcon(id, *style()), QString::fromStdString(tip));
    qtmenu::setCommand(*action, id);
    action->setToolTip(QString::fromStdString(tip));
    action->setStatusTip(QString::fromStdString(Prompt(id, 0)));
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
  }
}

void CMainFrame::LoadAccelerators(unsigned resourceId) {
  const auto* table = app_.GetResources().FindAccelerators(resourceId);
  if (!table) return;
  for (const CAcceleratorDef& key : *table) {
    auto* action = new QAction(this);
    action->setShortcut(QKeySequence(QString::fromStdString(key.keys)));
    action->setShortcutContext(Qt::WindowShortcut);
    const unsigned id = key.id;
    connect(action, &QAction::triggered, this, [this, id] {
      // These actions are never disabled themselves, so the command's state is asked for at the
      // moment the key is pressed. Without this a shortcut would run a command whose menu item is
      // grey.
      CCmdUI state(id);
      app_.UpdateCommandUI(state);
      if (state.IsEnabled()) Execute(id);
    });
    addAction(action);
  }
}

void CMainFrame::ShowIdleText() {
  const std::string idle = app_.GetResources().LoadString(cmd::StringIdleMessage);
  statusBar()->showMessage(QString::fromStdString(idle.empty() ? "Ready" : idle));
}

bool CMainFrame::event(QEvent* event) {
  // Qt sends an empty tip when a hint ends. Passing it on would leave the status bar blank, so it
  // is answered here.
  if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
    ShowIdleText();
    return true;
  }
  return QMainWindow::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // A toolbar button says nothing when the mouse leaves it.
  if (watched == toolBar_ && event->type() == QEvent::Leave) ShowIdleText();
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::CreateStatusBar() {
  ShowIdleText();
  for (unsigned id : {59137u, 59138u, 59139u}) {
    auto* indicator = new QLabel(QString::fromStdString(app_.GetResources().LoadString(id)), statusBar());
    indicator->setEnabled(false);
    // Permanent widgets keep their place at the right, where the temporary texts of showMessage do
    // not cover them.
    statusBar()->addPermanentWidget(indicator);
  }
}

void CMainFrame::Execute(unsigned id) {
  app_.ExecuteCommand(id);
  // The command may have been the one that ends the program. DestroyWindow only hides the window
  // and sets the flag, so the flag can still be read here.
  if (!destroyed_) UpdateToolbar();
}

void CMainFrame::ShowMenu(unsigned resourceId) {
  const CMenuDef* menu = app_.GetResources().FindMenu(resourceId);
  if (!menu) return;
  // Remembered so that ActiveFrameChanged rebuilds the bar only for a different menu, and
  // OnRecentFilesChanged can rebuild the same one.
  menuId_ = resourceId;
  QMenuBar* bar = menuBar();
  bar->clear();
  for (const CMenuItemDef& item : menu->items) {
    if (item.kind == CMenuItemDef::Kind::Popup) bar->addMenu(BuildPopup(item, bar));
  }
}

QMenu* CMainFrame::BuildPopup(const CMenuItemDef& popup, QWidget* parent) {
  auto* menu = new QMenu(QString::fromStdString(popup.text), parent);
  for (const CMenuItemDef& item : popup.items) {
    switch (item.kind) {
      case CMenuItemDef::Kind::Separator: menu->addSeparator(); break;
      case CMenuItemDef::Kind::Popup: menu->addMenu(BuildPopup(item, menu)); break;
      case CMenuItemDef::Kind::Command:
        // One item in the definition stands for the whole list of recent files, so it is replaced
        // by as many entries as there are.
        if (item.id == cmd::FileMruFirst)
          AddRecentFiles(*menu);
        else
          AddCommand(*menu, item);
        break;
    }
  }
  // The window list goes into the popup that directly holds the WindowNew command; a parent popup
  // does not get it for a nested one.
  const bool windowMenu = popup.items.end() != std::find_if(popup.items.begin(), popup.items.end(),
                                                           [](const CMenuItemDef& i) { return i.id == cmd::WindowNew; });
  // The work waits until the popup opens, because windows and command states change after the menu
  // is built.
  connect(menu, &QMenu::aboutToShow, this, [this, menu, windowMenu] {
    if (windowMenu) ListWindows(*menu);
    UpdateMenu(*menu);
  });
  connect(menu, &QMenu::aboutToHide, this, [this] { ShowIdleText(); });
  return menu;
}

void CMainFrame::AddCommand(QMenu& menu, const CMenuItemDef& item) {
  QAction* action = qtmenu::addCommand(menu, item.text, item.id, Prompt(item.id, 0));
  const unsigned id = item.id;
  connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
}

void CMainFrame::AddRecentFiles(QMenu& menu) {
  const CRecentFileList* recent = app_.GetRecentFileList();
  if (!recent || recent->GetSize() == 0) {
    // With no files yet, a placeholder keeps the command's id, so its handlers still decide its
    // state.
    AddCommand(menu, {CMenuItemDef::Kind::Command, "Recent File", cmd::FileMruFirst, {}});
    return;
  }
  // The position gives both the digit and the id: the second file, a.txt, becomes "&2 a.txt" with
  // the id FileMruFirst + 1.
  for (std::size_t i = 0; i < recent->GetSize(); ++i)
    AddCommand(menu, {CMenuItemDef::Kind::Command, "&" + std::to_string(i + 1) + " " + (*recent)[i],
                      cmd::FileMruFirst + static_cast<unsigned>(i),
                      {}});
}

void CMainFrame::ListWindows(QMenu& menu) {
  // Entries of the last opening go first, or the list would grow each time. actions() returns a
  // copy, so removing from the menu does not disturb the loop.
  for (QAction* action : menu.actions())
    if (action->property("tesraWindow").isValid()) {
      menu.removeAction(action);
      action->deleteLater();
    }
  const std::vector<CFrameWnd*> frames = GetChildFrames();
  const CFrameWnd* active = MDIGetActive();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    QAction* entry = menu.addAction(QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(frames[i]->GetWindowText())));
    entry->setProperty("tesraWindow", firstWindowEntry + static_cast<unsigned>(i));
    entry->setCheckable(true);
    entry->setChecked(frames[i] == active);
    CFrameWnd* frame = frames[i];
    connect(entry, &QAction::triggered, this, [frame] { frame->ActivateFrame(); });
    // The separator carries the property too, so that the next opening removes it along with the
    // entries.
    if (i == 0) menu.insertSeparator(entry)->setProperty("tesraWindow", firstWindowEntry);
  }
}

void CMainFrame::UpdateMenu(QMenu& menu) {
  qtmenu::update(menu, [this](CCmdUI& state) { app_.UpdateCommandUI(state); });
}

void CMainFrame::UpdateToolbar() {
  if (!toolBar_) return;
  for (QAction* action : toolBar_->actions()) {
    const unsigned id = commandOf(action);
    if (id == 0) continue;
    CCmdUI state(id);
    app_.UpdateCommandUI(state);
    action->setEnabled(state.IsEnabled());
  }
}

CFrameWnd* CMainFrame::CreateChildFrame(CMultiDocTemplate& docTemplate) {
  const auto* fileTemplate = dynamic_cast<const CMultiFileDocTemplate*>(&docTemplate);
  // A template with a frame class makes its own kind of frame; other templates, including those
  // that are no CMultiFileDocTemplate, get the plain one.
  CChildFrame* frame = fileTemplate && fileTemplate->GetFrameClass() ? fileTemplate->GetFrameClass()(docTemplate, *this)
                                                                     : new CChildFrame(docTemplate, *this);
  // The area takes ownership of the frame. It is not shown yet, so LatestActive passes over it for
  // now.
  mdi_->addSubWindow(frame);
  return frame;
}

std::vector<CFrameWnd*> CMainFrame::GetChildFrames() const {
  std::vector<CFrameWnd*> frames;
  if (!mdi_) return frames;
  for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (auto* frame = dynamic_cast<CChildFrame*>(window); frame && !frame->IsBeingDestroyed()) frames.push_back(frame);
  return frames;
}

CChildFrame* CMainFrame::LatestActive(const CChildFrame* except) const {
  if (!mdi_) return nullptr;
  // A frame still hidden is one being opened: it is not active before it is shown.
  const auto candidate = [except](QMdiSubWindow* window) {
    auto* frame = dynamic_cast<CChildFrame*>(window);
    return frame && frame != except && !frame->IsBeingDestroyed() && !frame->isHidden() ? frame : nullptr;
  };
  // The current window stays current while the main window is in the background.
  if (CChildFrame* current = candidate(mdi_->currentSubWindow())) return current;
  const QList<QMdiSubWindow*> history = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
  // Qt lists the window activated last at the end, so the search runs backwards.
  for (auto it = history.rbegin(); it != history.rend(); ++it)
    if (CChildFrame* frame = candidate(*it)) return frame;
  return nullptr;
}

CFrameWnd* CMainFrame::MDIGetActive() const { return LatestActive(nullptr); }

void CMainFrame::ActiveFrameChanged() {
  if (destroyed_) return;
  const CFrameWnd* active = MDIGetActive();
  const auto* child = dynamic_cast<const CChildFrame*>(active);
  if (child && child->HidesMainControlBars())
    HideControlBars();
  else
    RestoreControlBars();
  // With no active child, the main window's own menu comes back.
  const unsigned menu = active ? active->GetTemplate().GetResourceID() : frameResource_;
  if (menu != menuId_) ShowMenu(menu);
  OnUpdateFrameTitle();
  UpdateToolbar();
}

CChildFrame* CMainFrame::NextActiveAfter(const CChildFrame& leaving) const { return LatestActive(&leaving); }

void CMainFrame::OnChildFrameDestroyed(CChildFrame* next) {
  if (next) next->ActivateFrame();
  // Called whether or not activating next brought a signal: when the last child goes, next is null
  // and the menu and title must still return to the main window's own.
  ActiveFrameChanged();
}

int CMainFrame::CascadeStep() const { return style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4; }

void CMainFrame::PlaceNewChild(CChildFrame& frame) {
  std::optional<QPoint> newest;
  // The list is in creation order, so the last match wins. The frame itself is already in the area
  // and has to be left out; if no other window qualifies, newest stays empty.
  for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (window != &frame && window->isVisible() && !window->isMinimized()) newest = window->pos();
  frame.setGeometry(mdilayout::newWindow(mdi_->viewport()->size(), newest, CascadeStep()));
}

std::vector<CChildFrame*> CMainFrame::ArrangedChildren() {
  std::vector<CChildFrame*> children;
  CChildFrame* active = dynamic_cast<CChildFrame*>(MDIGetActive());
  for (CFrameWnd* frame : GetChildFrames()) {
    auto* child = static_cast<CChildFrame*>(frame);
    if (!child->isVisible() || child->isMinimized() || child == active) continue;
    children.push_back(child);
  }
  // The active window goes last so that CascadeChildren leaves it on top: with A, B and C created
  // in this order and A active, the result is B, C, A.
  if (active && active->isVisible() && !active->isMinimized()) children.push_back(active);
  // Maximised windows are restored before the callers give them their new geometry.
  for (CChildFrame* child : children)
    if (child->isMaximized()) child->showNormal();
  return children;
}

void CMainFrame::CascadeChildren() {
  const std::vector<CChildFrame*> children = ArrangedChildren();
  const std::vector<QRect> places =
      mdilayout::cascade(mdi_->viewport()->size(), static_cast<int>(children.size()), CascadeStep());
  for (std::size_t i = 0; i < children.size(); ++i) {
    children[i]->setGeometry(places[i]);
    // Raising in list order stacks each window above the one before.
    children[i]->raise();
  }
}

void CMainFrame::TileChildren() {
  const std::vector<CChildFrame*> children = ArrangedChildren();
  const std::vector<QRect> places = mdilayout::tile(mdi_->viewport()->size(), static_cast<int>(children.size()));
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->setGeometry(places[i]);
}

void CMainFrame::ArrangeIcons() {
  std::vector<CChildFrame*> minimised;
  for (CFrameWnd* frame : GetChildFrames()) {
    auto* child = static_cast<CChildFrame*>(frame);
    if (child->isVisible() && child->isMinimized()) minimised.push_back(child);
  }
  // The icon size is read from the first element below, so an empty list has to stop here.
  if (minimised.empty()) return;
  const std::vector<QRect> places =
      mdilayout::icons(mdi_->viewport()->size(), static_cast<int>(minimised.size()), minimised.front()->size());
  // Only the position is used; each icon keeps its size.
  for (std::size_t i = 0; i < minimised.size(); ++i) minimised[i]->move(places[i].topLeft());
}

void CMainFrame::OnUpdateFrameTitle() {
  if (destroyed_) return;
  // The title is built from the resource string each time, never from the current title, so names
  // of earlier windows cannot pile up.
  const std::string title = app_.GetResources().LoadString(frameResource_);
  const auto* active = dynamic_cast<const CChildFrame*>(MDIGetActive());
  // A maximised child adds " - [its title]" to the main title itself.
  const bool named = active && !active->isMaximized();
  setWindowTitle(QString::fromStdString(named ? title + " - " + active->GetWindowText() : title));
}

void CMainFrame::OnRecentFilesChanged() {
  // The file entries are fixed when a popup is built, so the whole menu is made anew. Before
  // LoadFrame the id is 0 and there is nothing to rebuild.
  if (menuId_) ShowMenu(menuId_);
}

void CMainFrame::DestroyWindow() {
  if (destroyed_) return;
  // Set before hiding and quitting: from here on closeEvent accepts, and activation or title
  // updates on the way out return at once.
  destroyed_ = true;
  idle_.stop();
  hide();
  QCoreApplication::quit();
}

void CMainFrame::HideControlBars() {
  // Only a bar that is showing gets flagged, so one the user had already hidden stays hidden
  // later. A second call finds the bars hidden and keeps the flags.
  if (toolBar_ && !toolBar_->isHidden()) {
    toolBar_->hide();
    toolBarHidden_ = true;
  }
  if (!statusBar()->isHidden()) {
    statusBar()->hide();
    statusBarHidden_ = true;
  }
}

void CMainFrame::RestoreControlBars() {
  if (toolBarHidden_ && toolBar_) toolBar_->show();
  if (statusBarHidden_) statusBar()->show();
  toolBarHidden_ = statusBarHidden_ = false;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (destroyed_) {
    event->accept();
    return;
  }
  // The request is refused for now and handed to the application; Qt may close the window only
  // after DestroyWindow has set the flag.
  event->ignore();
  app_.CloseMainWindow();
}
