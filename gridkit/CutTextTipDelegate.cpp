/*
 * Answers tip requests by comparing the width the delegate needs for an item with the width of its
 * rectangle.
 */
#include "gridkit/CutTextTipDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

bool CutTextTipDelegate::IsCut(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return sizeHint(option, index).width() > option.rect.width();
}

bool CutTextTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid() || index.data(Qt::ToolTipRole).isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty() || !IsCut(option, index)) {
    // Hides any tip left from a neighbouring item; returning true ends the request here, so the
    // base class shows nothing.
    QToolTip::hideText();
    return true;
  }
  QToolTip::showText(event->globalPos(), text, view, option.rect);
  return true;
}
