#pragma once
#include <QTableView>

#include "gridkit/CGridCore.h"
#include "gridkit/GridModel.h"

class QAbstractButton;

// The window of a grid: a table view that draws what the grid answers and reports to it
// what the user does (current cell, clicks on cells and headers, right clicks, edits,
// selected rows). The grid stays the owner of every state; the widget only mirrors it.
class GridWidget : public QTableView, public CGridObserver {
  Q_OBJECT
 public:
  explicit GridWidget(QWidget* parent = nullptr);
  ~GridWidget() override;

  // Null detaches (the grid is going away); the widget then shows nothing.
  void attach(CGridCore* grid);
  CGridCore* grid() const { return model_.grid(); }
  GridModel& gridModel() { return model_; }

  void gridRedraw() override;
  void gridCurrentCellMoved() override;
  void gridSelectionChanged() override;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applySettings();
  // Fits every column to its texts; widenOnly keeps the columns that are wide enough.
  void fitColumns(bool widenOnly);
  void userSelectionChanged();
  void paintCorner();
  void headerContextMenu(Qt::Orientation orientation, const QPoint& position);

  GridModel model_;
  QAbstractButton* corner_ = nullptr;
  bool mirroring_ = false;  // the widget follows the grid: no reports back
};
