// Pictures of the workbench's windows for judging their layout by eye; they are made only
// when TESRA_SCREENSHOTS names a folder (scripts/screenshot-windows.sh sets it).
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cfloat>

#include "MainWindowFixture.h"
#include "app/CGridTestView.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CFeaturesDlg.h"
#include "app/dialogs/CLDSelectDlg.h"
#include "app/dialogs/CParamListDlg.h"
#include "app/dialogs/CRiseParams.h"
#include "app/dialogs/FeaturesForm.h"
#include "app/dialogs/PairedTestForm.h"
#include "app/dialogs/ParamListForm.h"
#include "app/dialogs/Views3dForms.h"
#include "app/evaluation/CPairedTestDialog.h"
#include "app/evaluation/CSNMCTestResults.h"
#include "app/models/CLD_RISEDoc.h"
#include "app/models/CLD_SNMCDoc.h"
#include "app/statistics/StatisticsWindows.h"
#include "app/visualiser/C3WaySplitterFrame.h"
#include "factory/FactoryBase.h"
#include "gridkit/GridWidget.h"
#include "learn/NaiveBayesParaList.h"
#include "library/learn/snmc/SNMCTestData.h"
#include "library/support/vekTestData.h"
#include "runtime/CrtRandom.h"
#include "support/ModalDialog.h"
#include "visualiser/document/CMainDoc.h"
#include "visualiser/model/CPCModel.h"
#include "views3d/CHistogramDialog.h"

namespace {

// Names long enough to be cut, one of them not ASCII; the class "party".
std::unique_ptr<vekDataSet> votes() {
  // The fixed seed comes before any draw, so each run starts from the same point and pictures of
  // two runs can be compared.
  crt::srand(3);
  std::vector<std::vector<double>> rows;
  // The parity of the row number picks the party, so the 60 rows hold 30 of each class.
  for (int i = 0; i < 60; ++i) {
    const int party = i % 2;
    // The first column repeats the party but is flipped for about one row in five, the second
    // ignores the party, and the third is shifted up by 1 for party 1. Braced initialisers are
    // evaluated left to right, so reordering the columns also changes which draw each one gets.
    rows.push_back({double((crt::rand() % 5 == 0) ? 1 - party : party), double(crt::rand() % 2),
                    4.5 + party + crt::rand() / 32767.0, 3.0 + crt::rand() / 32767.0, 150.0 + crt::rand() % 40,
                    double(party)});
  }
  // Nominal cells hold the index of their code: a 1 in the first column means "y", in the last
  // "republican". The closing 5 is the zero-based index of the party column.
  return vekTest::makeDataSet({vekTest::nominal("handicapped-infants", {"n", "y"}),
                               vekTest::nominal("water-project-cost-sharing", {"n", "y"}),
                               vekTest::continuous("sepallength"), vekTest::continuous("sepalwidth"),
                               vekTest::continuous("Größe"), vekTest::nominal("party", {"democrat", "republican"})},
                              rows, 5);
}

// Fixture for the pictures: a test brings a window into the state worth looking at and hands it to
// save(), which writes one PNG into folder_. The assertions only guard the way to that state;
// nothing compares the pictures themselves.
class WindowScreenshots : public MainWindowAppTest {
 protected:
  // The folder is checked before the base SetUp, so a skipped test never builds the main window.
  // GoogleTest still calls TearDown after a skip.
  void SetUp() override {
    folder_ = qEnvironmentVariable("TESRA_SCREENSHOTS");
    if (folder_.isEmpty()) GTEST_SKIP() << "TESRA_SCREENSHOTS names no folder for the pictures";
    MainWindowAppTest::SetUp();
    // A fixed size keeps the pictures of the main window comparable between runs.
    window().resize(1100, 720);
    window().show();
  }
  // Handles pending events in ten rounds, since handling one event may post others, such as a
  // layout that asks for a repaint. Deferred deletions are sent explicitly because processEvents()
  // alone can leave them waiting for an outer event loop.
  static void pump() {
    for (int i = 0; i < 10; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  CDSDocument* votesDocument() {
    auto data = votes();
    return CDSDocument::CreateDataSetDocument("votes", data);
  }
  // The widget as it shows, under a strip with its window title (a title bar's text is not
  // part of a widget's picture).
  void save(QWidget& widget, const char* name) {
    // Layouts and paints still queued must be done first, or the picture would show a half-built
    // window.
    pump();
    const QPixmap body = widget.grab();
    // The title strip is the font's height plus 8 pixels: a height of 16 gives a strip of 24, and
    // the body is then drawn from y = 24.
    const int strip = widget.fontMetrics().height() + 8;
    QImage picture(body.width(), body.height() + strip, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the strip needs its background before the text is
    // drawn.
    picture.fill(QColor(60, 60, 90));
    QPainter painter(&picture);
    QFont bold = widget.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    painter.drawText(QRect(6, 0, body.width() - 12, strip), Qt::AlignVCenter | Qt::AlignLeft, widget.windowTitle());
    painter.drawPixmap(0, strip, body);
    // The painter has to let go of the image before the image is written.
    painter.end();
    // A failed write is reported with the picture's name but does not stop the test, so later
    // pictures are still made. QImage::save() does not create the folder.
    EXPECT_TRUE(picture.save(folder_ + "/" + name + ".png")) << name;
  }
  void saveMain(const char* name) { save(window(), name); }

  QString folder_;
};

}  // namespace

TEST_F(WindowScreenshots, DataSetGrid) {
  ASSERT_NE(votesDocument(), nullptr);
  saveMain("grid-headers");
}

TEST_F(WindowScreenshots, RiseView) {
  CDSDocument* source = votesDocument();
  ASSERT_NE(source, nullptr);
  // The answer is scripted before LearnFrom() because the parameter dialog comes up during that
  // call; returning true accepts it.
  ui.scriptDialogOf<CRiseParams>([](CRiseParams& params) {
    params.removeNoWins = false;
    return true;
  });
  ASSERT_NE(CLD_RISEDoc::LearnFrom(*source), nullptr);
  pump();
  auto* rules = window().findChild<QTreeWidget*>("rules");
  ASSERT_NE(rules, nullptr);
  rules->setCurrentItem(rules->topLevelItem(1));
  // With the focus moved to the details, the picture shows the selected rule as it looks in a list
  // without focus.
  window().findChild<QTreeWidget*>("ruleDetails")->setFocus();
  saveMain("rise-view");
}

TEST_F(WindowScreenshots, TestGrid) {
  CDSDocument* source = open(copyExample("orchard"));
  ASSERT_NE(source, nullptr);
  // The model learns from a clone, so makeItemsUnique() leaves the open document's data as it was.
  std::unique_ptr<vekDataSet> training(source->GetDataSet()->clone());
  training->makeItemsUnique();
  auto model = snmcTest::model(2);
  model->learn(*training);
  // The model is moved into its document here, so learning has to come before and the local
  // pointer is not used afterwards.
  ASSERT_NE(CLD_SNMCDoc::CreateLDDocument(std::move(model), "orchard"), nullptr);
  source->GetFrames()[0]->GetActiveView()->OnCmdMsg(cmd::CreateTestView, nullptr);
  std::vector<CDocument*> documents;
  app->GetDataSetDocuments(documents);
  // The command's new test document is expected at the end of the list.
  auto* test = dynamic_cast<CDSDocument*>(documents.back());
  auto* grid = dynamic_cast<CGridTestView*>(test->GetFrames()[0]->GetActiveView());
  ASSERT_NE(grid, nullptr);
  const std::vector<std::string> row{"7.7", "161", "2.8", "yellow", "overripe"};
  // Grid columns count from 1 here: "7.7" goes to column 1 and "overripe" to column 5, all in row
  // 1.
  for (std::size_t c = 0; c < row.size(); ++c) grid->StoreEdit(1, static_cast<long>(c + 1), row[c]);
  // Picks the first entry of the selection dialog that AddTestColumn opens, so it must be scripted
  // before the command is sent.
  ui.scriptDialogOf<CLDSelectDlg>([](CLDSelectDlg& dialog) {
    dialog.chosen = 0;
    return true;
  });
  grid->OnCmdMsg(cmd::AddTestColumn, nullptr);
  test->GetFrames()[0]->ActivateFrame();
  // The scroll range is known only after the new columns are laid out, and the loop below reads
  // its maximum.
  pump();
  // The model's columns are the last ones.
  for (GridWidget* shown : window().findChildren<GridWidget*>())
    if (shown->grid() == grid) shown->horizontalScrollBar()->setValue(shown->horizontalScrollBar()->maximum());
  saveMain("test-grid");
}

TEST_F(WindowScreenshots, ResultsWindow) {
  CSNMCTestResults dialog(nullptr, {}, {});
  dialog.show();
  // Sixteen rows whose numbers grow from three digits to four, which shows whether the column
  // copes with the wider text.
  for (int fold = 995; fold <= 1010; ++fold) dialog.testList().appendRow(QString::number(fold));
  save(dialog, "results-window");
}

TEST_F(WindowScreenshots, StructureDialog) {
  auto data = votes();
  CFeaturesDlg structure(data->getFeatures());
  FeaturesForm form(structure, nullptr);
  form.show();
  save(form, "structure-dialog");
}

TEST_F(WindowScreenshots, Visualiser) {
  auto* document = dynamic_cast<CMainDoc*>(app->GetVisualiserTemplate()->OpenDocumentFile(copyExample("orchard")));
  ASSERT_TRUE(document && document->GetModel());
  auto* frame = dynamic_cast<C3WaySplitterFrame*>(document->GetFrames().front());
  ASSERT_NE(frame, nullptr);
  pump();
  // The timer handler is called directly, so the picture does not depend on when a real timer
  // fires.
  frame->OnTimer();
  saveMain("visualiser-global");
  frame->SwitchMode(3);
  CPCModel& model = *document->GetModel();
  model.setRuleBound(0, 7.0);
  model.setRuleBound(model.getClassAttribute(), 2);
  model.addRule();
  model.resetRules();
  model.selectRule(0);
  // The rules were changed on the model itself, so the views are told to update before the second
  // picture.
  document->UpdateAllViews(nullptr);
  frame->OnTimer();
  saveMain("visualiser-rules");
}

TEST_F(WindowScreenshots, NaiveBayesParameters) {
  ensureFactoryTree();
  // The parameter list is declared before the dialog data and the form, so it is destroyed after
  // both.
  FactoryParams::NaiveBayesParaList bayes;
  CParamListDlg data(bayes, "Naive Bayes Algorithm Parameters");
  ParamListForm form(data, nullptr);
  form.show();
  save(form, "naive-bayes-parameters");
}

TEST_F(WindowScreenshots, StatisticsWindows) {
  CDSDocument* document = open(copyExample("orchard"));
  ASSERT_NE(document, nullptr);
  auto* mvdm = new CMVDMTableDlg(*document);
  mvdm->show();
  auto* power = mvdm->findChild<QLineEdit*>("power");
  power->setText("0.05");
  power->setCursorPosition(0);
  save(*mvdm, "mvdm-window");
  // At its minimum size the window shows how the controls behave when squeezed. Moving the cursor
  // to the end without selecting makes the field show the end of its text.
  mvdm->resize(mvdm->minimumSizeHint());
  power->setFocus();
  power->end(false);
  save(*mvdm, "mvdm-window-narrow");
  mvdm->close();

  auto data = votes();
  // Index 2 is "sepallength", so the class becomes continuous. This is set before the data goes
  // into the document.
  data->setClassIndex(2);
  CDSDocument* continuous = CDSDocument::CreateDataSetDocument("continuous class", data);
  ASSERT_NE(continuous, nullptr);
  auto* distribution = new CFeatureDistribsDlg(*continuous);
  distribution->show();
  save(*distribution, "distribution-continuous-class");
  distribution->close();
}

TEST_F(WindowScreenshots, PairedTest) {
  const std::string good = path("good.txt"), bad = path("bad.txt");
  writeBytes(good, "IRIS, 0, 100, 50, 0.9, 0.01\nIRIS, 0, 100, 50, 0.8, 0.01\nIRIS, 0, 100, 50, 0.7, 0.01\n");
  writeBytes(bad, "IRIS, 0\n");
  CPairedTestDialog data(0);
  data.firstFile = good;
  data.secondFile = good;
  // The callback is registered before runPairedTestForm() at the end, which blocks until the
  // dialog closes.
  whenShown([&](QDialog& dialog) {
    QPushButton* compare = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == "Compare") compare = button;
    compare->click();
    save(dialog, "paired-test-first");
    // The second picture is taken while the message is being answered, so the script must be in
    // place before the second click.
    ui.scriptMessage([&](const MessageRequest&) {
      save(dialog, "paired-test-failed");
      return MessageAnswer::Ok;
    });
    // The second line edit in child order holds the second file; a field added before it would
    // shift this index.
    dialog.findChildren<QLineEdit*>()[1]->setText(QString::fromStdString(bad));
    compare->click();
    // Ends the dialog, without which runPairedTestForm() would not return.
    dialog.accept();
  });
  runPairedTestForm(data, nullptr);
}

TEST_F(WindowScreenshots, HistogramDialog) {
  QtUIServices services;
  registerViews3dForms(services);
  CHistogramDialog data;
  data.row = {0.3, 1.0, 0.0, 0.6, 0.0, 0.15, 0.0};
  // Seven ascending cuts bound six intervals; the DBL_MAX ends leave the first and last
  // practically open.
  data.cuts = std::vector<double>{-DBL_MAX, 2.0, 3.5, 5.0, 6.5, 7.5, DBL_MAX};
  // The timer is queued before runDialog() but fires only once the dialog's own event loop runs,
  // when the dialog is the active modal widget. Closing it there lets runDialog() return.
  QTimer::singleShot(0, [this] {
    QWidget* dialog = QApplication::activeModalWidget();
    save(*dialog, "histogram-dialog");
    dialog->close();
  });
  services.runDialog(data);
}
