#include "gridkit/GridDelegate.h"

#include <QComboBox>
#include <QLineEdit>

#include "gridkit/GridModel.h"

namespace {
const CGridStyle* styleOf(const QModelIndex& index) {
  const auto* model = qobject_cast<const GridModel*>(index.model());
  return model ? &model->styleAt(index.row() + 1, index.column() + 1) : nullptr;
}
}  // namespace

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const CGridStyle* style = styleOf(index);
  if (style && style->control == CellControl::ComboList) {
    auto* list = new QComboBox(parent);
    for (const auto& choice : style->choices) list->addItem(QString::fromStdString(choice));
    return list;
  }
  return new QLineEdit(parent);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* list = qobject_cast<QComboBox*>(editor))
    list->setCurrentText(text);
  else if (auto* line = qobject_cast<QLineEdit*>(editor))
    line->setText(text);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* list = qobject_cast<QComboBox*>(editor))
    model->setData(index, list->currentText(), Qt::EditRole);
  else if (auto* line = qobject_cast<QLineEdit*>(editor))
    model->setData(index, line->text(), Qt::EditRole);
}
