#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/evaluation/CDSManipulator.h"
#include "app/evaluation/UIThreadQueue.h"

// A modeless dialog that owns one worker thread and shows its progress: Pause, Resume,
// "Pause on each result", Close and a progress bar. The worker reports to the dialog
// only through PostProgress, which runs the report on the user-interface thread and waits
// for it, and through the results and finished reports at its end; an exception that ends
// the job is shown once, captioned "Thread exit message". Close during a run asks the job
// to stop and hides the dialog, which deletes itself once the worker has ended; Close
// after the run deletes it at once.
//
// The worker calls virtual operations of the derived dialog, so the most derived class
// must call StopAndJoin first thing in its destructor. StopAndJoin never waits for a
// worker that waits for the user-interface thread: a report that is still pending is
// abandoned, the worker sees the stop request and ends.
class CThreadOwnerDialog : public QDialog, public CDSManipulator {
 public:
  explicit CThreadOwnerDialog(QWidget* parent);
  ~CThreadOwnerDialog() override;

  // Starts the worker with a progress range of 0 .. steps.
  void StartThread(int steps);
  // On the worker: the report, handled on the user-interface thread; returns the
  // handler's value once it returned, then holds the worker while it is paused.
  int PostProgress(int code, const std::string& text);
  void Pause();
  void Resume();
  // Close and Escape.
  void reject() override;
  void OnCancel();

  // A worker is recorded (from StartThread until its finished report was handled).
  bool HasWorker() const { return hasWorker_; }
  bool StopRequested() const { return stopRequested_; }
  // The text of the exception that ended the last run; none when it ended normally.
  const std::optional<std::string>& RunError() const { return runError_; }
  // Ends the worker, if any, and waits for it; the user-interface thread only.
  void StopAndJoin();
  // Stops every worker of every live dialog and deletes the dialogs; for quitting.
  static void DeleteAll();

  QPushButton& closeButton() const { return *close_; }
  QPushButton& pauseButton() const { return *pause_; }
  QPushButton& resumeButton() const { return *resume_; }
  QCheckBox& pauseOnResultBox() const { return *pauseOnResult_; }
  QProgressBar& progressBar() const { return *progress_; }

 protected:
  // Worker hooks, around the job.
  virtual void PrepareWorker();
  virtual void CleanupWorker();
  virtual int RunWorker() = 0;
  // User-interface hooks.
  virtual int OnProgress(int code, const std::string& text) { return 0; }
  virtual void OnStopping() {}
  virtual void OnPaused() {}
  virtual void OnResumed() {}
  virtual void OnPauseOnResult() {}
  virtual void OnFinished() {}

  // Runs a call on the user-interface thread after the calls posted before it.
  void PostToUI(std::function<void()> call);
  // Where the derived dialog puts its own controls, above the buttons.
  QVBoxLayout& body() const { return *body_; }
  bool WasCancelled() const { return cancelled_; }

 private:
  void ThreadProc();
  int SendToUI(const std::function<int()>& call);
  void WaitWhilePaused();
  void OnThreadResults();
  void OnThreadFinished(const std::optional<std::string>& error);
  void SetPauseButtons(bool pauseEnabled, bool resumeEnabled);
  void DeleteOnce();

  QVBoxLayout* body_;
  QPushButton* close_;
  QPushButton* pause_;
  QPushButton* resume_;
  QCheckBox* pauseOnResult_;
  QProgressBar* progress_;

  UIThreadQueue uiCalls_;
  std::thread worker_;
  bool hasWorker_ = false;
  std::optional<std::string> runError_;
  bool cancelled_ = false;
  bool deleteRequested_ = false;
  std::atomic<bool> stopRequested_ = false;
  // Guarded by mutex_: a pause, and the user-interface thread no longer answering reports.
  std::mutex mutex_;
  std::condition_variable wake_;
  bool pauseRequested_ = false;
  bool abandoned_ = false;
  unsigned run_ = 0;
};
