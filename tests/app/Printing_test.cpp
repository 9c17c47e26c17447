// Printing on the workbench: the views that print answer the print commands with a job
// that the UI services take, and their pages reach a PDF file, as they do when no printer
// is installed.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QToolBar>

#include "MainWindowFixture.h"
#include "app/CBrannView.h"
#include "app/QtMenus.h"
#include "app/ResourceIds.h"
#include "app/visualiser/C3WaySplitterFrame.h"
#include "docview/printing/CPrintJob.h"
#include "gridkit/GridWidget.h"
#include "support/PdfPages.h"
#include "views3d/CPavorView.h"
#include "visualiser/views/CMyScrollView.h"

namespace {

// One PDF path and one printer serve every job of a test, and each job replaces the file of the
// one before, so a page count always speaks of the latest job.
class PrintingTest : public MainWindowAppTest {
 protected:
  void SetUp() override {
    MainWindowAppTest::SetUp();
    pdf = path("printed.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
  }
  CView* activeView() const { return app->GetMainWnd()->MDIGetActive()->GetActiveView(); }
  // Asks the view itself rather than the active window. Handing over a CCmdUI only queries the
  // command's state, so nothing is printed here.
  static bool answers(CView& view, unsigned id) {
    CCmdUI state(id);
    view.OnCmdMsg(id, &state);
    return state.IsEnabled();
  }
  // Print, direct print and print preview, as the active window answers them.
  std::vector<bool> printCommands() const {
    return {commandEnabled(cmd::FilePrint), commandEnabled(cmd::FilePrintDirect), commandEnabled(cmd::FilePrintPreview)};
  }
  // The command's print request, answered by printing the job into the PDF file.
  PrintRequest print(unsigned id) {
    // The job is printed inside the script, while ExecuteCommand is still running, because the
    // command's job need not outlive it. Callers read only the title, mode and view of the
    // returned request. PrintOn returns the number of pages, so zero pages counts as not printed.
    ui.scriptPrint([this](const PrintRequest& request) { return request.job->PrintOn(printer) > 0; });
    app->ExecuteCommand(id);
    EXPECT_EQ(ui.printsShown().size(), 1u);
    // EXPECT_EQ does not stop the test, so an empty list must yield a default request here instead
    // of reaching back().
    const PrintRequest request = ui.printsShown().empty() ? PrintRequest{} : ui.printsShown().back();
    // Without this the next call in the same test would count two requests and fail the check for
    // exactly one.
    ui.clearRecords();
    return request;
  }
  // Null if the document did not open. The cast is unchecked and relies on the visualiser template
  // making a C3WaySplitterFrame as the document's first frame.
  CMyScrollView* openVisualiser() {
    CDocument* document = app->GetVisualiserTemplate()->OpenDocumentFile(copyExample("orchard"));
    return document ? static_cast<C3WaySplitterFrame*>(document->GetFrames().front())->GetScrollView() : nullptr;
  }

  // Members are initialised in the order of declaration, and a QPrinter needs an existing
  // application object.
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
  app->ExecuteCommand(cmd::CreateTestView);
  // Proves that the test view's window is now the active one; otherwise the next check would ask
  // the dataset grid a second time.
  ASSERT_EQ(activeView()->GetDocument()->GetDocTemplate(), app->GetTestTemplate());
  EXPECT_EQ(printCommands(), all);
  app->ExecuteCommand(cmd::Create3DDataView);
  ASSERT_NE(dynamic_cast<CPavorView*>(activeView()), nullptr);
  EXPECT_EQ(printCommands(), all);
  EXPECT_FALSE(commandEnabled(cmd::FilePrintSetup));
}

TEST_F(PrintingTest, AModelFormDoesNotPrint) {
  ASSERT_NE(open(copyExample("orchard")), nullptr);
  ASSERT_TRUE(app->ExecuteCommand(cmd::KnnAlgorithm));
  EXPECT_EQ(printCommands(), (std::vector<bool>{false, false, false}));
  // Running the command although it is off must not reach the UI services either.
  app->ExecuteCommand(cmd::FilePrint);
  EXPECT_TRUE(ui.printsShown().empty());
}

TEST_F(PrintingTest, TheVisualisersPrintAndPrintPreviewReachItsViewFromTheToolbarAndTheMenu) {
  CMyScrollView* view = openVisualiser();
  ASSERT_NE(view, nullptr);
  settle();
  EXPECT_EQ(printCommands(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(print(cmd::FilePrint).view, view);
  EXPECT_EQ(print(cmd::FilePrintPreview).view, view);
  window().UpdateToolbar();
  const QList<QAction*> buttons = window().toolBar()->actions();
  const auto printButton = std::find_if(buttons.begin(), buttons.end(),
                                        [](QAction* action) { return qtmenu::commandOf(action) == cmd::FilePrint; });
  ASSERT_NE(printButton, buttons.end());
  EXPECT_TRUE((*printButton)->isEnabled());
  QStringList fileMenu;
  for (QAction* action : window().menuBar()->actions()[0]->menu()->actions()) fileMenu << action->text();
  EXPECT_TRUE(fileMenu.contains("&Print...")) << fileMenu.join('|').toStdString();
  EXPECT_TRUE(fileMenu.contains("Print Pre&view")) << fileMenu.join('|').toStdString();
}

TEST_F(PrintingTest, EachCommandPrintsTheActiveViewUnderTheDocumentsTitle) {
  ASSERT_NE(open(copyExample("orchard")), nullptr);
  CView* grid = activeView();
  const PrintRequest printed = print(cmd::FilePrint);
  EXPECT_EQ(printed.title, "orchard.name");
  EXPECT_EQ(printed.mode, PrintMode::Dialog);
  EXPECT_EQ(printed.view, grid);
  EXPECT_EQ(print(cmd::FilePrintPreview).mode, PrintMode::Preview);
  EXPECT_EQ(print(cmd::FilePrintDirect).mode, PrintMode::Direct);
  app->ExecuteCommand(cmd::Create3DDataView);
  CView* view3d = activeView();
  // If the 3D view had not become active, the next comparison would pass with the grid's own
  // pointer.
  ASSERT_NE(view3d, grid);
  EXPECT_EQ(print(cmd::FilePrint).view, view3d);
  EXPECT_TRUE(ui.unexpected().empty());
}

TEST_F(PrintingTest, TheDatasetGridPrintsIntoAPdfFileInItsShownColumnWidths) {
  ASSERT_NE(open(copyExample("orchard")), nullptr);
  auto* view = dynamic_cast<CBrannView*>(activeView());
  ASSERT_NE(view, nullptr);
  // 30 examples and 5 columns fit on one page.
  print(cmd::FilePrintPreview);
  EXPECT_EQ(pdfPageCount(pdf), 1);
  // Columns widened beyond half a page print one to a page.
  GridWidget& shown = *view->GetGridWidget();
  for (int c = 0; c < 5; ++c) shown.setColumnWidth(c, 500);
  print(cmd::FilePrint);
  // The 30 rows still fit the height of one page, so 5 pages across times 1 page down gives 5.
  EXPECT_EQ(pdfPageCount(pdf), 5);
}

TEST_F(PrintingTest, TheVisualisersViewPrintsItsPictureOnOnePage) {
  CMyScrollView* view = openVisualiser();
  ASSERT_NE(view, nullptr);
  // Builds the job directly, without a command or the UI services, so only the view's own page
  // drawing is tested.
  EXPECT_EQ(CPrintJob(*view, PrintMode::Preview).PrintOn(printer), 1);
  EXPECT_EQ(pdfPageCount(pdf), 1);
  // The picture reaches the PDF as a bitmap object, whose dictionary stays readable as plain text
  // in the file.
  EXPECT_NE(readBytes(pdf).find("/Subtype /Image"), std::string::npos);
}
