/*
 * Runs one job at a time on a worker thread and carries its reports to the user-interface thread.
 * ThreadProc prepares, runs the job, has the results read, cleans up and posts the finished
 * report, which joins the thread. Reports go through SendToUI, which blocks the worker until the
 * handler has returned or the run is abandoned. Pausing and abandoning are flags under mutex_ that
 * the worker waits on through wake_; the stop request is only a flag that the job has to look at
 * itself.
 */
#include "app/evaluation/CThreadOwnerDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/ThreadPriority.h"
#include "docview/UIServices.h"
#include "runtime/CrtRandom.h"
#include "runtime/TickClock.h"

namespace {

// The live dialogs, touched by the user-interface thread only.
std::vector<CThreadOwnerDialog*>& liveDialogs() {
  static std::vector<CThreadOwnerDialog*> dialogs;
  return dialogs;
}

}  // namespace

CThreadOwnerDialog::CThreadOwnerDialog(QWidget* parent)
    : QDialog(parent),
      body_(new QVBoxLayout),
      close_(new QPushButton("Close", this)),
      pause_(new QPushButton("&Pause", this)),
      resume_(new QPushButton("&Resume", this)),
      pauseOnResult_(new QCheckBox("Pause on each result", this)),
      progress_(new QProgressBar(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body_);
  layout->addWidget(progress_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(pauseOnResult_);
  buttons->addStretch();
  buttons->addWidget(pause_);
  buttons->addWidget(resume_);
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  SetPauseButtons(false, false);
  connect(close_, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(pause_, &QPushButton::clicked, this, [this] {
    if (hasWorker_) Pause();
  });
  connect(resume_, &QPushButton::clicked, this, [this] {
    if (hasWorker_) Resume();
  });
  liveDialogs().push_back(this);
}

CThreadOwnerDialog::~CThreadOwnerDialog() {
  // The most derived dialog has stopped the worker already; this is the last guard.
  StopAndJoin();
  auto& dialogs = liveDialogs();
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
}

void CThreadOwnerDialog::StartThread(int steps) {
  StopAndJoin();
  stopRequested_ = false;
  cancelled_ = false;
  runError_.reset();
  {
    std::lock_guard lock(mutex_);
    pauseRequested_ = false;
    abandoned_ = false;
    // A report of an earlier, abandoned run may still be queued. As abandoned_ is false again,
    // only the new run number tells it apart and keeps it from being handled.
    ++run_;
  }
  progress_->setRange(0, std::max(steps, 0));
  progress_->setValue(0);
  hasWorker_ = true;
  worker_ = std::thread([this] { ThreadProc(); });
}

void CThreadOwnerDialog::ThreadProc() {
  lowerThreadPriority();
  std::optional<std::string> error;
  // An exception that leaves a thread's function ends the program, so the job's failure is carried
  // over as text.
  try {
    PrepareWorker();
    RunWorker();
  } catch (const std::exception& failure) {
    error = failure.what();
  } catch (...) {
    error = "Unknown error";
  }
  // Waited for, so that the results are read before CleanupWorker releases what they rest on.
  SendToUI([this, error] {
    runError_ = error;
    OnThreadResults();
    return 0;
  });
  CleanupWorker();
  // Only posted: the handler joins this thread, so waiting for it here would never end.
  PostToUI([this, error] { OnThreadFinished(error); });
}

void CThreadOwnerDialog::PrepareWorker() {
  crt::srand(static_cast<unsigned>(crt::time()));
  PostToUI([this] { SetPauseButtons(true, false); });
}

void CThreadOwnerDialog::CleanupWorker() {
  stopRequested_ = false;
  PostToUI([this] { SetPauseButtons(false, false); });
}

void CThreadOwnerDialog::PostToUI(std::function<void()> call) { uiCalls_.post(std::move(call)); }

int CThreadOwnerDialog::SendToUI(const std::function<int()>& call) {
  struct Pending {
    bool done = false;
    int result = 0;
  };
  // Shared, because an abandoned worker returns while the queued call may still exist; the call
  // itself is copied for the same reason.
  auto pending = std::make_shared<Pending>();
  unsigned run;
  {
    std::lock_guard lock(mutex_);
    run = run_;
  }
  PostToUI([this, pending, call, run] {
    {
      // A report of a run that was abandoned has nothing left to report to.
      std::lock_guard lock(mutex_);
      if (abandoned_ || run != run_) return;
    }
    // Called without the mutex, since a handler may call Pause or Resume, which lock it.
    const int result = call();
    std::lock_guard lock(mutex_);
    pending->done = true;
    pending->result = result;
    wake_.notify_all();
  });
  std::unique_lock lock(mutex_);
  // An abandoned report returns 0.
  wake_.wait(lock, [&] { return pending->done || abandoned_; });
  return pending->result;
}

int CThreadOwnerDialog::PostProgress(int code, const std::string& text) {
  const int result = SendToUI([this, code, text] {
    const int handled = OnProgress(code, text);
    // A run that reports more often than the announced steps stays at the maximum.
    progress_->setValue(std::min(progress_->value() + 1, progress_->maximum()));
    if (pauseOnResult_->isChecked()) {
      // Set before the report counts as done, so the worker finds the pause when it reaches
      // WaitWhilePaused.
      Pause();
      OnPauseOnResult();
    }
    return handled;
  });
  WaitWhilePaused();
  return result;
}

void CThreadOwnerDialog::WaitWhilePaused() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return !pauseRequested_ || stopRequested_ || abandoned_; });
}

// Does not halt the worker at once; it is held after its next progress report.
void CThreadOwnerDialog::Pause() {
  {
    std::lock_guard lock(mutex_);
    pauseRequested_ = true;
  }
  SetPauseButtons(false, true);
  OnPaused();
}

void CThreadOwnerDialog::Resume() {
  {
    std::lock_guard lock(mutex_);
    pauseRequested_ = false;
  }
  wake_.notify_all();
  SetPauseButtons(true, false);
  OnResumed();
}

// QDialog calls this for Escape and the window's close box, so both take the same path as the
// Close button.
void CThreadOwnerDialog::reject() { OnCancel(); }

void CThreadOwnerDialog::OnCancel() {
  if (!hasWorker_) {
    DeleteOnce();
    return;
  }
  cancelled_ = true;
  // Set before Resume wakes a paused worker, which then finds the stop request. Resume also
  // enables Pause again, so the buttons are disabled after it.
  stopRequested_ = true;
  Resume();
  close_->setEnabled(false);
  SetPauseButtons(false, false);
  OnStopping();
  hide();
}

void CThreadOwnerDialog::OnThreadResults() {
  if (waiter && !cancelled_) waiter->OnResultsReady(*this);
}

void CThreadOwnerDialog::OnThreadFinished(const std::optional<std::string>& error) {
  // The worker's last act was to post this report.
  if (worker_.joinable()) worker_.join();
  // Cleared, with the thread joined, before the waiter is told, so the waiter may start the next
  // run from its callback. On a cancelled run the waiter is told before the dialog asks for its
  // deletion.
  hasWorker_ = false;
  if (error) UIServices::current().showMessage({*error, MessageButtons::Ok, MessageIcon::Default, "Thread exit message"});
  OnFinished();
  if (cancelled_) {
    if (waiter) waiter->OnCancelled(*this);
    DeleteOnce();
  } else if (waiter) {
    waiter->OnFinished(*this);
  }
}

void CThreadOwnerDialog::StopAndJoin() {
  // With no worker, or one already joined, this returns at once, so both destructors may call it.
  if (!worker_.joinable()) return;
  {
    // Changed under the mutex so that a worker just about to wait cannot miss the wake-up.
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    pauseRequested_ = false;
  }
  stopRequested_ = true;
  wake_.notify_all();
  worker_.join();
  hasWorker_ = false;
}

void CThreadOwnerDialog::DeleteAll() {
  // A copy, because each destructor removes its dialog from the live list.
  const std::vector<CThreadOwnerDialog*> dialogs = liveDialogs();
  for (CThreadOwnerDialog* dialog : dialogs) delete dialog;
}

void CThreadOwnerDialog::SetPauseButtons(bool pauseEnabled, bool resumeEnabled) {
  pause_->setEnabled(pauseEnabled);
  resume_->setEnabled(resumeEnabled);
}

void CThreadOwnerDialog::DeleteOnce() {
  if (deleteRequested_) return;
  deleteRequested_ = true;
  hide();
  // Deferred, because this can run inside a click handler or queued call of the dialog itself.
  deleteLater();
}
