/*
 * Builds the modal windows for three data objects and registers one function for each. A function
 * creates a DataDialog on the stack, fills its widgets from the data and returns whether it was
 * accepted. Entries travel back through the callback given to DataDialog; the class behaviour
 * table is read-only, so its callback is empty.
 */
#include "app/dialogs/GridForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/QtUIServices.h"
#include "app/dialogs/CContinuousFormattingDlg.h"
#include "app/dialogs/CLDSelectDlg.h"
#include "app/dialogs/CSNMCClassBehaviour.h"
#include "app/models/CLDDocument.h"

namespace {

// A check box that enables its edit, now and whenever it is clicked.
QCheckBox* enablingBox(const char* text, bool checked, QLineEdit* edit, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setChecked(checked);
  // Set by hand because the connection below does not exist yet when setChecked runs, and a box
  // that stays unchecked would emit nothing anyway.
  edit->setEnabled(checked);
  QObject::connect(box, &QCheckBox::toggled, edit, &QWidget::setEnabled);
  return box;
}

// Text too large for an int also fails the conversion: "12" gives 12, while "99999999999" gives
// -1.
int digitsOf(const QLineEdit* edit) {
  bool ok = false;
  const int value = edit->text().toInt(&ok);
  return ok ? value : -1;  // an empty edit fails the range check
}

bool runFormattingDialog(CContinuousFormattingDlg& data, QWidget* parent) {
  // Declared ahead of the dialog because its callback captures these pointers by reference; they
  // must be assigned before exec() starts.
  QLineEdit* digits = nullptr;
  QLineEdit* trimDigits = nullptr;
  QCheckBox* fix = nullptr;
  QCheckBox* trim = nullptr;
  DataDialog dialog(data, parent, [&] {
    data.fixDigits = fix->isChecked();
    // The digits are read even when their box is unchecked, so a disabled edit that is empty still
    // stores -1.
    data.digits = digitsOf(digits);
    data.trim = trim->isChecked();
    data.trimDigits = digitsOf(trimDigits);
  });
  auto* layout = new QGridLayout(&dialog);
  digits = DataDialog::integerEdit(QString::number(data.digits), &dialog);
  // The name is a constant of the data class, so the data and the form refer to this edit by the
  // same field name.
  digits->setObjectName(CContinuousFormattingDlg::digitsField);
  fix = enablingBox("Fix number of visible digits", data.fixDigits, digits, &dialog);
  trimDigits = DataDialog::integerEdit(QString::number(data.trimDigits), &dialog);
  trimDigits->setObjectName(CContinuousFormattingDlg::trimDigitsField);
  trim = enablingBox("Trim actual data to", data.trim, trimDigits, &dialog);
  layout->addWidget(fix, 0, 0);
  layout->addWidget(digits, 0, 1);
  layout->addWidget(trim, 1, 0);
  layout->addWidget(trimDigits, 1, 1);
  layout->addWidget(new QLabel("digits", &dialog), 1, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons, 2, 0, 1, 3);
  return dialog.exec() == QDialog::Accepted;
}

bool runClassBehaviour(CSNMCClassBehaviour& data, QWidget* parent) {
  DataDialog dialog(data, parent, [] {});
  auto* layout = new QVBoxLayout(&dialog);
  auto* table = new QTableWidget(static_cast<int>(data.rows.size()), 6, &dialog);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  // The number of columns is fixed at 6, so headers, widths and each row of data.rows must have at
  // least six entries.
  for (int c = 0; c < 6; ++c) {
    table->setHorizontalHeaderItem(c, new QTableWidgetItem(CSNMCClassBehaviour::headers[c]));
    // Widths are scaled by one and a half and cut to whole pixels: 40 becomes 60 and 35 becomes
    // 52.
    table->setColumnWidth(c, CSNMCClassBehaviour::widths[c] * 3 / 2);
  }
  for (std::size_t r = 0; r < data.rows.size(); ++r)
    for (int c = 0; c < 6; ++c)
      table->setItem(static_cast<int>(r), c, new QTableWidgetItem(QString::fromStdString(data.rows[r][c])));
  layout->addWidget(table);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  // A Close button has the reject role and emits rejected. Wiring that to accept makes the
  // function return true for the button.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog.resize(520, 360);
  return dialog.exec() == QDialog::Accepted;
}

// The combo box keeps the order of data.candidates, so its index is also the index of the chosen
// model. With no candidates the index is -1, and the callback stores that.
bool runModelChoice(CLDSelectDlg& data, QWidget* parent) {
  QComboBox* models = nullptr;
  DataDialog dialog(data, parent, [&] { data.chosen = models->currentIndex(); });
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("Select LD document:", &dialog));
  models = new QComboBox(&dialog);
  for (const CLDDocument* model : data.candidates) models->addItem(QString::fromStdString(model->GetTitle()));
  // Comes after the items are added, since an index cannot be selected before its item exists.
  models->setCurrentIndex(data.chosen);
  layout->addWidget(models);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// The form functions are local to this source, so other code reaches them through this
// registration, by the type of the data object.
void registerGridForms(QtUIServices& services) {
  services.registerDialog<CContinuousFormattingDlg>(runFormattingDialog);
  services.registerDialog<CSNMCClassBehaviour>(runClassBehaviour);
  services.registerDialog<CLDSelectDlg>(runModelChoice);
}
