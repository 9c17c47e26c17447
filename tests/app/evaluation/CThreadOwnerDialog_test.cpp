/*
 * Runs a worker-thread dialog to its end, through pauses, closing, failures and deletion, using a
 * small subclass whose job is a loop of reports. The worker raises sent before it posts a report,
 * and the user-interface thread raises handled when that report reaches it, so the two counters
 * tell how far each side has come. Reports are handled only while a test pumps the event loop; the
 * tests therefore wait with pumpUntil before they look at results, or leave the loop idle on
 * purpose to keep the worker blocked.
 */
#include "app/evaluation/CThreadOwnerDialog.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <stdexcept>

#include "docview/ScriptedUIServices.h"
#include "support/EventLoop.h"
#include "support/QtApplication.h"

namespace {

// A job of a number of reports, each one recorded on the user-interface thread.
class CountingDialog final : public CThreadOwnerDialog {
 public:
  explicit CountingDialog(int reports, std::function<void()> failure = {})
      : CThreadOwnerDialog(nullptr), reports_(reports), failure_(std::move(failure)) {}
  // The worker runs this class's RunWorker and uses its members, so it has to be joined here. By
  // the time the base destructor runs, the derived members are already gone.
  ~CountingDialog() override { StopAndJoin(); }
  void Start(vekDataSet*) override { StartThread(reports_); }
  void GetResultNames(std::vector<std::string>&) override {}
  void GetResultValues(std::map<std::string, std::string>&) override {}

  // Raised by the worker and read by the user-interface thread during a run, hence atomic.
  std::atomic<int> sent = 0;
  int handled = 0;
  int finished = 0;

 protected:
  int RunWorker() override {
    for (int i = 0; i < reports_ && !StopRequested(); ++i) {
      // Counted before the post, so a worker blocked inside PostProgress has already shown that it
      // started.
      ++sent;
      PostProgress(1, "step");
    }
    // A failure is thrown on the worker thread, after the loop of reports.
    if (failure_) failure_();
    return 0;
  }
  int OnProgress(int, const std::string& text) override {
    EXPECT_EQ(text, "step");
    ++handled;
    return 0;
  }
  void OnFinished() override { ++finished; }

 private:
  int reports_;
  std::function<void()> failure_;
};

class ThreadOwnerDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { qtApplication(); }
  ScriptedUIServices ui;
};

TEST_F(ThreadOwnerDialogTest, ARunReportsEveryStepAndTheDialogStaysOpenWithItsResults) {
  QPointer<CountingDialog> dialog = new CountingDialog(5);
  dialog->Start(nullptr);
  EXPECT_TRUE(dialog->HasWorker());
  ASSERT_TRUE(pumpUntil([&] { return dialog->finished == 1; }));
  EXPECT_EQ(dialog->handled, 5);
  // Five reports that each advance the bar by 1.
  EXPECT_EQ(dialog->progressBar().value(), 5);
  EXPECT_FALSE(dialog->HasWorker());
  EXPECT_FALSE(dialog->pauseButton().isEnabled());
  EXPECT_TRUE(ui.messages().empty());
  // Close after the run deletes it through the event loop.
  dialog->closeButton().click();
  ASSERT_TRUE(pumpUntil([&] { return dialog.isNull(); }));
}

TEST_F(ThreadOwnerDialogTest, PauseOnEachResultHoldsTheWorkerAfterEveryReportUntilResumed) {
  QPointer<CountingDialog> dialog = new CountingDialog(3);
  dialog->pauseOnResultBox().setChecked(true);
  dialog->Start(nullptr);
  for (int report = 1; report <= 3; ++report) {
    ASSERT_TRUE(pumpUntil([&] { return dialog->handled == report; }));
    // The condition never holds, so this pumps for the full 30 ms. A worker that was not held
    // would use that time to send its next report and raise sent past the expected number.
    pumpUntil([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_EQ(dialog->sent, report);  // held right after the report
    EXPECT_TRUE(dialog->resumeButton().isEnabled());
    EXPECT_FALSE(dialog->pauseButton().isEnabled());
    dialog->resumeButton().click();
  }
  ASSERT_TRUE(pumpUntil([&] { return dialog->finished == 1; }));
  delete dialog;
}

TEST_F(ThreadOwnerDialogTest, CloseWhilePausedOrRunningHidesAtOnceAndDeletesAfterTheWorkerEnded) {
  for (const bool paused : {false, true}) {
    // Enough reports that the run cannot be over before Close is clicked.
    QPointer<CountingDialog> dialog = new CountingDialog(1000000);
    dialog->show();
    dialog->pauseOnResultBox().setChecked(paused);
    dialog->Start(nullptr);
    ASSERT_TRUE(pumpUntil([&] { return dialog->handled >= 1; }));
    dialog->closeButton().click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->closeButton().isEnabled());
    // QPointer becomes null when the dialog is destroyed, which makes the delayed deletion visible
    // here.
    ASSERT_TRUE(pumpUntil([&] { return dialog.isNull(); })) << paused;
  }
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ThreadOwnerDialogTest, AFailureIsShownOnceCaptionedThreadExitMessage) {
  // One exception carries a text of its own; the other is a plain int, which has no message and so
  // must give the general text.
  const std::function<void()> failures[] = {[] { throw std::invalid_argument("Error - not enough folds"); },
                                            [] { throw 42; }};
  const char* texts[] = {"Error - not enough folds", "Unknown error"};
  for (int i = 0; i < 2; ++i) {
    ui.clearRecords();
    QPointer<CountingDialog> dialog = new CountingDialog(2, failures[i]);
    dialog->Start(nullptr);
    ASSERT_TRUE(pumpUntil([&] { return dialog->finished == 1; }));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, texts[i]);
    EXPECT_EQ(ui.messages()[0].caption, "Thread exit message");
    EXPECT_FALSE(dialog.isNull());  // stays open
    delete dialog;
  }
}

TEST_F(ThreadOwnerDialogTest, DeletingOrQuittingMidRunEndsTheWorkerWithoutWaitingForTheUserInterface) {
  // The worker is blocked in a report the user-interface thread never handles.
  auto* blocked = new CountingDialog(1000000);
  // No events are pumped from here to the delete, so the destructor's join can return only if
  // stopping also releases the worker from its unanswered report.
  blocked->Start(nullptr);
  while (blocked->sent == 0) std::this_thread::yield();
  delete blocked;
  auto* paused = new CountingDialog(1000000);
  paused->pauseOnResultBox().setChecked(true);
  paused->Start(nullptr);
  ASSERT_TRUE(pumpUntil([&] { return paused->handled >= 1; }));
  // It was never started, so DeleteAll must also cope with a dialog that has no thread to join.
  new CountingDialog(3);  // one without a worker
  CThreadOwnerDialog::DeleteAll();
  // Lets events still queued after the deletions run, so that one aimed at a deleted dialog would
  // show up here.
  pumpUntil([] { return false; }, std::chrono::milliseconds(20));
}

}  // namespace
