#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <initializer_list>
#include <string>

#include "app/QtUIServices.h"
#include "runtime/NumberText.h"

// Small pieces shared by the forms of the data-preparation dialogs. Every control is named,
// so that tests find it by its object name.
namespace formparts {

inline QDialogButtonBox* okCancel(DataDialog& dialog) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return box;
}

template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// The dialog's control of that name (forms read their controls back by name on OK).
template <class W>
W* child(QWidget& dialog, const char* name) {
  return dialog.findChild<W*>(name);
}

inline QLineEdit* numberEdit(QWidget* parent, double value, const char* name) {
  return named(new QLineEdit(QString::fromStdString(crt::formatGeneral(value)), parent), name);
}

// The edit's number; not a number (which every range check refuses) when it reads as none.
inline double numberOf(const QLineEdit* edit) {
  double value = 0;
  return crt::parseDouble(edit->text().trimmed().toStdString(), value) ? value : std::nan("");
}

inline QCheckBox* checkBox(QWidget* parent, const char* text, bool checked, const char* name) {
  auto* box = named(new QCheckBox(text, parent), name);
  box->setChecked(checked);
  return box;
}

inline QRadioButton* radio(QWidget* parent, const char* text, bool checked, const char* name) {
  auto* button = named(new QRadioButton(text, parent), name);
  button->setChecked(checked);
  return button;
}

template <class Texts>
QComboBox* dropDown(QWidget* parent, const Texts& texts, int index, const char* name) {
  auto* box = named(new QComboBox(parent), name);
  for (const char* text : texts) box->addItem(text);
  box->setCurrentIndex(index);
  return box;
}

}  // namespace formparts
