#include "gridkit/GridDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

#include "gridkit/CGridCore.h"

#include "gridkit/GridModel.h"

namespace {
// Null when the index belongs to another kind of model. The pointer refers to the model's single
// cached style, so it must be used before another cell is asked for.
const CGridStyle* styleOf(const QModelIndex& index) {
  const auto* model = qobject_cast<const GridModel*>(index.model());
  return model ? &model->styleAt(index.row() + 1, index.column() + 1) : nullptr;
}

bool isCurrent(const QStyleOptionViewItem& option, const QModelIndex& index) {
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  return view && view->currentIndex() == index;
}

bool rowSelectedInGrid(const QModelIndex& index) {
  const auto* model = qobject_cast<const GridModel*>(index.model());
  return model && model->grid() && model->grid()->GetSelection().contains(index.row() + 1);
}

}  // namespace

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // The table view marks the cells it moved over as selected and the focused one with a
  // faint frame; the grid's own selection is rows, and the current cell gets paint's frame.
  option->state &= ~QStyle::State_HasFocus;
  // The flag is only cleared here, so a cell shows as selected when both the view and the grid
  // have it selected.
  if (!rowSelectedInGrid(index)) option->state &= ~QStyle::State_Selected;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!isCurrent(option, index)) return;
  painter->save();
  painter->setBrush(Qt::NoBrush);
  painter->setPen(QPen(Qt::black, 2));
  // A pen is centred on its path: inset by 1, the 2 wide black line stays inside the cell, and the
  // white one at 2.5 covers the next pixel inwards.
  painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
  painter->setPen(QPen(Qt::white, 1));
  painter->drawRect(QRectF(option.rect).adjusted(2.5, 2.5, -2.5, -2.5));
  painter->restore();
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const CGridStyle* style = styleOf(index);
  if (style && style->control == CellControl::ComboList) {
    auto* list = new QComboBox(parent);
    // A text not among the choices may be typed too (a new code of a nominal feature).
    list->setEditable(true);
    // Typed text is handed on as the edit and does not join the list's choices.
    list->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& choice : style->choices) list->addItem(QString::fromStdString(choice));
    return list;
  }
  return new QLineEdit(parent);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* list = qobject_cast<QComboBox*>(editor)) {
    list->setCurrentText(text);
    // As in a plain edit: the first key typed replaces the value (mostly "?") shown.
    if (QLineEdit* line = list->lineEdit()) line->selectAll();
  } else if (auto* line = qobject_cast<QLineEdit*>(editor))
    line->setText(text);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* list = qobject_cast<QComboBox*>(editor))
    model->setData(index, list->currentText(), Qt::EditRole);
  else if (auto* line = qobject_cast<QLineEdit*>(editor))
    model->setData(index, line->text(), Qt::EditRole);
}
