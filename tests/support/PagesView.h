/*
 * Stands in for a real view in print tests: each printing callback adds a line to a shared list of
 * calls, so a test can compare the order in which the job made them. Public fields, set before the
 * job starts, make it refuse, fail or be cancelled at a chosen page.
 */
#pragma once
#include <QApplication>
#include <QPainter>
#include <QProgressDialog>
#include <stdexcept>
#include <string>
#include <vector>

#include "docview/CWindowView.h"

// A view of three pages that records what the print job asks of it.
class PagesView : public CWindowView {
 public:
  explicit PagesView(std::initializer_list<PrintMode> modes) { EnablePrinting(modes); }
  bool OnPreparePrinting(CPrintInfo& info) override {
    calls.push_back("prepare");
    // The line is recorded before the answer, so a refused job still leaves "prepare" in the list.
    return prepares;
  }
  void OnBeginPrinting(QPainter&, CPrintInfo& info) override {
    calls.push_back("begin");
    info.maxPage = 3;
  }
  void OnPrint(QPainter& painter, CPrintInfo& info) override {
    calls.push_back("page " + std::to_string(info.currentPage));
    if (info.currentPage == failingPage) throw std::runtime_error("the page cannot be drawn");
    // Cancelling does not leave this function: the page that cancels is still drawn.
    if (info.currentPage == cancelledPage) cancelPrinting();
    painter.drawText(100, 100, QString("Page %1").arg(info.currentPage));
  }
  void OnEndPrinting(QPainter&, CPrintInfo&) override { calls.push_back("end"); }

  bool enabled(unsigned id) {
    CCmdUI state(id);
    // The handler writes its answer into the state object, which is read back below.
    OnCmdMsg(id, &state);
    return state.IsEnabled();
  }

  // The user presses Cancel in the job's progress window.
  static void cancelPrinting() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* progress = qobject_cast<QProgressDialog*>(top)) progress->cancel();
  }

  std::vector<std::string> calls;
  bool prepares = true;
  // 0 matches none of the pages 1 to 3, so by default nothing fails.
  int failingPage = 0;
  int cancelledPage = 0;

 protected:
  QWidget* MakeWidget(QWidget* parent) override { return new QWidget(parent); }
};
