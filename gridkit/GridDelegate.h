#pragma once
#include "gridkit/CutTextTipDelegate.h"

// Draws cells in their own colours and edits them with the editor their style names: a
// line for free text, a drop-down list for a choice. Only the rows the grid has selected
// show as selected, and the current cell has one marker: a black and white frame that
// stands out on every row colour, drawn whether or not the grid has the focus. A cut text
// shows whole as the cell's tip.
class GridDelegate : public CutTextTipDelegate {
  Q_OBJECT
 public:
  using CutTextTipDelegate::CutTextTipDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
