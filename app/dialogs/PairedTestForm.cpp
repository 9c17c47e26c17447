/*
 * Lets the user pick two text files, runs the comparison on them and lists the result in a
 * four-column table. The work hangs on the Compare button: its handler copies both edits into the
 * data, runs Compare under runCommandGuarded and fills the table from data.rows. The dialog lives
 * on the stack and owns its controls, so the pointers and the reference to data held by the
 * handlers stay valid until exec returns.
 */
#include "app/dialogs/PairedTestForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/QtUIServices.h"
#include "app/TableColumnWidths.h"
#include "gridkit/CutTextTipDelegate.h"

namespace {

void browse(QLineEdit& edit, const char* title) {
  // The leading true goes with picking an input file. The edit changes only when chooseFile
  // reports a choice.
  FileDialogRequest request{true, title, {{"Text files(*.txt)", "*.txt"}}, 0, "txt", "", 0, "knowledge"};
  if (UIServices::current().chooseFile(request)) edit.setText(QString::fromStdString(request.fileName));
}

}  // namespace

bool runPairedTestForm(CPairedTestDialog& data, QWidget* parent) {
  // The collecting function is empty because the Compare handler itself copies the edits into
  // data.
  DataDialog dialog(data, parent, [] {});
  auto* grid = new QGridLayout(&dialog);
  auto* first = new QLineEdit(QString::fromStdString(data.firstFile), &dialog);
  auto* second = new QLineEdit(QString::fromStdString(data.secondFile), &dialog);
  auto* firstBrowse = new QPushButton("...", &dialog);
  auto* secondBrowse = new QPushButton("...", &dialog);
  auto* compare = new QPushButton("Compare", &dialog);
  auto* list = new QTableWidget(0, 4, &dialog);
  const auto columns = data.Columns();
  // Columns must give at least four pairs of heading and width, as the loop indexes them up to 3.
  for (int c = 0; c < 4; ++c) {
    list->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(columns[c].first)));
    list->setColumnWidth(c, columns[c].second);
  }
  list->verticalHeader()->hide();
  list->setItemDelegate(new CutTextTipDelegate(list));
  grid->addWidget(new QLabel(QString::fromStdString(data.Label()), &dialog), 0, 0, 1, 3);
  grid->addWidget(first, 1, 0, 1, 2);
  grid->addWidget(firstBrowse, 1, 2);
  grid->addWidget(second, 2, 0, 1, 2);
  grid->addWidget(secondBrowse, 2, 2);
  grid->addWidget(compare, 3, 2);
  grid->addWidget(list, 4, 0, 1, 3);
  QObject::connect(firstBrowse, &QPushButton::clicked, &dialog, [first] { browse(*first, "Select FIRST input file"); });
  QObject::connect(secondBrowse, &QPushButton::clicked, &dialog,
                   [second] { browse(*second, "Select SECOND input file"); });
  QObject::connect(compare, &QPushButton::clicked, &dialog, [&data, first, second, list] {
    data.firstFile = first->text().toStdString();
    data.secondFile = second->text().toStdString();
    // The previous comparison's rows go first: a failure's message must not stand over them.
    list->setRowCount(0);
    runCommandGuarded([&] { data.Compare(); });
    list->setRowCount(static_cast<int>(data.rows.size()));
    // Each row must hold at least four texts, one for each column.
    for (int r = 0; r < list->rowCount(); ++r)
      for (int c = 0; c < 4; ++c) list->setItem(r, c, new QTableWidgetItem(QString::fromStdString(data.rows[r][c])));
    // A statistic or an alpha text longer than its column ("N is not in the rangle [5,50]") shows whole.
    for (int c = 0; c < 4; ++c) widenColumnToContents(*list, c);
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  grid->addWidget(buttons, 5, 0, 1, 3);
  dialog.resize(400, 360);
  // Only OK gives true; Cancel and closing the window both give false.
  return dialog.exec() == QDialog::Accepted;
}
