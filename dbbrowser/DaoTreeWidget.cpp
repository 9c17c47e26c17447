/*
 * Mirrors the view's tree of CTreeNode in Qt items and turns user actions into calls on the view.
 * Each item stores a raw pointer to its node, which NodeOf reads back and ItemOf searches for.
 * Changes travel the other way through the listener set in the constructor, which makes Rebuild
 * draw the items anew. Meanwhile rebuilding_ keeps the resulting selection signals from reaching
 * the view.
 */
#include "dbbrowser/DaoTreeWidget.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSet>
#include <QStyle>

#include "dbbrowser/CDaoTreeView.h"
#include "docview/UIServices.h"

namespace {

// A standard icon per node image, so each kind of node looks its own.
QIcon iconOf(const QStyle& style, int image) {
  switch (image) {
    case CDaoTreeView::DatabaseImage: return style.standardIcon(QStyle::SP_DriveHDIcon);
    case CDaoTreeView::TableImage: return style.standardIcon(QStyle::SP_FileDialogDetailedView);
    case CDaoTreeView::QueryImage: return style.standardIcon(QStyle::SP_FileDialogContentsView);
    case CDaoTreeView::FieldImage:
    case CDaoTreeView::IndexImage:
    case CDaoTreeView::RelationImage: return style.standardIcon(QStyle::SP_FileIcon);
    default: return style.standardIcon(QStyle::SP_DirIcon);
  }
}

// The parent item owns each new item, while the node belongs to its parent node, so the stored
// pointer is good only as long as that node lives.
void addChildren(QTreeWidgetItem* item, const CTreeNode& node, const QStyle& style) {
  for (const auto& child : node.children) {
    auto* childItem = new QTreeWidgetItem(item, {QString::fromStdString(child->text)});
    childItem->setIcon(0, iconOf(style, child->image));
    childItem->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(child.get())));
    addChildren(childItem, *child, style);
  }
}

// An item's texts from the root down, which name it across rebuilds.
QStringList pathOf(const QTreeWidgetItem* item) {
  // Siblings with the same text share a path, so Rebuild opens both when one was open.
  QStringList path;
  for (; item; item = item->parent()) path.prepend(item->text(0));
  return path;
}

}  // namespace

DaoTreeWidget::DaoTreeWidget(CDaoTreeView& view, QWidget* parent) : QTreeWidget(parent), view_(view) {
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  setDragDropMode(QAbstractItemView::DragDrop);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // clear() and setCurrentItem() in Rebuild raise this signal too; without the flag the view
    // would be told of selections the user never made.
    if (!rebuilding_) view_.OnSelChanged(NodeOf(item));
  });
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QTreeWidgetItem* item = itemAt(at);
    if (!item) return;
    // Made current first, so the view hears of a new selection before it handles the right click.
    setCurrentItem(item);
    const QPoint global = viewport()->mapToGlobal(at);
    runCommandGuarded([&] { view_.OnRightClick(NodeOf(item), global.x(), global.y()); });
  });
  view_.GetTreeCtrl().SetChangeListener([this] { Rebuild(); });
  Rebuild();
}

void DaoTreeWidget::Rebuild() {
  rebuilding_ = true;
  // Every node the user opened stays open, and the view stays where it was scrolled to.
  QSet<QStringList> expanded;
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if ((*it)->isExpanded()) expanded.insert(pathOf(*it));
  // Read before clear(), which leaves nothing to scroll.
  const int scrolled = verticalScrollBar()->value();
  clear();
  const CTreeNode* root = view_.GetTreeCtrl().GetRootItem();
  if (root) {
    auto* item = new QTreeWidgetItem(this, {QString::fromStdString(root->text)});
    item->setIcon(0, iconOf(*style(), root->image));
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(const_cast<CTreeNode*>(root))));
    addChildren(item, *root, *style());
    for (QTreeWidgetItemIterator it(this); *it; ++it)
      if (expanded.contains(pathOf(*it))) (*it)->setExpanded(true);
    // The node the view itself holds as expanded is opened as well, even if it was closed here
    // before.
    if (QTreeWidgetItem* opened = ItemOf(view_.GetTreeCtrl().GetExpanded())) opened->setExpanded(true);
    if (QTreeWidgetItem* selected = ItemOf(view_.GetTreeCtrl().GetSelectedItem())) setCurrentItem(selected);
  }
  // Comes after setCurrentItem, which can scroll the selected item into view.
  verticalScrollBar()->setValue(scrolled);
  rebuilding_ = false;
}

CTreeNode* DaoTreeWidget::NodeOf(const QTreeWidgetItem* item) const {
  return item ? static_cast<CTreeNode*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// A linear search by pointer; null when the node has no item. The iterator wants a non-const
// widget, hence the cast.
QTreeWidgetItem* DaoTreeWidget::ItemOf(const CTreeNode* node) const {
  if (!node) return nullptr;
  for (QTreeWidgetItemIterator it(const_cast<DaoTreeWidget*>(this)); *it; ++it)
    if (NodeOf(*it) == node) return *it;
  return nullptr;
}

QMimeData* DaoTreeWidget::DragData(const CTreeNode* node) const {
  // The caller owns the result; startDrag passes it on to the QDrag.
  const auto item = view_.BeginDrag(node);
  return item ? new DbBrowseMimeData(*item) : nullptr;
}

void DaoTreeWidget::startDrag(Qt::DropActions) {
  // The drag carries the node under the mouse, which the press made current.
  QMimeData* data = DragData(NodeOf(currentItem()));
  if (!data) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

bool DaoTreeWidget::Accepts(const QMimeData* data) const {
  return view_.CanDrop() && qobject_cast<const DbBrowseMimeData*>(data) != nullptr;
}

void DaoTreeWidget::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void DaoTreeWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (Accepts(event->mimeData())) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void DaoTreeWidget::dropEvent(QDropEvent* event) {
  const auto* data = qobject_cast<const DbBrowseMimeData*>(event->mimeData());
  if (!data || !view_.CanDrop()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // Copied out because the mime data belongs to the drag, not to this widget. The base class
  // handler is not called, so Qt moves no items itself and the tree changes only through Rebuild.
  const CDragItem item = data->item();
  runCommandGuarded([&] { view_.OnDrop(item); });
}

void DaoTreeWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) {
    runCommandGuarded([this] { view_.OnDeleteKey(); });
    return;
  }
  QTreeWidget::keyPressEvent(event);
}
