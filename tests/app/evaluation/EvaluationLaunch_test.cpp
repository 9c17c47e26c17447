/*
 * Sends the evaluation command to a data-set document, answers its dialogs from scripts and checks
 * the results window, the extended result file and the messages. A test queues its dialog answers
 * before the command, because the command shows the dialogs while it is being handled. The command
 * returns while a worker still computes, so the tests pump the event loop until the window has no
 * worker, or until it has reached the state they need. The file that one run writes is also read
 * back by the paired tester and competed for by a second run.
 */
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QPointer>
#include <chrono>

#include "app/AppFixture.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CParamListDlg.h"
#include "app/dialogs/CRiseParams.h"
#include "app/evaluation/CSNMCTestResults.h"
#include "app/evaluation/CTestAlgo.h"
#include "evaluate/ptTester.h"
#include "support/EventLoop.h"
#include "support/QtApplication.h"
#include "support/Widgets.h"

namespace {

class EvaluationLaunchTest : public AppTest {
 protected:
  // The Qt application must exist before the base set-up and start(), which lead to widgets. The
  // document is a copy of the orchard example, so that a test may rename or replace its data set.
  void SetUp() override {
    qtApplication();
    AppTest::SetUp();
    start();
    document = open(copyExample("orchard"));
    ASSERT_NE(document, nullptr);
  }
  // Several tests return with their results window still open, so the windows are dealt with
  // before the application fixture is torn down.
  void TearDown() override {
    CThreadOwnerDialog::DeleteAll();
    AppTest::TearDown();
  }
  // Answers the set-up with the algorithm and 3-fold cross-validation, and accepts the
  // parameter dialog that follows.
  void scriptSetUp(int algorithm, int iterations = 1, const std::string& extended = {}, bool accept = true) {
    // The lambda captures by value because it runs later, when the command opens the dialog and
    // the arguments of scriptSetUp are gone.
    ui.scriptDialogOf<CTestAlgo>([=](CTestAlgo& setup) {
      setup.algorithm = algorithm;
      setup.validator = CTestAlgo::CrossValidation;
      setup.folds = 3;
      setup.iterations = iterations;
      setup.usePredefinedSplits = false;
      setup.extendedFile = extended;
      return true;
    });
    // The second dialog's type depends on the algorithm, so this script takes the common
    // CDialogData; accept = false plays a user who cancels there.
    ui.scriptDialog([accept](CDialogData&) { return accept; });
  }
  CSNMCTestResults* results() { return topLevelOf<CSNMCTestResults>(); }
  // Returns null if the command opened no window. A worker that does not end in time is a
  // non-fatal failure, and the window is still returned. The wait uses the raw pointer, so nothing
  // may delete the window meanwhile.
  CSNMCTestResults* runToEnd() {
    document->OnCmdMsg(cmd::DataSetEvaluationMethod, nullptr);
    CSNMCTestResults* dialog = results();
    if (dialog) {
      EXPECT_TRUE(pumpUntil([&] { return !dialog->HasWorker(); }));
    }
    return dialog;
  }
  std::vector<std::string> rowLabels(CSNMCTestResults& dialog) {
    std::vector<std::string> labels;
    for (int r = 0; r < dialog.testList().rowCount(); ++r) labels.push_back(dialog.testList().cell(r, 0).toStdString());
    return labels;
  }

  CDSDocument* document = nullptr;
};

TEST_F(EvaluationLaunchTest, EveryAlgorithmRunsFromTheDocumentAndFillsItsLists) {
  // One pass of 3-fold cross-validation fills six rows: the folds 0 to 2, their average, their
  // deviation and a separator.
  const std::vector<std::string> rows{"0", "1", "2", "Avg", "Dev", "---"};
  // Indexed by algorithm number; only algorithm 2 asks for its parameters in the RISE dialog.
  const unsigned parameterDialogs[] = {res::ParamListDialog, res::ParamListDialog, res::RiseParamsDialog,
                                       res::ParamListDialog, res::ParamListDialog, res::ParamListDialog,
                                       res::ParamListDialog, res::ParamListDialog, res::ParamListDialog};
  for (int algorithm = 0; algorithm < 9; ++algorithm) {
    // The records accumulate, and the expectations below compare the whole list of dialogs, so
    // each round starts with none.
    ui.clearRecords();
    scriptSetUp(algorithm);
    CSNMCTestResults* dialog = runToEnd();
    ASSERT_NE(dialog, nullptr) << algorithm;
    EXPECT_EQ(ui.dialogsShown(), (std::vector<unsigned>{res::TestAlgoDialog, parameterDialogs[algorithm]}));
    EXPECT_EQ(rowLabels(*dialog), rows) << algorithm;
    // The streamed text is evaluated only when the expectation fails, so messages()[0] is not
    // touched while the list is empty.
    EXPECT_TRUE(ui.messages().empty()) << algorithm << " " << ui.messages()[0].text;
    EXPECT_EQ(dialog->summaryList().cell(0, 0), "Avg");
    // The evaluator does not measure training accuracy.
    EXPECT_EQ(dialog->testList().cell(0, 2), "0");
    // Without this, results() could find this window again in the next round.
    delete dialog;
  }
  // "SNMC-2" tests "D" and then "C": two experiments' columns.
  scriptSetUp(3);
  CSNMCTestResults* dialog = runToEnd();
  // Column 0 holds the row label. The columns of "D" start at 1 and those of "C" at 7, each with
  // its test accuracy first.
  EXPECT_EQ(dialog->testList().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "D Test%");
  EXPECT_EQ(dialog->testList().headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), "Hiden");
  EXPECT_EQ(dialog->testList().headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(), "C Test%");
}

TEST_F(EvaluationLaunchTest, TwoPassesSummariseOverThePassesAndTheExtendedFileGetsOneLinePerTest) {
  scriptSetUp(1, 2, path("extended.txt"));
  CSNMCTestResults* dialog = runToEnd();
  ASSERT_NE(dialog, nullptr);
  // Two passes of six rows each: three folds, average, deviation and separator.
  EXPECT_EQ(dialog->testList().rowCount(), 12);
  // 1-NN: one neighbour voted for every example ("Avg. K").
  EXPECT_EQ(dialog->testList().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Avg. K");
  EXPECT_EQ(dialog->testList().cell(0, 3), "1");
  EXPECT_EQ(dialog->summaryList().cell(0, 3), "1");
  std::vector<std::string> values;
  dialog->GetResultNames(values);
  EXPECT_EQ(values, (std::vector<std::string>{"Test accuracy%", "Train accuracy%", "Test deviation%",
                                              "Train deviation%", "Avg.K"}));
  std::istringstream lines(readBytes(folder / "extended.txt"));
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.rfind(count < 3 ? "ORCHARD, 0, " : "ORCHARD, 1, ", 0), 0u) << line;
    ++count;
  }
  EXPECT_EQ(count, 6);
}

TEST_F(EvaluationLaunchTest, ANameWithACommaOrHashStillPairsItsTestsInTheExtendedFile) {
  // A comma also separates the fields of a line, so the name comes back from the file as "ORCH_ARD
  // _2", with both the comma and the hash replaced.
  document->GetDataSet()->setName("ORCH,ARD #2");
  scriptSetUp(1, 1, path("extended.txt"));
  ASSERT_NE(runToEnd(), nullptr);
  struct Rows : ptINotify {
    void notify(int, const std::string& name, int n, double t) override {
      rows.push_back(name + " " + std::to_string(n) + " " + std::to_string(t));
    }
    std::vector<std::string> rows;
  } sink;
  const std::string file = path("extended.txt");
  // The file is compared with itself: its three tests pair up with no difference, which gives n =
  // 2 and t = 0.
  ptTester(file, file).runPairedTest(sink);
  EXPECT_EQ(sink.rows, std::vector<std::string>{"ORCH_ARD _2 2 0.000000"});
}

TEST_F(EvaluationLaunchTest, TheResultListsShowEveryTitleAndResultWhole) {
  scriptSetUp(0, 2);  // SNMC: "SNMC Train%" and "Obsoletes" are wider than their columns' widths
  CSNMCTestResults* dialog = runToEnd();
  ASSERT_NE(dialog, nullptr);
  const QList<QTableView*> lists = dialog->findChildren<QTableView*>();
  ASSERT_EQ(lists.size(), 2);
  for (QTableView* list : lists) {
    const QAbstractItemModel& model = *list->model();
    const QFontMetrics metrics(list->font());
    for (int c = 0; c < model.columnCount(); ++c) {
      const QString title = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      // The header must fit as well as the cells; the section's size hint includes the margins
      // that the style puts around a title.
      EXPECT_GE(list->columnWidth(c), list->horizontalHeader()->sectionSizeHint(c)) << title.toStdString();
      for (int r = 0; r < model.rowCount(); ++r) {
        const QString text = model.data(model.index(r, c)).toString();
        // Strictly greater, as a cell whose text fills the column exactly has no room left for a
        // margin.
        EXPECT_GT(list->columnWidth(c), metrics.horizontalAdvance(text)) << text.toStdString();
      }
    }
  }
}

TEST_F(EvaluationLaunchTest, TheFoldColumnWidensToTheLabelsOfALongRun) {
  // Built directly, without a document or a run, so that a thousand labels can be appended at
  // once. They grow from one digit to four, and the column has to follow.
  CSNMCTestResults dialog(nullptr, {}, {});
  dialog.show();
  for (int fold = 0; fold <= 1000; ++fold) dialog.testList().appendRow(QString::number(fold));
  QTableView* tests = dialog.findChildren<QTableView*>().at(0);
  EXPECT_GT(tests->columnWidth(0), QFontMetrics(tests->font()).horizontalAdvance("1000"));
}

TEST_F(EvaluationLaunchTest, ACancelledParameterDialogStartsNothingAndLeavesTheExtendedFileWhole) {
  writeBytes(folder / "extended.txt", "earlier results\n");
  scriptSetUp(1, 1, path("extended.txt"), false);
  // runToEnd is not used because no window is expected. The file's old contents must survive, so
  // it may not be truncated before the second dialog is accepted.
  document->OnCmdMsg(cmd::DataSetEvaluationMethod, nullptr);
  EXPECT_EQ(results(), nullptr);
  EXPECT_EQ(readBytes(folder / "extended.txt"), "earlier results\n");
}

TEST_F(EvaluationLaunchTest, AnExtendedFileThatARunningEvaluationWritesIsRefusedUnderAnyOfItsNames) {
  const std::string file = path("extended.txt");
  // The link is made before its target exists; it resolves once the first run has created the
  // file.
  fs::create_symlink(file, folder / "link.txt");
  scriptSetUp(1, 1, file);
  document->OnCmdMsg(cmd::DataSetEvaluationMethod, nullptr);
  CSNMCTestResults* running = results();
  ASSERT_NE(running, nullptr);
  running->pauseOnResultBox().setChecked(true);
  // Held after its first test.
  ASSERT_TRUE(pumpUntil([&] {
    // While the button is disabled the worker is not held yet. If it is held but the file is still
    // empty, it is let go to its next stop, until a line has been written.
    if (!running->resumeButton().isEnabled()) return false;
    if (!readBytes(file).empty()) return true;
    running->resumeButton().click();
    return false;
  }));
  const std::string written = readBytes(file);
  // The same file under its plain path, a path with a "." component and a symbolic link.
  for (const std::string& name : {file, (folder / "." / "extended.txt").string(), path("link.txt")}) {
    SCOPED_TRACE(name);
    ui.clearRecords();
    scriptSetUp(1, 1, name);
    ui.answerMessage(MessageAnswer::Yes);  // replace the existing file: the running evaluation still refuses it
    document->OnCmdMsg(cmd::DataSetEvaluationMethod, nullptr);
    // The refusal is the last message, after the question whether to replace the file.
    EXPECT_EQ(ui.messageTexts().back(), "Coundn't open " + name);
    EXPECT_EQ(readBytes(file), written);
  }
  EXPECT_EQ(results(), running);  // no second window
  // Unchecked before resuming, otherwise the worker would stop again at its next result.
  running->pauseOnResultBox().setChecked(false);
  running->resumeButton().click();
  ASSERT_TRUE(pumpUntil([&] { return !running->HasWorker(); }));
  std::istringstream lines(readBytes(file));
  std::string line;
  int count = 0;
  for (; std::getline(lines, line); ++count) EXPECT_EQ(line.rfind("ORCHARD, 0, ", 0), 0u) << line;
  // Three folds, three lines: the refused attempts neither truncated the file nor added to it.
  EXPECT_EQ(count, 3);
  // The finished run no longer holds the file.
  delete running;
  ui.clearRecords();
  scriptSetUp(1, 1, file);
  ui.answerMessage(MessageAnswer::Yes);
  ASSERT_NE(runToEnd(), nullptr);
  EXPECT_EQ(ui.messageTexts().size(), 1u);  // only the question
}

TEST_F(EvaluationLaunchTest, AFullDiskIsSaidOnceInTheWindowAndTheFiguresStay) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full, the device whose writes fail with a full disk";
  scriptSetUp(1, 2, "/dev/full");
  CSNMCTestResults* dialog = runToEnd();
  ASSERT_NE(dialog, nullptr);
  // The failure is reported through the window's WriteFailure() and not in a message box. The run
  // goes on, so all twelve rows of the two passes are there.
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(dialog->WriteFailure(),
            "Couldn't write the extended result file /dev/full: No space left on device. Nothing more is written to it.");
  EXPECT_EQ(dialog->testList().rowCount(), 12);
  EXPECT_FALSE(dialog->summaryList().cell(0, 1).isEmpty());
}

TEST_F(EvaluationLaunchTest, TooFewExamplesForTheFoldsEndsTheRunWithAThreadExitMessage) {
  // scriptSetUp always asks for 3 folds, so the set-up is scripted here with 10, more than the
  // orchard sample can fill. The window still opens, and the error arrives when the worker ends.
  ui.scriptDialogOf<CTestAlgo>([](CTestAlgo& setup) {
    setup.algorithm = 1;
    setup.folds = 10;
    setup.usePredefinedSplits = false;
    setup.iterations = 1;
    return true;
  });
  ui.scriptDialog([](CDialogData&) { return true; });
  CSNMCTestResults* dialog = runToEnd();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Thread exit message");
  EXPECT_EQ(ui.messages()[0].text, "Error - not enough examples for this number of folds");
}

TEST_F(EvaluationLaunchTest, ADataSetWithoutClassIsRefused) {
  auto copy = std::unique_ptr<vekDataSet>(document->GetDataSet()->clone());
  copy->setNoClass();
  document->SetDataSet(std::move(copy));
  // No dialog is scripted, because the refusal has to come before the set-up dialog.
  document->OnCmdMsg(cmd::DataSetEvaluationMethod, nullptr);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "There is no selected label!");
  EXPECT_EQ(ui.messages()[0].caption, "Results");
}

}  // namespace

namespace {

// A dataset of a real size: 2,000 examples of 16 continuous features and 3 classes.
std::unique_ptr<vekDataSet> realSized() {
  auto data = std::make_unique<vekDataSet>();
  for (int f = 0; f < 16; ++f) data->addFeature("f" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
  data->addFeature("class", vekFeatureAttr::Nominal, 1.0,
                   std::make_unique<vekCodeList>(std::initializer_list<std::string>{"a", "b", "c"}));
  // The class is the last of the 17 columns, after features 0 to 15.
  data->setClassIndex(16);
  for (int i = 0; i < 2000; ++i) {
    vekSample sample(17);
    // Repeatable pseudo-random values from 0 to 9.99, shifted by the class number. For i = 1, f =
    // 0: 7919 % 1000 = 919, which gives 9.19 + 1 = 10.19.
    for (int f = 0; f < 16; ++f) sample[f] = (i * 7919 + f * 104729) % 1000 / 100.0 + i % 3;
    sample[16] = i % 3;
    data->addItem(sample, 1.0);
  }
  return data;
}

using Clock = std::chrono::steady_clock;

TEST_F(EvaluationLaunchTest, ClosingOrQuittingInTheMiddleOfALongRunEndsTheWorkerWithinASecond) {
  document->SetDataSet(realSized());
  // Quitting comes second because it ends the application that the other round needs.
  for (const bool quit : {false, true}) {
    scriptSetUp(1, 100);  // 100 passes of 3-fold 1-NN: minutes of work
    document->OnCmdMsg(cmd::DataSetEvaluationMethod, nullptr);
    // A QPointer becomes null when the window is deleted, which is how both ways of ending are
    // checked.
    QPointer<CSNMCTestResults> dialog = results();
    ASSERT_FALSE(dialog.isNull());
    // Two rows show that the worker is in the middle of its passes before the clock starts.
    ASSERT_TRUE(pumpUntil([&] { return dialog->testList().rowCount() >= 2; }));
    const auto begin = Clock::now();
    if (quit) {
      exit();
    } else {
      dialog->closeButton().click();
      // The wait allows more than the one second demanded below, so a slow close is reported with
      // its measured time.
      ASSERT_TRUE(pumpUntil([&] { return dialog.isNull(); }, std::chrono::seconds(5)));
    }
    EXPECT_LT(Clock::now() - begin, std::chrono::seconds(1)) << quit;
    EXPECT_TRUE(dialog.isNull());
  }
}

}  // namespace
