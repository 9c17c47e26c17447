/*
 * Runs print jobs on a PDF printer in a temporary folder and checks both the calls the view
 * recorded and the pages in the resulting PDF. PrintOn brackets the pages with begin and end and
 * returns how many it printed. The command path starts earlier: OnCmdMsg lets the view prepare,
 * and only then does a request holding the job reach the UI services, where a script can run
 * PrintOn.
 */
#include "docview/printing/CPrintJob.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QImage>
#include <QPrinter>
#include <QProgressDialog>
#include <stdexcept>

#include "docview/ScriptedUIServices.h"
#include "support/PagesView.h"
#include "support/PdfPages.h"
#include "support/QtApplication.h"
#include "support/TempFolder.h"

namespace {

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
  // The view has three pages, so the range 2 to 9 is cut to pages 2 and 3 and the count is 2, not
  // 8.
  printer.setFromTo(2, 9);
  EXPECT_EQ(CPrintJob(view, PrintMode::Dialog).PrintOn(printer), 2);
  EXPECT_EQ(view.calls, (Calls{"begin", "page 2", "page 3", "end"}));
  EXPECT_EQ(pdfPageCount(pdf), 2);
}

TEST_F(CPrintJobTest, APageThatFailsStillEndsThePrinting) {
  // Page 2 is recorded before it throws, page 3 is not tried, and end still runs before the
  // exception reaches the caller.
  view.failingPage = 2;
  EXPECT_THROW(CPrintJob(view, PrintMode::Dialog).PrintOn(printer), std::runtime_error);
  EXPECT_EQ(view.calls, (Calls{"begin", "page 1", "page 2", "end"}));
}

TEST_F(CPrintJobTest, ACancelledJobStopsAfterThePageInHand) {
  // The page on which the cancel falls is finished and counted, so the result is 2; cancelling
  // shows no message.
  view.cancelledPage = 2;
  EXPECT_EQ(CPrintJob(view, PrintMode::Preview).PrintOn(printer), 2);
  EXPECT_EQ(view.calls, (Calls{"begin", "page 1", "page 2", "end"}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CPrintJobTest, APrinterThatDoesNotStartIsReportedAndNothingIsDrawn) {
  // The folder in this path does not exist, so the printer cannot open its output. That shows
  // before begin, which leaves the view's record empty.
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

TEST_F(CPrintJobTest, TheCommandHandsThePreparedJobToTheUIServices) {
  ui.scriptPrint([&](const PrintRequest& request) {
    EXPECT_EQ(request.mode, PrintMode::Preview);
    EXPECT_EQ(request.view, &view);
    return request.job->PrintOn(printer) > 0;
  });
  EXPECT_TRUE(view.OnCmdMsg(cmd::FilePrintPreview, nullptr));
  EXPECT_EQ(view.calls, (Calls{"prepare", "begin", "page 1", "page 2", "page 3", "end"}));
  EXPECT_EQ(pdfPageCount(pdf), 3);
}

TEST_F(CPrintJobTest, ARefusedPreparationAsksNothing) {
  view.prepares = false;
  view.OnCmdMsg(cmd::FilePrint, nullptr);
  EXPECT_EQ(view.calls, (Calls{"prepare"}));
  EXPECT_TRUE(ui.printsShown().empty());
}

TEST_F(CPrintJobTest, APictureFillsThePageWithItsProportionsKept) {
  QImage picture(400, 200, QImage::Format_RGB32);
  picture.fill(Qt::black);
  // The scale is the smaller of 800/400 = 2 and 1000/200 = 5, so the picture covers 800 x 400 from
  // the top left corner, and its lower edge lies between the two pixels checked.
  QImage page(800, 1000, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  CPrintJob::PrintImage(painter, picture);
  painter.end();
  EXPECT_EQ(page.pixelColor(790, 390), QColor(Qt::black));  // 400 x 200 doubled
  EXPECT_EQ(page.pixelColor(790, 410), QColor(Qt::white));  // nothing below the picture
}
