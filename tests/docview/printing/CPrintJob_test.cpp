#include "docview/printing/CPrintJob.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <stdexcept>

#include "docview/CWindowView.h"
#include "docview/ScriptedUIServices.h"
#include "support/ModalDialog.h"
#include "support/PdfPages.h"
#include "support/QtApplication.h"
#include "support/TempFolder.h"

namespace {

// A view of three pages that records what the print job asks of it.
class PagesView : public CWindowView {
 public:
  explicit PagesView(std::initializer_list<PrintMode> modes) { EnablePrinting(modes); }
  bool OnPreparePrinting(CPrintInfo& info) override {
    calls.push_back("prepare");
    return prepares;
  }
  void OnBeginPrinting(QPainter&, CPrintInfo& info) override {
    calls.push_back("begin");
    info.maxPage = 3;
  }
  void OnPrint(QPainter& painter, CPrintInfo& info) override {
    calls.push_back("page " + std::to_string(info.currentPage));
    if (info.currentPage == failingPage) throw std::runtime_error("the page cannot be drawn");
    if (info.currentPage == cancelledPage) cancelPrinting();
    painter.drawText(100, 100, QString("Page %1").arg(info.currentPage));
  }
  void OnEndPrinting(QPainter&, CPrintInfo&) override { calls.push_back("end"); }

  bool enabled(unsigned id) {
    CCmdUI state(id);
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
  int failingPage = 0;
  int cancelledPage = 0;

 protected:
  QWidget* MakeWidget(QWidget* parent) override { return new QWidget(parent); }
};

class CPrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
  }
  QApplication& application = qtApplication();  // before any widget or printer
  ScriptedUIServices ui;
  TempFolder folder;
  std::string pdf = folder.file("pages.pdf");
  QPrinter printer;
  PagesView view{{PrintMode::Dialog, PrintMode::Direct, PrintMode::Preview}};
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(CPrintJobTest, PrintsEveryPageBetweenBeginAndEnd) {
  CPrintJob job(view, PrintMode::Dialog);
  EXPECT_EQ(job.PrintOn(printer), 3);
  EXPECT_EQ(view.calls, (Calls{"begin", "page 1", "page 2", "page 3", "end"}));
  EXPECT_EQ(pdfPageCount(pdf), 3);
}

TEST_F(CPrintJobTest, ThePrintersPageRangeLimitsThePages) {
  printer.setFromTo(2, 9);
  EXPECT_EQ(CPrintJob(view, PrintMode::Dialog).PrintOn(printer), 2);
  EXPECT_EQ(view.calls, (Calls{"begin", "page 2", "page 3", "end"}));
  EXPECT_EQ(pdfPageCount(pdf), 2);
}

TEST_F(CPrintJobTest, APageThatFailsStillEndsThePrinting) {
  view.failingPage = 2;
  EXPECT_THROW(CPrintJob(view, PrintMode::Dialog).PrintOn(printer), std::runtime_error);
  EXPECT_EQ(view.calls, (Calls{"begin", "page 1", "page 2", "end"}));
}

TEST_F(CPrintJobTest, ACancelledJobStopsAfterThePageInHand) {
  view.cancelledPage = 2;
  EXPECT_EQ(CPrintJob(view, PrintMode::Preview).PrintOn(printer), 2);
  EXPECT_EQ(view.calls, (Calls{"begin", "page 1", "page 2", "end"}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CPrintJobTest, APrinterThatDoesNotStartIsReportedAndNothingIsDrawn) {
  printer.setOutputFileName(QString::fromStdString(folder.file("no-such-folder/pages.pdf")));
  EXPECT_EQ(CPrintJob(view, PrintMode::Direct).PrintOn(printer), 0);
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(ui.messageTexts(), (std::vector<std::string>{"The printer could not be started: nothing was printed."}));
}

TEST_F(CPrintJobTest, AViewAnswersOnlyThePrintCommandsItEnables) {
  PagesView previewOnly{{PrintMode::Preview}};
  EXPECT_TRUE(previewOnly.enabled(cmd::FilePrintPreview));
  EXPECT_FALSE(previewOnly.enabled(cmd::FilePrint));
  EXPECT_FALSE(previewOnly.enabled(cmd::FilePrintDirect));
  for (unsigned id : {cmd::FilePrint, cmd::FilePrintDirect, cmd::FilePrintPreview}) EXPECT_TRUE(view.enabled(id));
  EXPECT_FALSE(view.enabled(cmd::FilePrintSetup));  // no handler anywhere
}

TEST_F(CPrintJobTest, PrintPreviewShowsEveryPage) {
  int shownPages = -1;
  whenShown([&](QDialog& dialog) {
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) shownPages = preview->pageCount();
    dialog.reject();
  });
  EXPECT_TRUE(view.OnCmdMsg(cmd::FilePrintPreview, nullptr));
  EXPECT_EQ(shownPages, 3);
  EXPECT_EQ(view.calls, (Calls{"prepare", "begin", "page 1", "page 2", "page 3", "end"}));
}

TEST_F(CPrintJobTest, ACancelledPrintDialogOrARefusedPreparationPrintsNothing) {
  bool dialogShown = false;
  whenShown([&](QDialog& dialog) {
    dialogShown = qobject_cast<QPrintDialog*>(&dialog) != nullptr;
    dialog.reject();
  });
  view.OnCmdMsg(cmd::FilePrint, nullptr);
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(view.calls, (Calls{"prepare"}));

  view.calls.clear();
  view.prepares = false;
  dialogShown = false;
  whenShown([&](QDialog& dialog) {
    dialogShown = true;
    dialog.reject();
  });
  view.OnCmdMsg(cmd::FilePrintPreview, nullptr);
  EXPECT_FALSE(dialogShown);
  EXPECT_EQ(view.calls, (Calls{"prepare"}));
}
