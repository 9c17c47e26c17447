/*
 * Works the paired-test and batch forms as real modal dialogs. Each test builds a data object,
 * queues the user's actions with whenShown and then calls the form's run function, which returns
 * once those actions have closed the dialog. The queueing has to come first, because nothing after
 * the run call executes while the dialog is open. Outcomes are read from the widgets, from the
 * data object and from the requests that ScriptedUIServices recorded.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

#include "app/dialogs/DSIteratorForm.h"
#include "app/dialogs/PairedTestForm.h"
#include "docview/ScriptedUIServices.h"
#include "support/ModalDialog.h"
#include "support/QtApplication.h"
#include "support/TempFolder.h"

namespace {

// The count is lowered only for buttons whose text matches, because the decrement stands after &&.
// With which = 1 the first "..." compares 1 with 0 and is passed over, and the second one matches.
// The result is null when there is no such button, so callers must ask for one the form has.
QPushButton* button(QDialog& dialog, const QString& text, int which = 0) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == text && which-- == 0) return b;
  return nullptr;
}

TEST(PairedTestForm, CompareListsTheRowsOfTheChosenFiles) {
  qtApplication();
  ScriptedUIServices ui;
  const auto file = std::filesystem::temp_directory_path() / ("tesra-form-" + std::to_string(::getpid()) + ".txt");
  // Both lines share one dataset name, so they become two pairs of a single result row, not two
  // rows.
  std::ofstream(file) << "IRIS, 0, 100, 50, 0.9, 0.01\nIRIS, 0, 100, 50, 0.8, 0.01\n";
  ui.chooseFileName(file.string());
  CPairedTestDialog data(0);
  whenShown([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Paired Test");
    button(dialog, "...")->click();  // the first file through the chooser
    // Index 1 relies on the form creating the edit of the second file after that of the first.
    dialog.findChildren<QLineEdit*>()[1]->setText(QString::fromStdString(file.string()));
    button(dialog, "Compare")->click();
    auto* list = dialog.findChild<QTableWidget*>();
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "DOF");
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 0)->text(), "IRIS");
    // Both edits name the same file, so the pairs 0.9/0.9 and 0.8/0.8 differ by nothing.
    EXPECT_EQ(list->item(0, 3)->text(), "tc = 0");
    dialog.accept();
  });
  EXPECT_TRUE(runPairedTestForm(data, nullptr));
  EXPECT_EQ(ui.fileRequests().at(0).title, "Select FIRST input file");
  std::filesystem::remove(file);
}

TEST(PairedTestForm, TheListShowsEveryResultWhole) {
  qtApplication();
  ScriptedUIServices ui;
  const auto stem = std::filesystem::temp_directory_path() / ("tesra-form-" + std::to_string(::getpid()));
  const auto first = stem.string() + "-a.txt", second = stem.string() + "-b.txt";
  std::ofstream(first) << "IRIS, 0, 100, 50, 0.9, 0.01\nIRIS, 0, 100, 50, 0.8, 0.01\nIRIS, 0, 100, 50, 0.7, 0.01\n";
  // Against the first file the differences are 0.35, 0.3501 and 0.3499. Their spread is tiny but
  // not zero, so a paired t statistic runs into the thousands and its text is long, which puts the
  // column width to the test.
  std::ofstream(second) << "IRIS, 0, 100, 50, 0.55, 0.01\nIRIS, 0, 100, 50, 0.4499, 0.01\nIRIS, 0, 100, 50, 0.3501, 0.01\n";
  CPairedTestDialog data(0);
  data.firstFile = first;
  data.secondFile = second;
  whenShown([&](QDialog& dialog) {
    button(dialog, "Compare")->click();
    auto* list = dialog.findChild<QTableWidget*>();
    ASSERT_EQ(list->rowCount(), 1);
    const QFontMetrics metrics(list->font());
    // The comparison is strict: a column exactly as wide as its text would leave no room for the
    // cell's margins.
    for (int c = 0; c < list->columnCount(); ++c)
      EXPECT_GT(list->columnWidth(c), metrics.horizontalAdvance(list->item(0, c)->text())) << list->item(0, c)->text().toStdString();
    dialog.accept();
  });
  EXPECT_TRUE(runPairedTestForm(data, nullptr));
  std::filesystem::remove(first);
  std::filesystem::remove(second);
}

TEST(DSIteratorForm, MovesFilesAndClosesWhenNoBatchRuns) {
  qtApplication();
  ScriptedUIServices ui;
  CDSIterator data;
  data.files = {"/d/a.name", "/d/b.name", "/d/c.name"};
  whenShown([&](QDialog& dialog) {
    auto* files = dialog.findChild<QListWidget*>();
    ASSERT_EQ(files->count(), 3);
    EXPECT_EQ(files->item(0)->text(), "a.name");
    files->setCurrentRow(0);
    button(dialog, "Up")->click();  // the first: nothing
    button(dialog, "Down")->click();
    EXPECT_EQ(files->item(1)->text(), "a.name");
    // The selection travels with the moved file. Delete acts on the current row, so it takes
    // a.name from row 1 and not b.name, which now stands in row 0.
    EXPECT_EQ(files->currentRow(), 1);
    button(dialog, "Delete")->click();
    EXPECT_EQ(files->count(), 2);
    button(dialog, "Go")->click();  // no output file: nothing
    EXPECT_TRUE(ui.dialogsShown().empty());
    button(dialog, "Close")->click();
  });
  EXPECT_FALSE(runDSIteratorForm(data, nullptr));
  // Closing returns false, yet the move and the deletion are in the data: the form edits the list
  // directly and has no step that commits it.
  EXPECT_EQ(data.files, (std::vector<std::string>{"/d/b.name", "/d/c.name"}));
}

TEST(DSIteratorForm, EachListStandsRightUnderItsLabel) {
  qtApplication();
  ScriptedUIServices ui;
  CDSIterator data;
  whenShown([&](QDialog& dialog) {
    dialog.resize(720, 600);  // taller than the form needs: the lists take the spare height
    // Applies the new size at once, so that the geometry read below belongs to the resized dialog.
    dialog.layout()->activate();
    QLabel* label = nullptr;
    for (QLabel* l : dialog.findChildren<QLabel*>())
      if (l->text() == "Files to process") label = l;
    ASSERT_NE(label, nullptr);
    auto* files = dialog.findChild<QListWidget*>();
    EXPECT_LT(files->geometry().top() - label->geometry().bottom(), 3 * label->height());
    EXPECT_GT(files->height(), dialog.height() / 2);
    dialog.reject();
  });
  runDSIteratorForm(data, nullptr);
}

TEST(EvaluationForms, TheirFileChoosersStartInTheKnowledgeFolderAndProposeNoName) {
  qtApplication();
  ScriptedUIServices ui;
  CPairedTestDialog paired(0);
  whenShown([&](QDialog& dialog) {
    button(dialog, "...", 0)->click();
    button(dialog, "...", 1)->click();
    dialog.reject();
  });
  runPairedTestForm(paired, nullptr);
  CDSIterator batch;
  whenShown([&](QDialog& dialog) {
    button(dialog, "...")->click();
    button(dialog, "Close")->click();
  });
  runDSIteratorForm(batch, nullptr);
  // One ScriptedUIServices serves both forms, so the two requests of the paired test and the one
  // of the batch add up to 3.
  ASSERT_EQ(ui.fileRequests().size(), 3u);
  for (const FileDialogRequest& request : ui.fileRequests()) {
    EXPECT_EQ(request.fileName, "") << request.title;
    EXPECT_EQ(request.folder, "knowledge") << request.title;
  }
}

}  // namespace

TEST(PairedTestForm, AFailedComparisonShowsItsMessageOverAnEmptyList) {
  qtApplication();
  ScriptedUIServices ui;
  const TempFolder folder;
  const std::string good = folder.file("good.txt"), bad = folder.file("bad.txt");
  folder.write("good.txt", "IRIS, 0, 100, 50, 0.9, 0.01\nIRIS, 0, 100, 50, 0.8, 0.01\n");
  // Two fields where the good file has six, so this line cannot be read as a result.
  folder.write("bad.txt", "IRIS, 0\n");
  CPairedTestDialog data(0);
  data.firstFile = good;
  data.secondFile = good;
  whenShown([&](QDialog& dialog) {
    auto* list = dialog.findChild<QTableWidget*>();
    // A comparison that succeeds comes first, so that there is a row which the failed one has to
    // clear.
    button(dialog, "Compare")->click();
    ASSERT_EQ(list->rowCount(), 1);
    // Starts at -1 to tell a message that never appeared from one shown over 0 rows.
    int rowsUnderTheMessage = -1;
    // The callback runs while the message is up, so it catches a list that is cleared only after
    // the user has answered.
    ui.scriptMessage([&](const MessageRequest&) {
      rowsUnderTheMessage = list->rowCount();
      return MessageAnswer::Ok;
    });
    dialog.findChildren<QLineEdit*>()[1]->setText(QString::fromStdString(bad));
    button(dialog, "Compare")->click();
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(rowsUnderTheMessage, 0);
    EXPECT_EQ(list->rowCount(), 0);
    dialog.accept();
  });
  EXPECT_TRUE(runPairedTestForm(data, nullptr));
}
