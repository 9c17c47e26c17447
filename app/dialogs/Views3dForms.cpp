/*
 * Builds the Qt windows for two dialogs, the 3D view options and a histogram, around data objects
 * that the caller owns. registerViews3dForms gives QtUIServices a run function for each data type;
 * it builds the window, runs it modally and returns true when the window was accepted. On OK the
 * options form copies its fields into the data object and lets Validate judge them there, while
 * the histogram form is filled from its data and ends with Close.
 */
#include "app/dialogs/Views3dForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/QtUIServices.h"
#include "runtime/NumberText.h"
#include "views3d/CHistogramDialog.h"
#include "views3d/COptionsGLDlg.h"
#include "views3d/CVEKHistogramWnd.h"

namespace {

QLineEdit* digitsEdit(QWidget* parent, long long value) {
  auto* edit = new QLineEdit(QString::number(value), parent);
  // Typing is limited to digits, so no sign can be entered. An empty field still matches the
  // pattern and is left for parseField to judge.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  return edit;
}

QLineEdit* numberEdit(QWidget* parent, double value) {
  return new QLineEdit(QString::fromStdString(crt::formatGeneral(value)), parent);
}

// A field's text as a number of the field's kind; false (after saying so) when it is none.
bool parseField(const QLineEdit* edit, double& value) {
  if (crt::parseDouble(edit->text().trimmed().toStdString(), value)) return true;
  messageBox("Please enter a number.");
  return false;
}

// Reads the text as an int and casts it to the field's own type. A double goes to the overload
// above, since a plain function wins over an equally good template. When the text is refused,
// value stays as it was.
template <class Integer>
bool parseField(const QLineEdit* edit, Integer& value) {
  int parsed = 0;
  if (!crt::parseInt(edit->text().trimmed().toStdString(), parsed)) {
    messageBox("Please enter an integer.");
    return false;
  }
  value = static_cast<Integer>(parsed);
  return true;
}

// OK reads the fields, then keeps the dialog open unless they parse and pass the checks.
class OptionsDialog : public QDialog {
 public:
  OptionsDialog(COptionsGLDlg& data, QWidget* parent) : QDialog(parent), data_(data) {
    setWindowTitle(QString::fromStdString(data.GetCaption()));
    auto* form = new QFormLayout(this);
    mode_ = new QComboBox(this);
    for (const char* mode : COptionsGLDlg::viewModes) mode_->addItem(mode);
    // The row in the combo box is the view mode itself, so the order of viewModes gives viewMode
    // its meaning.
    mode_->setCurrentIndex(data.viewMode);
    form->addRow("&View mode:", mode_);
    grid_ = new QCheckBox("&Show Grid", this);
    grid_->setChecked(data.showGrid);
    form->addRow(grid_);
    magic_ = digitsEdit(this, data.magic1);
    form->addRow("&Magic 1:", magic_);
    nX_ = digitsEdit(this, data.nX);
    form->addRow("nX:", nX_);
    nZ_ = digitsEdit(this, data.nZ);
    form->addRow("nZ:", nZ_);
    xFactor_ = numberEdit(this, data.xFactor);
    form->addRow("X factor:", xFactor_);
    zFactor_ = numberEdit(this, data.zFactor);
    form->addRow("Z factor:", zFactor_);
    example_ = digitsEdit(this, data.exampleNo);
    form->addRow("Example No:", example_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so this connection runs the override below and not QDialog's own version.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
  }

  void accept() override {
    // The input is stored before it is checked, because Validate takes no arguments and judges
    // what data_ holds.
    data_.viewMode = mode_->currentIndex();
    data_.showGrid = grid_->isChecked();
    // The chain stops at the first field that fails, so one message appears per OK. If nX is
    // refused, magic1 is already stored and nZ is not read.
    const bool parsed = parseField(magic_, data_.magic1) && parseField(nX_, data_.nX) && parseField(nZ_, data_.nZ) &&
                        parseField(xFactor_, data_.xFactor) && parseField(zFactor_, data_.zFactor) &&
                        parseField(example_, data_.exampleNo);
    if (parsed && data_.Validate()) QDialog::accept();
  }

 private:
  COptionsGLDlg& data_;
  QComboBox* mode_;
  QCheckBox* grid_;
  QLineEdit *magic_, *nX_, *nZ_, *xFactor_, *zFactor_, *example_;
};

bool runOptionsDialog(COptionsGLDlg& data, QWidget* parent) {
  OptionsDialog dialog(data, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool runHistogramDialog(CHistogramDialog& data, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QString::fromStdString(data.GetCaption()));
  auto* layout = new QVBoxLayout(&dialog);
  auto* histogram = new CVEKHistogramWnd(&dialog);
  histogram->setMinimumSize(500, 140);
  histogram->SetHistogram(data.row);
  layout->addWidget(histogram, 1);
  // The plot's bottom line stands clear of the fields below it.
  layout->addSpacing(dialog.fontMetrics().height());
  auto* fields = new QGridLayout;
  // Puts a label and its edit side by side in one row: column 2 gives grid column 4 for the label
  // and 5 for the edit.
  const auto field = [&](int column, const char* label, const std::string& text, bool readOnly) {
    auto* edit = new QLineEdit(QString::fromStdString(text), &dialog);
    edit->setReadOnly(readOnly);
    fields->addWidget(new QLabel(label, &dialog), 0, column * 2);
    fields->addWidget(edit, 0, column * 2 + 1);
  };
  field(0, "Min:", data.MinText(), true);
  field(1, "Max:", data.MaxText(), true);
  field(2, "Current value:", data.CurrentText(), false);
  layout->addLayout(fields);
  auto* buttons = new QDialogButtonBox(&dialog);
  for (const char* name : {"&Add new", "&Remove", "<", ">"}) buttons->addButton(name, QDialogButtonBox::ActionRole);
  QPushButton* close = buttons->addButton("Close", QDialogButtonBox::AcceptRole);
  close->setDefault(true);
  // Close is wired through its own click. Leaving by Escape or the window frame rejects the dialog
  // instead, and the function returns false.
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void registerViews3dForms(QtUIServices& services) {
  services.registerDialog<COptionsGLDlg>(runOptionsDialog);
  services.registerDialog<CHistogramDialog>(runHistogramDialog);
}
