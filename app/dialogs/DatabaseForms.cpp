/*
 * Provides the windows for three database dialogs: the name and text of a query, the values of its
 * parameters, and a new name for something that already exists. Each function builds a DataDialog
 * on the stack around the caller's data object, runs it modally and returns whether it was
 * accepted. The query and rename dialogs copy their controls back through the function given to
 * DataDialog, while the parameter table passes on each edit as it happens. The last function
 * registers all three under their data types.
 */
#include "app/dialogs/DatabaseForms.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/QtUIServices.h"
#include "dbbrowser/dialogs/CDlgParams.h"
#include "dbbrowser/dialogs/CDlgSQL.h"
#include "dbbrowser/dialogs/CRenameDlg.h"

namespace {

// Call it after the other rows have been added, since the buttons go to the end of the layout.
// Both slots are virtual, so an override in the dialog's class is the one that runs.
void addOkCancel(DataDialog& dialog, QBoxLayout& layout) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout.addWidget(box);
}

bool runSqlDialog(CDlgSQL& data, QWidget* parent) {
  // The pointers are declared before the dialog because its copying function captures them by
  // reference. They are filled in afterwards, as the controls need the dialog as their parent, and
  // must be set before exec().
  QLineEdit* name = nullptr;
  QPlainTextEdit* sql = nullptr;
  DataDialog dialog(data, parent, [&] {
    data.name = name->text().toStdString();
    data.sql = sql->toPlainText().toStdString();
  });
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  name = new QLineEdit(QString::fromStdString(data.name), &dialog);
  name->setMaxLength(static_cast<int>(CDlgSQL::maxNameLength));
  // A read-only name can still be selected and copied, and it is still read back; the focus then
  // starts in the SQL text instead.
  name->setReadOnly(data.readOnly);
  name->setObjectName(CDlgSQL::nameField);
  form->addRow("Name:", name);
  sql = new QPlainTextEdit(QString::fromStdString(data.sql), &dialog);
  sql->setObjectName(CDlgSQL::sqlField);
  // Tab moves on to the next control, so it cannot be typed into the SQL text.
  sql->setTabChangesFocus(true);
  sql->setMinimumSize(420, 160);
  form->addRow("SQL:", sql);
  layout->addLayout(form);
  addOkCancel(dialog, *layout);
  (data.readOnly ? static_cast<QWidget*>(sql) : name)->setFocus();
  return dialog.exec() == QDialog::Accepted;
}

bool runParamsDialog(CDlgParams& data, QWidget* parent) {
  DataDialog dialog(data, parent, [] {});
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(CDlgParams::prompt, &dialog));
  // Table row and index in GetRows() are the same number, and the edit handler relies on that, so
  // the table must not be sorted or filtered.
  auto* list = new QTableWidget(static_cast<int>(data.GetRows().size()), 2, &dialog);
  list->setHorizontalHeaderLabels({"Value    ", "Parameter Name"});
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->verticalHeader()->hide();
  list->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < list->rowCount(); ++row) {
    const auto& entry = data.GetRows()[static_cast<std::size_t>(row)];
    list->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(entry.value)));
    auto* name = new QTableWidgetItem(QString::fromStdString(entry.name));
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    list->setItem(row, 1, name);
  }
  // Connected only after the table is filled, because setting an item also signals a change and
  // would be taken for a user's edit. Edits reach the data at once, so this form does not undo
  // them on Cancel.
  QObject::connect(list, &QTableWidget::itemChanged, &dialog, [&data](QTableWidgetItem* item) {
    if (item->column() == 0) data.OnEndLabelEdit(item->row(), item->text().toStdString());
  });
  list->setMinimumWidth(360);
  layout->addWidget(list);
  addOkCancel(dialog, *layout);
  return dialog.exec() == QDialog::Accepted;
}

bool runRenameDialog(CRenameDlg& data, QWidget* parent) {
  QLineEdit* name = nullptr;
  DataDialog dialog(data, parent, [&] { data.name = name->text().toStdString(); });
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(CRenameDlg::alreadyExists, &dialog));
  layout->addWidget(new QLabel(CRenameDlg::giveAnotherName, &dialog));
  auto* form = new QFormLayout;
  name = new QLineEdit(QString::fromStdString(data.name), &dialog);
  // The proposed name starts selected, so typing replaces it.
  name->selectAll();
  form->addRow("New Name: ", name);
  layout->addLayout(form);
  addOkCancel(dialog, *layout);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void registerDatabaseForms(QtUIServices& services) {
  services.registerDialog<CDlgSQL>(runSqlDialog);
  services.registerDialog<CDlgParams>(runParamsDialog);
  services.registerDialog<CRenameDlg>(runRenameDialog);
}
