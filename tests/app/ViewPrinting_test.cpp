// Print and Print Preview of the windows that print: the dataset grids and the 3D view.
#include "app/ViewPrinting.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include "MainWindowFixture.h"
#include "app/ResourceIds.h"
#include "docview/CWindowView.h"
#include "docview/CommandIds.h"

namespace {

// Every test here starts with the orchard example open, so the active view is its grid until a
// test opens another window.
class ViewPrintingTest : public MainWindowAppTest {
 protected:
  void SetUp() override {
    MainWindowAppTest::SetUp();
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can rely on an
    // open document.
    document = open(copyExample("orchard"));
    ASSERT_NE(document, nullptr);
  }
  CWindowView* activeView() const {
    // The cast gives null when the active view is no CWindowView, and the callers below
    // dereference the result directly.
    return dynamic_cast<CWindowView*>(app->GetMainWnd()->MDIGetActive()->GetActiveView());
  }
  // The command's print request, answered as the user would.
  PrintRequest print(unsigned id, bool answer = true) {
    // The answer has to be scripted before the command runs, because the request is made and
    // answered inside ExecuteCommand.
    ui.scriptPrint([answer](const PrintRequest&) { return answer; });
    app->ExecuteCommand(id);
    EXPECT_EQ(ui.printsShown().size(), 1u);
    const PrintRequest request = ui.printsShown().empty() ? PrintRequest{} : ui.printsShown().back();
    // Clearing the records lets the count of one above hold again when a test prints a second
    // time.
    ui.clearRecords();
    return request;
  }

  CDSDocument* document = nullptr;
};

}  // namespace

TEST_F(ViewPrintingTest, TheGridAndThe3DViewPrintTheirWindowsUnderTheDocumentsTitle) {
  CWindowView* grid = activeView();
  const PrintRequest printed = print(cmd::FilePrint);
  EXPECT_EQ(printed.title, "orchard.name");
  EXPECT_FALSE(printed.preview);
  EXPECT_EQ(printed.view, grid);
  EXPECT_TRUE(print(cmd::FilePrintPreview, false).preview);  // a preview closed without printing

  app->ExecuteCommand(cmd::Create3DDataView);
  CWindowView* view3d = activeView();
  ASSERT_NE(view3d, grid);
  EXPECT_EQ(print(cmd::FilePrint).view, view3d);
  EXPECT_TRUE(ui.unexpected().empty());
}

TEST_F(ViewPrintingTest, AModelFormDoesNotPrint) {
  ASSERT_TRUE(app->ExecuteCommand(cmd::KnnAlgorithm));
  for (unsigned id : {cmd::FilePrint, cmd::FilePrintPreview}) EXPECT_FALSE(commandEnabled(id)) << id;
  // Running the command although it is disabled must not produce a request either.
  app->ExecuteCommand(cmd::FilePrint);
  EXPECT_TRUE(ui.printsShown().empty());
}

TEST_F(ViewPrintingTest, ThePictureFillsThePageWithItsProportionsKept) {
  QWidget* window = activeView()->GetWidget();
  window->resize(400, 200);
  QImage page(1000, 1000, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    // The 400 x 200 window meets an 800 x 900 page area: the width allows a factor of 2, the
    // height 4.5. The smaller one wins, so the picture covers x from 50 to 849 and y from 50 to
    // 449.
    viewprinting::paintPicture(painter, QRect(50, 50, 800, 900), *window);
  }
  const auto painted = [&](int x, int y) { return page.pixelColor(x, y) != QColor(Qt::white); };
  EXPECT_TRUE(painted(60, 60));     // the header's corner
  EXPECT_TRUE(painted(840, 440));   // 400 x 200 doubled: 800 wide, 400 high
  EXPECT_FALSE(painted(840, 460));  // nothing below the picture
  EXPECT_FALSE(painted(40, 60));    // nothing left of the page
}

TEST_F(ViewPrintingTest, APrinterGetsTheWholeGridAndThe3DViewsPicture) {
  const auto printTo = [this](const std::string& file) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path(file)));
    // The active view is looked up at each call, so the same lambda prints the grid first and the
    // 3D view after the command below.
    viewprinting::print(printer, *activeView()->GetWidget());
    const std::string bytes = readBytes(path(file));
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-") << file;
    return bytes.size();
  };
  const std::size_t grid = printTo("grid.pdf");
  app->ExecuteCommand(cmd::Create3DDataView);
  const std::size_t picture = printTo("3d.pdf");
  // The sizes are mere lower bounds: they show that a file has more than a bare header, not what
  // was drawn.
  EXPECT_GT(grid, 1000u);
  EXPECT_GT(picture, 1000u);
}
