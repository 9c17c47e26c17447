/*
 * Runs the application with its Qt main window and checks what a user would see: menus, bars,
 * titles, the grid, and the child windows as they open, move and close. A typical test opens
 * copies of the example files, activates or closes frames or sends a command, calls settle(), and
 * then reads the widgets. Answers to the save question are queued before the step that asks it.
 * Frames belong to their documents, so a pointer to a frame is of no use once its window has
 * closed.
 */
#include "app/CMainFrame.h"

#include <QLabel>
#include <map>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include "MainWindowFixture.h"
#include "app/CChildFrame.h"
#include "app/CDSBrowseView.h"
#include "app/QtMenus.h"
#include "docview/CommandIds.h"
#include "gridkit/GridWidget.h"
#include "support/QtApplication.h"

namespace {

class MainWindowTest : public MainWindowAppTest {
 protected:
  // Gives the titles of the top-level menus from left to right, with their ampersands, so a
  // comparison covers the shortcut letters too.
  QStringList menuTitles() const {
    QStringList titles;
    for (QAction* action : window().menuBar()->actions()) titles << action->text();
    return titles;
  }
};

// The first list belongs to the window without documents, the second to an active data set
// document.
const QStringList mainMenu{"&File", "&View", "Ev&aluation", "&Help"};
const QStringList dataSetMenu{"&File",       "&View",       "&Data preparation", "&Modeling", "&Statistics",
                              "Ev&aluation", "&Window",     "&Help"};

}  // namespace

TEST_F(MainWindowTest, TheMainWindowHasItsMenuToolbarAndStatusBar) {
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(window().windowTitle(), "Tesra");
  EXPECT_EQ(window().GetMenuResource(), 128u);
  EXPECT_EQ(menuTitles(), mainMenu);
  QStringList tips;
  // Separators are actions as well and would add entries of their own to the list of tips.
  for (QAction* action : window().toolBar()->actions())
    if (!action->isSeparator()) tips << action->toolTip();
  EXPECT_EQ(tips, (QStringList{"New", "Open", "Save", "Cut", "Copy", "Paste", "Print", "About"}));
  QStringList indicators;
  // The search also finds labels without text and one that may show the idle text; what remains
  // are the key indicators.
  for (QLabel* label : window().statusBar()->findChildren<QLabel*>())
    if (!label->text().isEmpty() && label->text() != "Ready") indicators << label->text();
  EXPECT_EQ(indicators, (QStringList{"CAP", "NUM", "SCRL"}));
  // Brings the button states up to date before they are read. The indexes below count separators
  // too, and none stands before Save at index 2.
  window().UpdateToolbar();
  EXPECT_FALSE(window().toolBar()->actions()[2]->isEnabled());  // Save: no document
  EXPECT_TRUE(window().toolBar()->actions()[0]->isEnabled());
}

TEST_F(MainWindowTest, TheMainWindowFitsOnAScreenSmallerThanItsUsualSize) {
  const QSize screen = window().screen()->availableGeometry().size();  // 800 x 600 offscreen
  // On a wider screen the checks below could pass without proving anything, so the test stops here
  // instead.
  ASSERT_LT(screen.width(), 1000);
  EXPECT_LE(window().width(), screen.width());
  EXPECT_LE(window().height(), screen.height());
}

// The menu resource goes from 128 without a document to 130 for a data set, 143 for a test
// document, 130 again when the first frame is activated, and back to 128 once all are closed.
TEST_F(MainWindowTest, MenusFollowTheActiveDocumentAndComeBackWhenAllAreClosed) {
  CDSDocument* first = open(copyExample("orchard"));
  ASSERT_NE(first, nullptr);
  settle();
  EXPECT_EQ(window().GetMenuResource(), 130u);
  EXPECT_EQ(menuTitles(), dataSetMenu);
  EXPECT_EQ(window().windowTitle(), "Tesra - orchard.name");

  auto data = std::make_unique<vekDataSet>();
  CDSDocument* test = CDSDocument::CreateDataSetDocument("a test", data, true);
  ASSERT_NE(test, nullptr);
  settle();
  EXPECT_EQ(window().GetMenuResource(), 143u);
  EXPECT_EQ(window().windowTitle(), "Tesra - a test");

  // No document opens or closes here, so activation alone must switch the menu back.
  first->GetFrames()[0]->ActivateFrame();
  settle();
  EXPECT_EQ(window().GetMenuResource(), 130u);

  ui.answerMessage(MessageAnswer::No);  // the test document is modified
  app->GetDocManager()->CloseAllDocuments();
  settle();
  EXPECT_EQ(window().GetMenuResource(), 128u);
  EXPECT_EQ(window().windowTitle(), "Tesra");
  EXPECT_TRUE(window().mdiArea()->subWindowList().isEmpty());
}

TEST_F(MainWindowTest, TheRecentFilesAppearInTheFileMenu) {
  const std::string file = copyExample("orchard");
  ASSERT_NE(open(file), nullptr);
  QMenu* fileMenu = window().menuBar()->actions()[0]->menu();
  ASSERT_NE(fileMenu, nullptr);
  QStringList texts;
  for (QAction* action : fileMenu->actions()) texts << action->text();
  // Entries carry their number as the shortcut, then the full path. The menu is read right after
  // the open, so the new entry has to be there by then.
  EXPECT_TRUE(texts.contains(QString::fromStdString("&1 " + file))) << texts.join('|').toStdString();
}

TEST_F(MainWindowTest, TheGridShowsTheDataSetAndFollowsTheDocument) {
  CDSDocument* document = open(copyExample("orchard"));
  ASSERT_NE(document, nullptr);
  auto* view = dynamic_cast<CDSBrowseView*>(document->GetViews().at(0));
  ASSERT_NE(view, nullptr);
  GridWidget* grid = view->GetGridWidget();
  ASSERT_NE(grid, nullptr);
  // The grid must have the same parent as the frame's inner widget, which also holds when it is
  // that widget.
  EXPECT_EQ(grid->parentWidget(), dynamic_cast<CChildFrame*>(document->GetFrames()[0])->widget()->parentWidget());
  const QAbstractItemModel& model = *grid->model();
  EXPECT_EQ(model.rowCount(), 30);
  EXPECT_EQ(model.columnCount(), 5);
  EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), "ripeness");
  EXPECT_EQ(model.data(model.index(0, 4)).toString(), "overripe");
  EXPECT_EQ(grid->font().pointSize(), 10);
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

  // Rows count from 0 in the model and in the document, so row 7 on screen is example 6 in both.
  grid->setCurrentIndex(model.index(6, 1));  // the user picks row 7
  EXPECT_EQ(document->GetCurrentExample(), 6);
  // The other direction: the document moves and the grid follows. The current cell goes to column
  // 0, although column 1 was current before.
  document->SetCurrentExample(nullptr, 20);
  EXPECT_EQ(grid->currentIndex().row(), 20);
  EXPECT_EQ(grid->currentIndex().column(), 0);
}

TEST_F(MainWindowTest, ClosingTheWindowOfAModifiedDocumentAsks) {
  CDSDocument* document = open(copyExample("orchard"));
  ASSERT_NE(document, nullptr);
  document->SetModifiedFlag();
  auto* frame = dynamic_cast<CChildFrame*>(document->GetFrames()[0]);
  ui.answerMessage(MessageAnswer::Cancel);
  // The cancelled question must stop the close. The frame is used again below, which is why the
  // next check on the open documents ends the test if it fails.
  frame->close();
  settle();
  ASSERT_EQ(app->GetDocManager()->GetOpenDocumentCount(), 1);
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Save changes to orchard.name?"});
  ui.answerMessage(MessageAnswer::No);
  frame->close();
  settle();
  EXPECT_EQ(app->GetDocManager()->GetOpenDocumentCount(), 0);
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesEverything) {
  ASSERT_NE(open(copyExample("orchard")), nullptr);
  // The document has not been modified, so no answer is queued for a save question.
  window().close();
  settle();
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(app->GetDocManager()->GetOpenDocumentCount(), 0);
}

TEST_F(MainWindowTest, AFinishedDialogIsClosedAndDeletedOnce) {
  // QPointer becomes null when its widget is destroyed, which lets the test tell a hidden dialog
  // from a deleted one.
  QPointer<QWidget> dialog = new QWidget;
  dialog->show();
  CKorvanApp::DisposeOwnerDialog(dialog);
  EXPECT_FALSE(dialog->isVisible());
  ASSERT_FALSE(dialog.isNull());  // deleted when it is safe, not in the middle of a call
  // No event loop runs here to carry out the deferred deletion, so the test delivers that event
  // itself.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog.isNull());
}

TEST_F(MainWindowTest, AContextMenuTakesItsStatesFromItsTarget) {
  // Covers three cases: command 1 has a handler but no update function, command 2 has an update
  // function but no handler, and command 3 has neither.
  struct Target : CCmdTarget {
    Target() {
      OnCommand(1, [] {});
      OnUpdateCommand(2, [](CCmdUI& ui) {
        ui.SetText("Data Precision (3)");
        ui.SetCheck();
      });
    }
  } target;
  const CResourceSet resources = CResourceSet::parse(
      R"(MENU 9 BEGIN POPUP "column" BEGIN MENUITEM "Convert", 1 MENUITEM "Data Precision", 2 MENUITEM SEPARATOR
         POPUP "Classify" BEGIN MENUITEM "Later", 3 END END END)");
  // The menu is built from the popup "column" itself, so its entries become the top level and its
  // name does not appear among them.
  std::unique_ptr<QMenu> menu(qtmenu::build(resources.FindMenu(9)->items.front(), nullptr, [&](CCmdUI& state) {
    // A command that the target does not know is greyed; OnCmdMsg returns false for it.
    if (!target.OnCmdMsg(state.GetID(), &state)) state.Enable(false);
  }));
  qtmenu::update(*menu, [&](CCmdUI& state) {
    if (!target.OnCmdMsg(state.GetID(), &state)) state.Enable(false);
  });
  const QList<QAction*> actions = menu->actions();
  // The separator counts as an action: Convert, Data Precision, separator, Classify. The submenu
  // is therefore at index 3.
  ASSERT_EQ(actions.size(), 4);
  EXPECT_TRUE(actions[0]->isEnabled());
  EXPECT_EQ(actions[1]->text(), "Data Precision (3)");
  EXPECT_TRUE(actions[1]->isChecked());
  // The command number stays with the action when its text changes.
  EXPECT_EQ(qtmenu::commandOf(actions[1]), 2u);
  ASSERT_NE(actions[3]->menu(), nullptr);
  EXPECT_EQ(actions[3]->menu()->title(), "Classify");
}

TEST_F(MainWindowTest, AFailedOpenLeavesTheActiveWindowAsItWas) {
  CDSDocument* first = open(copyExample("a"));
  CDSDocument* second = open(copyExample("b"));
  ASSERT_TRUE(first && second);
  // Both frames are activated in turn, so that the second is the active one and the first is the
  // one active before it.
  first->GetFrames()[0]->ActivateFrame();
  second->GetFrames()[0]->ActivateFrame();
  settle();
  writeBytes(path("garbage.tsrds"), "not a compound file");
  // Three kinds of failure are tried: a .name file whose .data file is gone, a .tsrds file with
  // foreign content, and a path that does not exist.
  const std::string lonely = copyExample("lonely");
  fs::remove(path("lonely.data"));
  for (const std::string& failing : {lonely, path("garbage.tsrds"), path("gone.name")}) {
    EXPECT_EQ(open(failing), nullptr) << failing;
    settle();
    // A frame made for the failed document and then removed must not leave the activation with the
    // first window.
    EXPECT_EQ(window().MDIGetActive(), second->GetFrames()[0]) << failing;
  }
  EXPECT_EQ(window().windowTitle(), "Tesra - b.name");
}

TEST_F(MainWindowTest, ChildWindowsOpenCascadeAndTileInsideTheWorkspace) {
  std::vector<CChildFrame*> children;
  for (const char* base : {"a", "b", "c", "d", "e"}) {
    CDSDocument* document = open(copyExample(base));
    ASSERT_NE(document, nullptr);
    children.push_back(dynamic_cast<CChildFrame*>(document->GetFrames()[0]));
  }
  settle();
  const QRect workspace = window().mdiArea()->viewport()->rect();
  // Every child must lie wholly inside the workspace and keep a minimum size. The limit shrinks
  // from two thirds after opening to half for a cascade and a third for tiles.
  const auto expectInside = [&](const char* after, int minimumWidth, int minimumHeight) {
    for (CChildFrame* child : children) {
      EXPECT_TRUE(workspace.contains(child->geometry())) << after << " " << child->GetWindowText();
      EXPECT_GE(child->width(), minimumWidth) << after;
      EXPECT_GE(child->height(), minimumHeight) << after;
    }
  };
  // The multiplication comes first because these are integers: a width of 800 gives 533, while 2 /
  // 3 alone would be 0.
  expectInside("open", workspace.width() * 2 / 3, workspace.height() * 2 / 3);
  app->ExecuteCommand(cmd::WindowCascade);
  expectInside("cascade", workspace.width() / 2, workspace.height() / 2);
  app->ExecuteCommand(cmd::WindowTileHorz);
  expectInside("tile", workspace.width() / 3, workspace.height() / 3);
  // The tiles lie inside the workspace and no two overlap, so when their areas add up to its area
  // they fill it without a gap.
  long covered = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    covered += static_cast<long>(children[i]->width()) * children[i]->height();
    // Starts after i, so each pair is compared once and no window with itself.
    for (std::size_t j = i + 1; j < children.size(); ++j)
      EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry())) << i << " " << j;
  }
  EXPECT_EQ(covered, static_cast<long>(workspace.width()) * workspace.height());
}

TEST_F(MainWindowTest, ArrangeIconsLinesTheMinimisedWindowsUpAlongTheBottom) {
  std::vector<CChildFrame*> children;
  for (const char* base : {"a", "b", "c"}) {
    CDSDocument* document = open(copyExample(base));
    ASSERT_NE(document, nullptr);
    children.push_back(dynamic_cast<CChildFrame*>(document->GetFrames()[0]));
  }
  settle();
  children[0]->showMinimized();
  children[2]->showMinimized();
  // Takes one icon away from the bottom edge, so that the command has something to put right.
  children[0]->move(300, 40);
  settle();
  const QRect normal = children[1]->geometry();
  app->ExecuteCommand(cmd::WindowArrange);
  const QRect workspace = window().mdiArea()->viewport()->rect();
  for (CChildFrame* icon : {children[0], children[2]}) {
    EXPECT_EQ(icon->geometry().bottom(), workspace.bottom());
    EXPECT_TRUE(icon->isMinimized());
  }
  EXPECT_EQ(children[0]->x(), 0);
  // The icons are packed from the left without a gap. The window between them in opening order is
  // not minimised and takes no place in the row.
  EXPECT_EQ(children[2]->x(), children[0]->width());
  EXPECT_EQ(children[1]->geometry(), normal);  // a window that is not minimised stays
}

TEST_F(MainWindowTest, CtrlF4ClosesTheActiveChildWindowOnly) {
  CDSDocument* document = open(copyExample("orchard"));
  ASSERT_NE(document, nullptr);
  // A second window on the same document, so that the first Ctrl+F4 can close a window without
  // closing the document.
  app->ExecuteCommand(cmd::WindowNew);
  settle();
  ASSERT_EQ(document->GetFrames().size(), 2u);
  QAction* closeKey = nullptr;
  // The shortcut belongs to an action of the main window itself, so it is looked up there and not
  // in the menus.
  for (QAction* action : window().actions())
    if (action->shortcut() == QKeySequence("Ctrl+F4")) closeKey = action;
  ASSERT_NE(closeKey, nullptr);
  // Taken before the window closes; afterwards the pointer is compared but not followed.
  CFrameWnd* active = window().MDIGetActive();
  closeKey->trigger();
  settle();
  ASSERT_EQ(document->GetFrames().size(), 1u);
  EXPECT_NE(document->GetFrames()[0], active);
  // Set after the first close, which had another window left on the document and is expected to
  // ask nothing.
  document->SetModifiedFlag();
  ui.answerMessage(MessageAnswer::Cancel);  // the last window of a modified document asks
  closeKey->trigger();
  settle();
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Save changes to orchard.name?"});
  EXPECT_EQ(app->GetDocManager()->GetOpenDocumentCount(), 1);
}

TEST_F(MainWindowTest, AMaximisedChildShowsItsNameOnceInTheMainTitle) {
  CDSDocument* document = open(copyExample("orchard"));
  ASSERT_NE(document, nullptr);
  auto* child = dynamic_cast<CChildFrame*>(document->GetFrames()[0]);
  child->showMaximized();
  settle();
  // Qt adds the title of a maximised child to the main window's title by itself. With the name
  // already put there by the frame, it would appear twice.
  EXPECT_EQ(window().windowTitle().count("orchard.name"), 1) << window().windowTitle().toStdString();
  CDSDocument* second = open(copyExample("second"));
  ASSERT_NE(second, nullptr);
  settle();
  EXPECT_EQ(window().windowTitle().count("second.name"), 1) << window().windowTitle().toStdString();
  // The name of the window active before must go as well, not just be joined by the new one.
  EXPECT_EQ(window().windowTitle().count("orchard.name"), 0) << window().windowTitle().toStdString();
  child->ActivateFrame();
  settle();
  EXPECT_EQ(window().windowTitle().count("orchard.name"), 1) << window().windowTitle().toStdString();
  child->showNormal();
  settle();
  EXPECT_EQ(window().windowTitle(), "Tesra - orchard.name");
}

TEST_F(MainWindowTest, TheStatusBarReturnsToItsIdleTextWhenAHintEnds) {
  QStatusBar& bar = *window().statusBar();
  const auto hint = [this](const QString& tip) {
    QStatusTipEvent event(tip);
    QCoreApplication::sendEvent(&window(), &event);
  };
  hint("Open an existing document");
  EXPECT_EQ(bar.currentMessage(), "Open an existing document");
  // Qt reports the end of a hint with an empty tip.
  hint({});  // the mouse left the menu item
  EXPECT_EQ(bar.currentMessage(), "Ready");

  hint("Save the active document");
  // Leaving the tool bar ends the hint as well, here without an empty tip.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(window().toolBar(), &leave);
  EXPECT_EQ(bar.currentMessage(), "Ready");

  QMenu* fileMenu = window().menuBar()->actions()[0]->menu();
  fileMenu->popup(QPoint(0, 0));
  hint("Create a new document");
  // Closing the menu must restore the text too, since no empty tip is sent in this case either.
  fileMenu->hide();
  EXPECT_EQ(bar.currentMessage(), "Ready");
}

TEST_F(MainWindowTest, ClosingAWindowActivatesTheOneActiveBeforeIt) {
  std::map<std::string, CFrameWnd*> frames;
  for (const char* base : {"a", "b", "c", "d"}) {
    CDSDocument* document = open(copyExample(base));
    ASSERT_NE(document, nullptr);
    frames[base] = document->GetFrames()[0];
  }
  // The windows activated in this order, the last one closed: the one before it is active.
  const struct {
    std::vector<const char*> activated;
    // In the second case the windows were activated in the order a, c, b, d, so closing d must
    // give b. The order of opening would give c.
    const char* expected;
  } cases[] = {{{"d"}, "c"}, {{"b", "d"}, "b"}, {{"c", "a"}, "c"}};
  for (const auto& each : cases) {
    for (const char* base : each.activated) frames[base]->ActivateFrame();
    settle();
    CFrameWnd* closing = frames[each.activated.back()];
    static_cast<CChildFrame*>(closing)->close();
    settle();
    EXPECT_EQ(window().MDIGetActive(), frames[each.expected]) << "closing after " << each.activated.back();
    EXPECT_EQ(window().windowTitle().toStdString(), std::string("Tesra - ") + each.expected + ".name");
    // The closed document opens again for the next case.
    CDSDocument* reopened = open(path(std::string(each.activated.back()) + ".name"));
    ASSERT_NE(reopened, nullptr);
    // The old frame went with its document, so the map needs the new one. The reopened window also
    // becomes the latest in the activation order that the next case starts from.
    frames[each.activated.back()] = reopened->GetFrames()[0];
  }
}

TEST_F(MainWindowTest, TheBarsAVisualiserHidesComeBackForOtherWindows) {
  CDSDocument* data = open(copyExample("orchard"));
  ASSERT_NE(data, nullptr);
  QToolBar& toolBar = *window().toolBar();
  QStatusBar& statusBar = *window().statusBar();
  CDocument* shown = app->GetVisualiserTemplate()->OpenDocumentFile(copyExample("shown"));
  ASSERT_NE(shown, nullptr);
  settle();
  EXPECT_TRUE(toolBar.isHidden());
  EXPECT_TRUE(statusBar.isHidden());
  // Another active window brings the bars back while the visualiser's document stays open.
  data->GetFrames()[0]->ActivateFrame();
  settle();
  EXPECT_FALSE(toolBar.isHidden());
  EXPECT_FALSE(statusBar.isHidden());
  shown->GetFrames()[0]->ActivateFrame();
  settle();
  EXPECT_TRUE(toolBar.isHidden());
  // The user's own choice stands: the status bar shown from View stays.
  app->ExecuteCommand(cmd::ViewStatusBar);
  EXPECT_FALSE(statusBar.isHidden());
  // One bar was hidden for the visualiser and the other shown by the user; after the close both
  // must be visible.
  static_cast<CChildFrame*>(shown->GetFrames()[0])->close();
  settle();
  EXPECT_FALSE(toolBar.isHidden());
  EXPECT_FALSE(statusBar.isHidden());
  // A bar the user hid stays hidden.
  app->ExecuteCommand(cmd::ViewToolbar);
  // The tool bar is already hidden by the user when the visualiser opens, so closing it must not
  // count that bar among those to bring back.
  shown = app->GetVisualiserTemplate()->OpenDocumentFile(path("shown.name"));
  ASSERT_NE(shown, nullptr);
  static_cast<CChildFrame*>(shown->GetFrames()[0])->close();
  settle();
  EXPECT_TRUE(toolBar.isHidden());
  EXPECT_FALSE(statusBar.isHidden());
}
