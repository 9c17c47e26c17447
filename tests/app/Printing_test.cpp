// Printing on the workbench: the views that print answer the print commands, and their
// pages reach a PDF file, as they do when no printer is installed.
#include <QHeaderView>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "AppFixture.h"
#include "app/CBrannView.h"
#include "app/CMainFrame.h"
#include "app/ResourceIds.h"
#include "app/visualiser/C3WaySplitterFrame.h"
#include "docview/printing/CPrintJob.h"
#include "gridkit/GridWidget.h"
#include "support/ModalDialog.h"
#include "support/PdfPages.h"
#include "support/QtApplication.h"
#include "views3d/CPavorView.h"
#include "visualiser/views/CMyScrollView.h"

namespace {

class PrintingTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    start({[] { return std::make_unique<CMainFrame>(*CWinApp::instance()); }, headless().profiles});
    pdf = path("printed.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
  }
  void TearDown() override {
    AppTest::TearDown();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  CView* activeView() const { return app->GetMainWnd()->MDIGetActive()->GetActiveView(); }
  static bool answers(CView& view, unsigned id) {
    CCmdUI state(id);
    view.OnCmdMsg(id, &state);
    return state.IsEnabled();
  }
  // Print, direct print and print preview, as the active window answers them.
  std::vector<bool> printCommands() const {
    return {commandEnabled(cmd::FilePrint), commandEnabled(cmd::FilePrintDirect), commandEnabled(cmd::FilePrintPreview)};
  }

  QApplication& application = qtApplication();  // before the printer
  std::string pdf;
  QPrinter printer;
};

const std::vector<bool> all{true, true, true};

}  // namespace

TEST_F(PrintingTest, TheGridsAndThe3DViewAnswerEveryPrintCommandAndPrintSetupNone) {
  ASSERT_NE(open(copyExample("orchard")), nullptr);
  EXPECT_EQ(printCommands(), all);
  EXPECT_FALSE(commandEnabled(cmd::FilePrintSetup));
  app->ExecuteCommand(cmd::Create3DDataView);
  ASSERT_NE(dynamic_cast<CPavorView*>(activeView()), nullptr);
  EXPECT_EQ(printCommands(), all);
  EXPECT_FALSE(commandEnabled(cmd::FilePrintSetup));
}

TEST_F(PrintingTest, TheTestGridPrintsLikeTheDatasetGrid) {
  ASSERT_NE(open(copyExample("orchard")), nullptr);
  app->ExecuteCommand(cmd::CreateTestView);
  ASSERT_EQ(activeView()->GetDocument()->GetDocTemplate(), app->GetTestTemplate());
  EXPECT_EQ(printCommands(), all);
}

TEST_F(PrintingTest, TheVisualisersViewAnswersPrintPreviewOnly) {
  auto* document = app->GetVisualiserTemplate()->OpenDocumentFile(copyExample("orchard"));
  ASSERT_NE(document, nullptr);
  CMyScrollView* view = static_cast<C3WaySplitterFrame*>(document->GetFrames().front())->GetScrollView();
  EXPECT_TRUE(answers(*view, cmd::FilePrintPreview));
  EXPECT_FALSE(answers(*view, cmd::FilePrint));
  EXPECT_FALSE(answers(*view, cmd::FilePrintDirect));
}

TEST_F(PrintingTest, TheDatasetGridPrintsIntoAPdfFileInItsShownColumnWidths) {
  ASSERT_NE(open(copyExample("orchard")), nullptr);
  auto* view = dynamic_cast<CBrannView*>(activeView());
  ASSERT_NE(view, nullptr);
  // 30 examples and 5 columns fit on one page.
  EXPECT_EQ(CPrintJob(*view, PrintMode::Dialog).PrintOn(printer), 1);
  EXPECT_EQ(pdfPageCount(pdf), 1);
  // Columns widened beyond half a page print one to a page.
  GridWidget& shown = *view->GetGridWidget();
  for (int c = 0; c < 5; ++c) shown.setColumnWidth(c, 500);
  EXPECT_EQ(CPrintJob(*view, PrintMode::Dialog).PrintOn(printer), 5);
  EXPECT_EQ(pdfPageCount(pdf), 5);
}

TEST_F(PrintingTest, PrintPreviewOfTheDatasetGridShowsItsPages) {
  ASSERT_NE(open(copyExample("orchard")), nullptr);
  int shownPages = -1;
  whenShown([&](QDialog& dialog) {
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) shownPages = preview->pageCount();
    dialog.reject();
  });
  EXPECT_TRUE(app->ExecuteCommand(cmd::FilePrintPreview));
  EXPECT_EQ(shownPages, 1);
  EXPECT_TRUE(ui.unexpected().empty());
}

TEST_F(PrintingTest, TheVisualisersViewPrintsItsPictureOnOnePage) {
  auto* document = app->GetVisualiserTemplate()->OpenDocumentFile(copyExample("orchard"));
  ASSERT_NE(document, nullptr);
  CMyScrollView* view = static_cast<C3WaySplitterFrame*>(document->GetFrames().front())->GetScrollView();
  EXPECT_EQ(CPrintJob(*view, PrintMode::Preview).PrintOn(printer), 1);
  EXPECT_EQ(pdfPageCount(pdf), 1);
  EXPECT_NE(readBytes(pdf).find("/Subtype /Image"), std::string::npos);
}
