/*
 * Step drives the whole report: it answers true while the work may go on, opens the dialog on the
 * first call after the delay has passed, and from then on refreshes the text and handles events at
 * intervals. Once a cancel has been seen, each later Step returns false at once.
 */
#include "app/QtProgressReport.h"

#include <QApplication>
#include <QProgressDialog>

#include "app/QtUIServices.h"

namespace {

// How often the events are handled while the dialog shows.
constexpr int eventsEveryMs = 50;

}  // namespace

QtProgressReport::QtProgressReport(QString title, int showAfter) : title_(std::move(title)), showAfter_(showAfter) {
  started_.start();
}

QtProgressReport::~QtProgressReport() {
  if (!dialog_) return;
  delete dialog_;
  QApplication::restoreOverrideCursor();
}

void QtProgressReport::Show() {
  dialog_ = new QProgressDialog(QString(), "Cancel", 0, 0, QtUIServices::dialogParent());
  dialog_->setWindowTitle(title_);
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setMinimumDuration(0);
  dialog_->setMinimumWidth(320);
  dialog_->show();
  // Over the wait cursor: the work goes on, and Cancel can be pressed.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  sinceEvents_.invalidate();
}

bool QtProgressReport::Step(const std::string& text) {
  if (cancelled_) return false;
  if (!dialog_) {
    if (started_.elapsed() < showAfter_) return true;
    Show();
  } else if (sinceEvents_.isValid() && sinceEvents_.elapsed() < eventsEveryMs) {
    // Between two rounds of events the text is dropped, not queued.
    cancelled_ = dialog_->wasCanceled();
    return !cancelled_;
  }
  dialog_->setLabelText(QString::fromStdString(text));
  QCoreApplication::processEvents();
  sinceEvents_.start();
  // The QPointer reads null if the dialog was destroyed while events ran, for example with its
  // parent; that counts as a cancel.
  cancelled_ = !dialog_ || dialog_->wasCanceled();
  return !cancelled_;
}
