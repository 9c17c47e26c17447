#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include "docview/UIServices.h"

class QProgressDialog;

// Long work's progress on the screen. Nothing shows for the first moments, and no events
// are handled then, so no other command can start meanwhile. Then a busy bar with the
// work's text and a Cancel button appears, modal for the whole application, and the
// events are handled a few times a second: the windows redraw and Cancel is heard.
class QtProgressReport : public ProgressReport {
 public:
  static constexpr int showAfterMs = 1000;

  QtProgressReport(QString title, int showAfter = showAfterMs);
  ~QtProgressReport() override;
  QtProgressReport(const QtProgressReport&) = delete;
  QtProgressReport& operator=(const QtProgressReport&) = delete;

  bool Step(const std::string& text) override;
  bool Cancelled() const override { return cancelled_; }

 private:
  void Show();

  QString title_;
  int showAfter_;
  QElapsedTimer started_, sinceEvents_;
  QPointer<QProgressDialog> dialog_;
  bool cancelled_ = false;
};
