#pragma once
#include <QStyledItemDelegate>

// Draws the items of a list or table as usual; an item whose text the column cuts shows
// the whole text as its tip. Items with a tip of their own keep it.
class CutTextTipDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  // Whether the item's text is wider than the room the option gives it.
  bool IsCut(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
