/*
 * Runs whole batches over copied example datasets and checks the summary file, the list of files
 * left and the results window. A test queues the answers to the set-up dialogs first, because Go
 * asks for them as it starts. The run then goes on in the event loop, so the test pumps events
 * until IsRunning turns false before it reads what was written. Expected figures come from a
 * separate run of the evaluator, not from fixed numbers.
 */
#include "app/evaluation/CDSIterator.h"

#include <QCheckBox>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include "app/AppFixture.h"
#include "app/dialogs/DSIteratorForm.h"
#include "app/evaluation/CPairedTestDialog.h"
#include "app/evaluation/CSNMCTestResults.h"
#include "app/evaluation/CTestAlgo.h"
#include "evaluate/vekOneOutValidator.h"
#include "evaluate/vekSplitter.h"
#include "learn/KNNParaList.h"
#include "learn/vekKNNLD.h"
#include "learn/vekkNNAlgo.h"
#include "support/EventLoop.h"
#include "support/ModalDialog.h"
#include "support/QtApplication.h"
#include "support/Widgets.h"

namespace {

// Leave-one-out k-NN with the voting neighbours of every test kept as its extra value.
class KNNEvaluator : public vekAccuracyEvaluator {
 protected:
  void testOnce() override {
    // The base call comes first: the model and the test record read below are those of the test it
    // carries out.
    vekAccuracyEvaluator::testOnce();
    // The cast holds only while the evaluator is given k-NN learned data, as expectedValues does.
    const auto& model = static_cast<const vekKNNLD&>(getCurrentLD());
    // The cast to double keeps the fraction of a ratio such as 5 over 2, which is 2.5, where a
    // division of integers would give 2.
    getCurrentTestInfo()->ext.values[0] =
        static_cast<double>(model.getNeighbourNumerator()) / model.getNeighbourDenominator();
  }
  void finishExperiment() override {
    vekAccuracyEvaluator::finishExperiment();
    double deviation = 0;
    ExperimentInfo& pass = *getCurrentExperiment();
    // The mean of the tests' extra values becomes the extra value of the pass, which is the Avg.K
    // column. The deviation is filled in by the helper and not used.
    meanAndDeviation(pass.tests, [](const TestInfo& t) { return t.ext.values[0]; }, pass.ext.values[0], deviation);
  }
};

// The batch figures of k-NN under leave-one-out, computed on the evaluator itself.
std::string expectedValues(const vekDataSet& data) {
  KNNEvaluator evaluator;
  FactoryParams::KNNParaList list;
  evaluator.addExperiment(new vekkNNAlgo, list.createLearnedData().release(), "KNN", true);
  evaluator.setValidator(new vekOneOutValidator, new vekStratifiedSplitter, true);
  // run takes a dataset it may change, so it works on a clone and the caller's data stays as it
  // was.
  std::unique_ptr<vekDataSet> copy(data.clone());
  evaluator.run(*copy, 1);
  evaluator.selectExperiment(0);
  const ExperimentInfo& pass = evaluator.getCurrentTests().at(0);
  // The figures go through the same formatting function as the results dialog, so they can be
  // compared with the file byte for byte.
  const auto n = CSNMCTestResults::number;
  // The order is that of the header: test accuracy, train accuracy, test deviation, train
  // deviation, Avg.K. Accuracies are fractions turned into percentages, so 0.9 becomes 90, while
  // Avg.K is not scaled. Both train columns are 0 here.
  return "\t" + n(pass.accuracy * 100) + "\t0\t" + n(pass.accuracyDeviation * 100) + "\t0\t" + n(pass.ext.values[0]);
}

class BatchTest : public AppTest {
 protected:
  void SetUp() override {
    // The Qt application has to exist before the fixture starts anything that may open a widget.
    qtApplication();
    AppTest::SetUp();
    start();
  }
  void TearDown() override {
    // Dialogs that a test left open are deleted while the application they belong to still stands.
    CThreadOwnerDialog::DeleteAll();
    AppTest::TearDown();
  }
  // k-NN with leave-one-out, one pass, the extended file as chosen, and the parameter
  // dialog accepted.
  void scriptSetUp(bool acceptParameters = true, const std::string& extended = {}) {
    // The script runs later, when Go opens the set-up, so it keeps its own copy of the file name.
    ui.scriptDialogOf<CTestAlgo>([extended](CTestAlgo& setup) {
      setup.algorithm = 1;
      setup.validator = CTestAlgo::LeaveOneOut;
      setup.iterations = 1;
      setup.usePredefinedSplits = false;
      // Setting both names alike marks the file as one picked in the chooser, which the set-up
      // accepts without asking whether to replace it.
      setup.extendedFile = setup.chosenExtendedFile = extended;
      return true;
    });
    ui.scriptDialog([acceptParameters](CDialogData&) { return acceptParameters; });
  }
  // Looked up afresh on each call, as the window comes and goes with the run; null when there is
  // none.
  CSNMCTestResults* results() { return topLevelOf<CSNMCTestResults>(); }
};

TEST_F(BatchTest, TwoDataSetsAndAMissingOneGiveTheSummaryFileInItsLayout) {
  const std::string a = copyExample("a"), b = copyExample("b"), missing = path("missing.name");
  scriptSetUp();
  CDSIterator batch;
  batch.AddFiles({a, missing, b});
  batch.outputFile = path("batch.txt");
  // The line break in the comment has to start a second "#" line in the file, without a stray
  // carriage return.
  batch.comment = "kNN on two orchards\r\nsecond line";
  batch.Go();
  ASSERT_TRUE(batch.IsRunning());
  EXPECT_FALSE(batch.CanClose());
  batch.Go();  // refused while running
  ASSERT_TRUE(pumpUntil([&] { return !batch.IsRunning(); }));
  const std::string values = expectedValues(*open(a)->GetDataSet());
  // A dataset that cannot be opened gets its line in its own place, and the batch goes on to the
  // next one.
  EXPECT_EQ(readBytes(folder / "batch.txt"),
            "#kNN on two orchards\n#second line\n\n\n"
            "Data Set\tPath\tTest accuracy%\tTrain accuracy%\tTest deviation%\tTrain deviation%\tAvg.K\n"
            "a.name\t" + a + values + "\n"
            "missing.name\t" + missing + "\tCould not open the DS\n"
            "b.name\t" + b + values + "\n"
            "#That's all folks\n");
  EXPECT_EQ(batch.processed.rowCount(), 3);
  EXPECT_EQ(batch.processed.cell(0, 0), "a.name");
  // Files leave the list as they are processed, the missing one included.
  EXPECT_TRUE(batch.files.empty());
  EXPECT_TRUE(batch.CanClose());
  // The list was kept in the profile as it stood at "Go".
  EXPECT_EQ(profileValue("AlogEvaluation", "NumFiles"), "3");
  // A new iterator loads its list from the profile, so all three files are back although this
  // batch has used up its own.
  EXPECT_EQ(CDSIterator().files, (std::vector<std::string>{a, missing, b}));
}

TEST_F(BatchTest, CancellingTheSecondRunEndsTheFileWithTheNoteAndKeepsTheRestListed) {
  const std::string a = copyExample("a"), b = copyExample("b"), c = copyExample("c");
  scriptSetUp();
  CDSIterator batch;
  batch.AddFiles({a, b, c});
  batch.outputFile = path("batch.txt");
  batch.Go();
  CSNMCTestResults* dialog = results();
  ASSERT_NE(dialog, nullptr);
  // The run now stops at each report, which lets the cancel land at a known point and not at the
  // mercy of timing.
  dialog->pauseOnResultBox().setChecked(true);
  // Through the first dataset, up to the first report of the second.
  ASSERT_TRUE(pumpUntil([&] {
    // Two rows mean the second dataset has begun. A pause before that belongs to the first one and
    // is resumed.
    const bool paused = dialog->resumeButton().isEnabled();
    if (paused && batch.processed.rowCount() == 2) return true;
    if (paused) dialog->resumeButton().click();
    return false;
  }));
  dialog->closeButton().click();
  ASSERT_TRUE(pumpUntil([&] { return !batch.IsRunning(); }));
  const std::string text = readBytes(folder / "batch.txt");
  EXPECT_NE(text.find("\na.name\t" + a + "\t"), std::string::npos);
  const std::string last = "\nb.name\t" + b + "\tThe test had been cancelled by the user\n";
  ASSERT_GE(text.size(), last.size());
  // The note is the very end of the file: a cancelled batch does not get the closing "#That's all
  // folks" line.
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
  // The cancelled b is gone from the list as well; only c, which never started, is left.
  EXPECT_EQ(batch.files, std::vector<std::string>{c});
}

TEST_F(BatchTest, ACloseAfterARunsValuesAreWrittenLeavesAFileTheWilcoxonTestReads) {
  const std::string a = copyExample("a"), b = copyExample("b"), c = copyExample("c");
  struct Case {
    int closedRow;  // the Close lands while this row's values are written
    std::string end;
    std::vector<std::string> left;
  };
  // After row 1 there is still c to cancel, so the note is written, here as a "#" line because b
  // already has its values. After row 2 nothing is left to cancel, and the file ends as a complete
  // one.
  const Case cases[] = {{1, "#The test had been cancelled by the user\n", {c}}, {2, "#That's all folks\n", {}}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.closedRow);
    scriptSetUp();
    CDSIterator batch;
    batch.files = {a, b, c};  // not the list the profile keeps from the case before
    batch.outputFile = path("batch.txt");
    const auto connection = QObject::connect(&batch.processed, &QAbstractItemModel::dataChanged, [&](const QModelIndex& cell) {
      // A change in the last column means that the row has all its values. The click is made
      // inside the signal, so Close arrives before the batch can move on to the next dataset.
      if (cell.row() == test.closedRow && cell.column() == batch.processed.columnCount() - 1) results()->closeButton().click();
    });
    batch.Go();
    ASSERT_TRUE(pumpUntil([&] { return !batch.IsRunning(); }));
    QObject::disconnect(connection);
    const std::string text = readBytes(folder / "batch.txt");
    ASSERT_GE(text.size(), test.end.size());
    EXPECT_EQ(text.substr(text.size() - test.end.size()), test.end);
    EXPECT_EQ(batch.files, test.left);
    CPairedTestDialog wilcoxon(1);
    wilcoxon.firstFile = wilcoxon.secondFile = path("batch.txt");
    // The reader has to pass over the "#" lines, the cancel note among them, without a message.
    wilcoxon.Compare();  // every line has its fields
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
    ui.clearRecords();
    // Waits for this case's results window to go, or results() could find it during the next case.
    ASSERT_TRUE(pumpUntil([&] { return results() == nullptr; }));
  }
}

TEST_F(BatchTest, ASummaryThatIsAlsoTheExtendedFileIsRefusedBeforeAnythingIsTruncated) {
  const std::string summary = path("batch.txt");
  writeBytes(summary, "earlier\n");
  fs::create_symlink(summary, folder / "link.txt");
  // The second name is a link to the summary. The two paths differ as text, so comparing the
  // strings alone would let this case through.
  for (const std::string& extended : {summary, path("link.txt")}) {
    SCOPED_TRACE(extended);
    ui.clearRecords();
    scriptSetUp(true, extended);
    CDSIterator batch;
    batch.files = {copyExample("a")};
    batch.outputFile = summary;
    batch.Go();
    EXPECT_FALSE(batch.IsRunning());
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Coundn't open " + extended});
    // The old content survives, so the clash is found before the summary is opened for writing.
    EXPECT_EQ(readBytes(summary), "earlier\n");
    // Clears the copies, since the next pass copies the example under the same name again.
    fs::remove(path("a.name"));
    fs::remove(path("a.data"));
  }
}

TEST_F(BatchTest, AFailedWriteOfEitherFileIsSaidOnceAndTheBatchGoesOn) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full, the device whose writes fail with a full disk";
  struct Case {
    std::string summary, extended, failure;
  };
  const Case cases[] = {{"/dev/full", "", "batch summary file"}, {path("batch.txt"), "/dev/full", "extended result file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    scriptSetUp(true, c.extended);
    CDSIterator batch;
    // The failure text in the names keeps the datasets of the two cases apart in the one folder.
    batch.files = {copyExample("a" + c.failure), copyExample("b" + c.failure)};
    batch.outputFile = c.summary;
    batch.Go();
    ASSERT_TRUE(pumpUntil([&] { return !batch.IsRunning(); }));
    // Two datasets are written to the full device, yet the text holds a single sentence pair: the
    // first failure stops further writes to that file.
    EXPECT_EQ(batch.writeFailures,
              "Couldn't write the " + c.failure + " /dev/full: No space left on device. Nothing more is written to it.");
    EXPECT_EQ(batch.processed.rowCount(), 2);
    // The second dataset still got a value in the table, so the failed write did not end the
    // batch.
    EXPECT_FALSE(batch.processed.cell(1, 1).isEmpty());
  }
  // The failure is kept in writeFailures and not shown in a message box, which would hold up the
  // batch until somebody answered.
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(BatchTest, ADamagedFileCountReadsOnlyTheEntriesTheProfileHolds) {
  // This is the largest 32-bit signed integer. A loop that ran up to the count would make about
  // two billion lookups, and one past it would overflow.
  setProfileValue("AlogEvaluation", "NumFiles", "2147483647");
  setProfileValue("AlogEvaluation", "File0", "/d/a.name");
  setProfileValue("AlogEvaluation", "File1", "");  // an empty entry is skipped
  // The empty File1 does not end the reading: this entry behind it still counts.
  setProfileValue("AlogEvaluation", "File2", "/d/b.name");
  EXPECT_EQ(CDSIterator().files, (std::vector<std::string>{"/d/a.name", "/d/b.name"}));
}

// A click through the window system, as a user makes it: a window that a modal dialog
// blocks does not get it. It lands near the left end, on a check box's indicator.
void userClick(QAbstractButton& button) {
  QWidget& window = *button.window();
  const QPoint at = button.mapTo(&window, QPoint(6, button.height() / 2));
  // The click goes to the native window, not to the widget. Sent to the widget it would arrive
  // even behind a modal dialog, and the test would prove nothing. The window must have been shown,
  // as it has no handle before.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
}

TEST_F(BatchTest, TheResultsWindowOfABatchTakesClicksWhileTheBatchDialogIsModal) {
  const std::string a = copyExample("a"), b = copyExample("b"), c = copyExample("c");
  scriptSetUp();
  CDSIterator batch;
  batch.AddFiles({a, b, c});
  batch.outputFile = path("batch.txt");
  bool pausedByClick = false, aboveTheBatch = false;
  whenShown([&](QDialog& dialog) {
    userClick(*buttonOf(dialog, "Go"));
    // A timer plays the user, because the batch and the modal dialog both live in the event loop
    // and a blocking wait would stop them. As a child of the dialog it ends with it.
    auto* user = new QTimer(&dialog);
    int stage = 0;
    // user and stage are captured by value, since these locals are gone when the outer function
    // returns. mutable lets the lambda's own copy of stage carry on from one tick to the next.
    QObject::connect(user, &QTimer::timeout, &dialog, [&, user, stage]() mutable {
      CSNMCTestResults* shown = results();
      if (stage == 0 && shown && shown->isVisible()) {
        // The batch dialog as transient parent is what makes the window system keep the results
        // window above it.
        aboveTheBatch = shown->windowHandle() && shown->windowHandle()->transientParent() == dialog.windowHandle();
        userClick(shown->pauseOnResultBox());
        stage = 1;
      } else if (stage == 1 && shown && shown->resumeButton().isEnabled()) {
        // While only the first dataset has a row, each pause is resumed and the stage stays at 1.
        if (batch.processed.rowCount() < 2) return userClick(shown->resumeButton());
        // The second dataset: Pause by hand, then Close cancels its run.
        userClick(shown->pauseOnResultBox());
        userClick(shown->resumeButton());
        userClick(shown->pauseButton());
        // Pausing on results has just been switched off and the run resumed, so an enabled Resume
        // button here comes from the click on Pause.
        pausedByClick = shown->resumeButton().isEnabled();
        userClick(shown->closeButton());
        stage = 2;
      } else if (stage == 2 && !batch.IsRunning()) {
        userClick(*buttonOf(dialog, "Close"));
        user->stop();
      }
    });
    user->start(1);
    // Should the clicks not get through, the test ends all the same.
    QTimer::singleShot(20000, &dialog, [&] {
      // Calls the cancel directly, as this path is for the case in which clicks do not reach the
      // window. The batch must have stopped before the dialog is closed.
      if (CSNMCTestResults* shown = results()) shown->OnCancel();
      pumpUntil([&] { return !batch.IsRunning(); });
      dialog.done(QDialog::Rejected);
    });
  });
  EXPECT_FALSE(runDSIteratorForm(batch, nullptr));
  EXPECT_TRUE(aboveTheBatch);
  EXPECT_TRUE(pausedByClick);
  const std::string text = readBytes(folder / "batch.txt");
  EXPECT_NE(text.find("\na.name\t" + a + "\t"), std::string::npos);
  const std::string last = "\nb.name\t" + b + "\tThe test had been cancelled by the user\n";
  ASSERT_GE(text.size(), last.size());
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
  EXPECT_EQ(batch.files, std::vector<std::string>{c});
}

TEST_F(BatchTest, NothingStartsWithoutFilesOrOutputAndACancelLeavesTheOldFileWhole) {
  CDSIterator batch;
  batch.outputFile = path("batch.txt");
  batch.Go();
  batch.AddFiles({copyExample("a"), copyExample("b")});
  batch.outputFile.clear();
  batch.Go();
  // Neither Go, the one without files and the one without an output name, came as far as the
  // set-up dialog.
  EXPECT_TRUE(ui.dialogsShown().empty());
  writeBytes(folder / "batch.txt", "earlier\n");
  batch.outputFile = path("batch.txt");
  // The set-up is accepted but the parameter dialog is cancelled, which is the last point before
  // the run. The summary may be truncated only after that.
  scriptSetUp(false);
  batch.Go();
  EXPECT_FALSE(batch.IsRunning());
  EXPECT_EQ(readBytes(folder / "batch.txt"), "earlier\n");
  // Up on the first and Down on the last do nothing.
  const auto order = batch.files;
  batch.Up(0);
  batch.Down(1);
  EXPECT_EQ(batch.files, order);
  batch.Down(0);
  EXPECT_EQ(batch.files, (std::vector<std::string>{order[1], order[0]}));
}

}  // namespace

namespace {

TEST_F(BatchTest, ThePairedTestsReadTheFilesTheBatchAndTheResultsDialogsWrote) {
  std::vector<std::string> data;
  for (const char* base : {"a", "b", "c", "d"}) data.push_back(copyExample(base));
  // k-NN and then Naive Bayes over the same four datasets.
  for (const auto& [algorithm, output] : {std::pair{1, "knn.txt"}, std::pair{8, "bayes.txt"}}) {
    // The init capture is needed because a lambda in C++17 cannot capture a structured binding by
    // its name.
    ui.scriptDialogOf<CTestAlgo>([algorithm = algorithm](CTestAlgo& setup) {
      setup.algorithm = algorithm;
      setup.validator = CTestAlgo::LeaveOneOut;
      setup.iterations = 1;
      setup.usePredefinedSplits = false;
      return true;
    });
    ui.scriptDialog([](CDialogData&) { return true; });
    CDSIterator batch;
    // Both batches take the same datasets, so every line of one file has its partner in the other.
    batch.AddFiles(data);
    batch.outputFile = path(output);
    batch.Go();
    ASSERT_TRUE(pumpUntil([&] { return !batch.IsRunning(); }));
  }
  CPairedTestDialog wilcoxon(1);
  wilcoxon.firstFile = path("knn.txt");
  wilcoxon.secondFile = path("bayes.txt");
  wilcoxon.Compare();
  EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
  ASSERT_EQ(wilcoxon.rows.size(), 2u);
  for (const auto& row : wilcoxon.rows) {
    // Four datasets give N = 4, just under the lower bound of 5, so the row carries the range
    // message in place of a significance.
    EXPECT_EQ(row[1], "4");
    EXPECT_EQ(row[3], "N is not in the rangle [5,50]");
  }
  // A file with itself: no difference, no row.
  wilcoxon.secondFile = wilcoxon.firstFile;
  wilcoxon.Compare();
  EXPECT_TRUE(wilcoxon.rows.empty());

  // The extended file of a 3-fold run compared with itself: t = 0.
  CDSDocument* document = open(data[0]);
  ui.scriptDialogOf<CTestAlgo>([this](CTestAlgo& setup) {
    setup.algorithm = 1;
    setup.folds = 3;
    setup.validator = CTestAlgo::CrossValidation;
    setup.iterations = 1;
    setup.usePredefinedSplits = false;
    setup.extendedFile = path("extended.txt");
    return true;
  });
  ui.scriptDialog([](CDialogData&) { return true; });
  document->OnEvaluationMethod();
  // The window has to exist first and then lose its worker; a check for the worker alone would
  // meet a null pointer before the run has opened it.
  ASSERT_TRUE(pumpUntil([&] { return results() && !results()->HasWorker(); }));
  CPairedTestDialog paired(0);
  paired.firstFile = paired.secondFile = path("extended.txt");
  paired.Compare();
  ASSERT_EQ(paired.rows.size(), 1u);
  EXPECT_EQ(paired.rows[0][0], "A");
  // Three folds in one pass give three pairs, and so 3 - 1 = 2 degrees of freedom.
  EXPECT_EQ(paired.rows[0][1], "2");
  EXPECT_EQ(paired.rows[0][3], "tc = 0");
}

}  // namespace
