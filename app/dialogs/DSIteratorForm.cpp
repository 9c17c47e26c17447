/*
 * Runs the modal window for processing a list of dataset files in a batch. The CDSIterator object
 * holds the file list, the table of processed files and the running state; the buttons call its
 * methods, and its onChanged callback redraws the window from it. The output file and the comment
 * go the other way: they are copied from the controls only when Go is pressed. The callback and
 * the results parent refer to this dialog, so they are set before it runs and cleared after it
 * ends.
 */
#include "app/dialogs/DSIteratorForm.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/QtUIServices.h"

namespace {

// Close and Escape are refused while a batch runs.
class DSIteratorDialog : public DataDialog {
 public:
  // The copying function is empty because the button handlers below write to the data themselves.
  DSIteratorDialog(CDSIterator& data, QWidget* parent) : DataDialog(data, parent, [] {}), data_(data) {}
  // Qt sends Escape and the window's own close button through this virtual method as well, so one
  // test covers each of these ways out.
  void reject() override {
    if (data_.CanClose()) QDialog::reject();
  }

 private:
  CDSIterator& data_;
};

}  // namespace

bool runDSIteratorForm(CDSIterator& data, QWidget* parent) {
  DSIteratorDialog dialog(data, parent);
  auto* grid = new QGridLayout(&dialog);
  auto* files = new QListWidget(&dialog);
  auto* processed = new QTableView(&dialog);
  // The view only displays the model; the model stays a member of data and outlives the dialog.
  processed->setModel(&data.processed);
  processed->verticalHeader()->hide();
  auto* output = new QLineEdit(QString::fromStdString(data.outputFile), &dialog);
  auto* comment = new QPlainTextEdit(QString::fromStdString(data.comment), &dialog);
  // The order matters, since the buttons are addressed by index below: 0 to 3 form the column
  // beside the file list, 4 is Go and 5 is Close.
  QPushButton* buttons[] = {new QPushButton("Add", &dialog),  new QPushButton("Delete", &dialog),
                            new QPushButton("Up", &dialog),   new QPushButton("Down", &dialog),
                            new QPushButton("Go", &dialog),   new QPushButton("Close", &dialog)};
  auto* browse = new QPushButton("...", &dialog);
  auto* failures = new QLabel(&dialog);
  failures->setWordWrap(true);
  comment->setMaximumHeight(comment->fontMetrics().height() * 5);
  // The lists take the height the dialog is given; the buttons beside them keep to the top.
  grid->setRowStretch(1, 1);
  grid->addWidget(new QLabel("Files to process", &dialog), 0, 0);
  grid->addWidget(files, 1, 0);
  auto* moves = new QVBoxLayout;
  for (int i = 0; i < 4; ++i) moves->addWidget(buttons[i]);
  moves->addStretch(1);
  grid->addLayout(moves, 1, 1);
  grid->addWidget(new QLabel("Processed files", &dialog), 0, 2);
  grid->addWidget(processed, 1, 2, 1, 2);
  grid->addWidget(new QLabel("Output file", &dialog), 2, 0);
  grid->addWidget(output, 2, 1, 1, 2);
  grid->addWidget(browse, 2, 3);
  grid->addWidget(new QLabel("Comment", &dialog), 3, 0);
  grid->addWidget(comment, 3, 1, 1, 3);
  grid->addWidget(failures, 4, 0, 1, 2);
  grid->addWidget(buttons[4], 4, 2);
  grid->addWidget(buttons[5], 4, 3);

  // Capturing the array by value copies its six pointers, so the copy of this function kept in
  // onChanged has its own.
  const auto refresh = [&data, files, buttons, failures] {
    failures->setText(QString::fromStdString(data.writeFailures));
    failures->setVisible(!data.writeFailures.empty());
    // The row is read before clear(), which resets it to -1.
    const int current = files->currentRow();
    files->clear();
    for (const std::string& path : data.files) files->addItem(QString::fromStdString(CDSIterator::fileNameOf(path)));
    // Keeps the row number, not the file. If row 2 of three files was deleted, min(2, 1) selects
    // the new last row; an emptied list gives -1, no selection.
    files->setCurrentRow(std::min(current, files->count() - 1));
    buttons[4]->setEnabled(!data.IsRunning());
  };
  data.onChanged = refresh;
  data.resultsParent = &dialog;
  refresh();
  QObject::connect(buttons[0], &QPushButton::clicked, &dialog, [&dialog, &data] {
    const QStringList chosen =
        QFileDialog::getOpenFileNames(&dialog, "Select databes", QtUIServices::startFolder("knowledge"),
                                      "DataSet files (*.name *.NAME)");
    std::vector<std::string> paths;
    for (const QString& path : chosen) paths.push_back(path.toStdString());
    data.AddFiles(paths);
  });
  QObject::connect(buttons[1], &QPushButton::clicked, &dialog, [&data, files] { data.Delete(files->currentRow()); });
  QObject::connect(buttons[2], &QPushButton::clicked, &dialog, [&data, files] {
    // A refresh leaves the selection on the old row number, so it is moved up by one to stay with
    // the file. At row 0, or with nothing selected, it stays put.
    const int row = files->currentRow();
    data.Up(row);
    if (row > 0) files->setCurrentRow(row - 1);
  });
  QObject::connect(buttons[3], &QPushButton::clicked, &dialog, [&data, files] {
    const int row = files->currentRow();
    data.Down(row);
    // The selection follows the file only while a row lies below: with three files, row 1 goes to
    // 2 and row 2 stays.
    if (row >= 0 && row + 1 < files->count()) files->setCurrentRow(row + 1);
  });
  QObject::connect(browse, &QPushButton::clicked, &dialog, [output] {
    FileDialogRequest request{false, "Select output file name", {{"Text files(*.txt)", "*.txt"}}, 0, "txt",
                              "", 0, "knowledge"};
    // When no file is chosen, the path already typed is left alone.
    if (UIServices::current().chooseFile(request)) output->setText(QString::fromStdString(request.fileName));
  });
  QObject::connect(buttons[4], &QPushButton::clicked, &dialog, [&data, output, comment] {
    data.outputFile = output->text().toStdString();
    data.comment = comment->toPlainText().toStdString();
    runCommandGuarded([&] { data.Go(); });
  });
  // The slot is virtual, so this click also reaches the override that asks CanClose.
  QObject::connect(buttons[5], &QPushButton::clicked, &dialog, &QDialog::reject);
  dialog.resize(720, 420);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // The callback holds pointers to widgets that are destroyed when this function returns, while
  // data lives on; a later change must not call it.
  data.onChanged = nullptr;
  data.resultsParent = nullptr;
  return accepted;
}
