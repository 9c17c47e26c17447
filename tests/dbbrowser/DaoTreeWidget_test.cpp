/*
 * Checks the Qt widget that draws the browser's tree and turns mouse and keyboard events into
 * calls on the view. Each test calls qtApplication first, because Qt needs an application object
 * before any widget exists. Events are delivered with sendEvent, which returns only after they are
 * handled, so results can be checked straight away without an event loop.
 */
#include "dbbrowser/DaoTreeWidget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <memory>

#include "dbbrowser/BrowseFixture.h"
#include "dbbrowser/dialogs/CRenameDlg.h"
#include "dbbrowser/engine/DbDatabase.h"
#include "support/QtApplication.h"

namespace {

// A browse window with its tree drawn.
struct DrawnWindow : BrowseWindow {
  explicit DrawnWindow(const std::string& path) : BrowseWindow(path) {
    // The base class has already opened the file, so the view has its nodes when the widget is
    // made. Without a parent widget nothing else in Qt owns it.
    tree = static_cast<DaoTreeWidget*>(view.CreateWidget(nullptr));
    tree->resize(300, 400);
    tree->show();
  }
  // This body runs before the base destructor, so the widget goes while the view and document it
  // refers to are still alive.
  ~DrawnWindow() { delete tree; }
  DaoTreeWidget* tree = nullptr;
};

// Sends the two events of a drop in their natural order. They go to the viewport because that is
// the part of a Qt item view that receives drag events. The data stays the caller's to delete.
void drop(DaoTreeWidget& on, QMimeData* data) {
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(on.viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(on.viewport(), &dropped);
}

}  // namespace

TEST_F(BrowseTest, TheTreeWindowShowsTheNodes) {
  qtApplication();
  DrawnWindow window(makeOrchard(folder));
  ASSERT_EQ(window.tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = window.tree->topLevelItem(0);
  EXPECT_EQ(root->text(0), "orchard.db");
  EXPECT_TRUE(root->isExpanded());
  ASSERT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->child(0)->childCount(), 4);
  // Each drawn item leads back to its node; "Trees" is the fourth table, so it has index 3.
  EXPECT_EQ(window.tree->NodeOf(root->child(0)->child(3)), window.node({"Tables", "Trees"}));
  // Changing the current item in the widget must also change the view's current node, which is
  // what commands act on.
  window.tree->setCurrentItem(root->child(2)->child(0));
  EXPECT_EQ(window.view.GetCurrentNode(), window.node({"QueryDefs", "RipeTrees"}));
}

TEST_F(BrowseTest, DraggingATableToAnotherTreeCopiesIt) {
  qtApplication();
  DrawnWindow from(makeOrchard(folder)), to(makeOrchard(folder, "other.db"));
  QMimeData* data = from.tree->DragData(from.node({"Tables", "Trees"}));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->formats(), QStringList{"DbBrowse"});
  EXPECT_TRUE(data->data("DbBrowse").isEmpty());  // nothing of it leaves the process
  // The other file is built by makeOrchard too and already has a "Trees", so the drop asks for a
  // new name.
  ui.scriptDialogOf<CRenameDlg>([](CRenameDlg& d) {
    d.name = "Trees From Orchard";
    return true;
  });
  drop(*to.tree, data);
  delete data;
  EXPECT_EQ(to.childTexts({"Tables"}), (std::vector<std::string>{"Empty", "Odd \"Name\" Table", "Rows", "Trees",
                                                                 "Trees From Orchard"}));
  // The nodes are checked above and the drawn items here, since the widget must follow a change
  // made after it was created.
  EXPECT_EQ(to.tree->topLevelItem(0)->child(0)->childCount(), 5);
  EXPECT_TRUE(ui.unexpected().empty());
}

TEST_F(BrowseTest, DataOfAnotherFormatIsRefused) {
  qtApplication();
  DrawnWindow window(makeOrchard(folder));
  QMimeData text;
  // The text is the name of a real table, but the format decides, and plain text is not
  // "DbBrowse".
  text.setText("Trees");
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.tree->viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(BrowseTest, DeletingAQueryKeepsTheRestOfTheTreeAsItWas) {
  qtApplication();
  const std::string path = makeOrchard(folder);
  DbDatabase::open(path)->createQuery({"Old Trees", dbQuerySelect, "SELECT * FROM Trees WHERE Age > 10", {}});
  DrawnWindow window(path);
  QTreeWidgetItem* root = window.tree->topLevelItem(0);
  // Items are looked up afresh on each use, because a delete may rebuild the drawn tree and leave
  // earlier item pointers dangling. For the same reason root is read again after the key press.
  const auto item = [&](const std::vector<std::string>& path) { return window.tree->ItemOf(window.node(path)); };
  item({"Tables"})->setExpanded(true);
  item({"Tables", "Trees"})->setExpanded(true);
  item({"Tables", "Trees", "Fields"})->setExpanded(true);
  item({"QueryDefs"})->setExpanded(true);
  window.tree->setCurrentItem(item({"QueryDefs", "Old Trees"}));
  ui.answerMessage(MessageAnswer::Yes);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  // Keys go to the tree itself and not to its viewport, unlike the drag events.
  QCoreApplication::sendEvent(window.tree, &del);
  EXPECT_EQ(window.childTexts({"QueryDefs"}), std::vector<std::string>{"RipeTrees"});
  root = window.tree->topLevelItem(0);
  EXPECT_TRUE(root->isExpanded());
  for (const auto& open : {std::vector<std::string>{"Tables"}, {"Tables", "Trees"}, {"Tables", "Trees", "Fields"},
                           {"QueryDefs"}})
    EXPECT_TRUE(item(open)->isExpanded()) << open.back();
  // Nodes that were closed must stay closed, so reopening everything after the delete would not
  // pass.
  EXPECT_FALSE(item({"Tables", "Trees", "Indexes"})->isExpanded());
  EXPECT_FALSE(item({"Relations"})->isExpanded());
  // The selection moves to the neighbour.
  EXPECT_EQ(window.tree->currentItem(), item({"QueryDefs", "RipeTrees"}));
  EXPECT_EQ(window.view.GetCurrentNode(), window.node({"QueryDefs", "RipeTrees"}));
}

