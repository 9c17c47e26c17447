#pragma once
#include <QMimeData>
#include <QTreeWidget>

#include "dbbrowser/CDragItem.h"

class CDaoTreeView;
struct CTreeNode;

// The dragged item under the format "DbBrowse". Its data is kept in the process: other
// programs see the format but get nothing, since the item names a database.
class DbBrowseMimeData : public QMimeData {
  Q_OBJECT
 public:
  static constexpr const char* format = "DbBrowse";
  explicit DbBrowseMimeData(CDragItem item) : item_(std::move(item)) {}
  const CDragItem& item() const { return item_; }
  bool hasFormat(const QString& mimeType) const override { return mimeType == format; }
  QStringList formats() const override { return {format}; }

 protected:
  QVariant retrieveData(const QString&, QMetaType) const override { return {}; }

 private:
  CDragItem item_;
};

// The window of a database tree: draws the view's nodes and reports selection, right
// clicks, the Delete key, drags and drops to the view.
class DaoTreeWidget : public QTreeWidget {
  Q_OBJECT
 public:
  DaoTreeWidget(CDaoTreeView& view, QWidget* parent);
  // Redraws the whole tree from the view's nodes.
  void Rebuild();
  CTreeNode* NodeOf(const QTreeWidgetItem* item) const;
  QTreeWidgetItem* ItemOf(const CTreeNode* node) const;
  // The data a drag of the node carries; null for nodes that cannot be dragged.
  QMimeData* DragData(const CTreeNode* node) const;

 protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool Accepts(const QMimeData* data) const;
  CDaoTreeView& view_;
  bool rebuilding_ = false;
};
