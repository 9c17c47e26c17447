/*
 * Shows the text input box and the about box, and registers them together with the forms of four
 * other groups. Both windows are DataDialogs on the stack that return whether they were accepted;
 * the input box alone writes something back, through its callback.
 */
#include "app/dialogs/StandardForms.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "app/QtUIServices.h"
#include "app/dialogs/CAboutDlg.h"
#include "app/dialogs/CInputDialog.h"
#include "app/dialogs/DatabaseForms.h"
#include "app/dialogs/GridForms.h"
#include "app/dialogs/Views3dForms.h"
#include "app/dialogs/VisualiserForms.h"

namespace {

// Both signals are connected whatever buttons are asked for; with Ok alone, the box has no button
// that emits rejected.
QDialogButtonBox* addButtons(DataDialog& dialog, QLayout& layout, QDialogButtonBox::StandardButtons buttons) {
  auto* box = new QDialogButtonBox(buttons, &dialog);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout.addWidget(box);
  return box;
}

bool runInputDialog(CInputDialog& data, QWidget* parent) {
  // Captured by reference in the callback, so it must point to the edit before exec() starts.
  QLineEdit* value = nullptr;
  DataDialog dialog(data, parent, [&] { data.value = value->text().toStdString(); });
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QString::fromStdString(data.prompt), &dialog));
  const QString text = QString::fromStdString(data.value);
  value = data.digitsOnly ? DataDialog::integerEdit(text, &dialog) : new QLineEdit(text, &dialog);
  value->setObjectName(CInputDialog::valueField);
  value->setMaxLength(static_cast<int>(CInputDialog::maxValueLength));
  // Comes after setMaxLength, which cuts text over the limit and drops the selection when it does.
  // With the text selected, typing replaces the old value.
  value->selectAll();
  layout->addWidget(value);
  addButtons(dialog, *layout, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  return dialog.exec() == QDialog::Accepted;
}

bool runAboutBox(CAboutDlg& data, QWidget* parent) {
  DataDialog dialog(data, parent, [] {});
  auto* layout = new QVBoxLayout(&dialog);
  auto* line = new QHBoxLayout;
  auto* icon = new QLabel(&dialog);
  // Without a parent, or when the parent's window icon is empty, the style's computer icon is used
  // so that the label is not blank.
  const QIcon appIcon = parent && !parent->windowIcon().isNull()
                            ? parent->windowIcon()
                            : dialog.style()->standardIcon(QStyle::SP_ComputerIcon);
  icon->setPixmap(appIcon.pixmap(32, 32));
  line->addWidget(icon);
  line->addWidget(new QLabel(CAboutDlg::version, &dialog));
  layout->addLayout(line);
  addButtons(dialog, *layout, QDialogButtonBox::Ok);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// One call on the services object sets up these two dialogs and the 3D view, visualiser, database
// and grid forms.
void registerStandardForms(QtUIServices& services) {
  services.registerDialog<CInputDialog>(runInputDialog);
  services.registerDialog<CAboutDlg>(runAboutBox);
  registerViews3dForms(services);
  registerVisualiserForms(services);
  registerDatabaseForms(services);
  registerGridForms(services);
}
