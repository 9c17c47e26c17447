// The modelling, statistics, view and evaluation commands of a test document's menu, run
// as the menu runs them: through the test grid's window.
#include <QApplication>

#include "AppFixture.h"
#include "app/CGridTestView.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CInputDialog.h"
#include "app/dialogs/CParamListDlg.h"
#include "app/dialogs/CRiseParams.h"
#include "app/evaluation/CSNMCTestResults.h"
#include "app/evaluation/CTestAlgo.h"
#include "app/models/CLD_RISEDoc.h"
#include "app/models/CLD_SNMCDoc.h"
#include "app/models/CLD_kNNDoc.h"
#include "app/statistics/StatisticsWindows.h"
#include "docview/CommandIds.h"
#include "evaluate/vekDefaultSeeds.h"
#include "learn/modifiers/vekKMeansTransform.h"
#include "learn/snmc/vekSNMCLD.h"
#include "support/EventLoop.h"
#include "support/QtApplication.h"
#include "views3d/CPavorView.h"

namespace {

// Gives each test a test document with a copy of the example's data, whose grid is the active
// view. Commands go to the active window, so a test that opens another window must activate the
// first frame again before its next command.
class TestDocumentCommandsTest : public AppTest {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget, so this comes ahead of the base
    // set-up.
    qtApplication();
    AppTest::SetUp();
    start();
    CDSDocument* source = open(copyExample("orchard"));
    ASSERT_NE(source, nullptr);
    // A copy is handed over because the source document keeps its own dataset.
    auto examples = std::make_unique<vekDataSet>(*source->GetDataSet());
    test = CDSDocument::CreateDataSetDocument("orchard test", examples, true);
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(test->IsTestDocument());
    ASSERT_NE(dynamic_cast<CGridTestView*>(main().MDIGetActive()->GetActiveView()), nullptr);
  }
  void TearDown() override {
    // Dialogs that own threads go first, while the application still exists. The deferred deletes
    // are sent by hand at the end, since deleteLater only posts an event and leftover widgets
    // would show up in the next test's topLevelWidgets().
    CThreadOwnerDialog::DeleteAll();
    AppTest::TearDown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::vector<CDocument*> models() const {
    std::vector<CDocument*> documents;
    app->GetLDDocuments(documents);
    return documents;
  }
  // Queues one answer that accepts the parameters as offered. Each answer serves one dialog, so
  // this is called once per command that shows one.
  void acceptParameters() {
    ui.scriptDialogOf<CParamListDlg>([](CParamListDlg&) { return true; });
  }

  // Not owned here: the pointer is good only until the document is closed.
  CDSDocument* test = nullptr;
};

}  // namespace

TEST_F(TestDocumentCommandsTest, EachLearningCommandLearnsItsModelFromTheTestExamples) {
  // The order of the ids matters, because the checks below expect the model at position i to have
  // variant i.
  for (unsigned id : {cmd::SnmcDefault, cmd::SnmcTypicalWeighing, cmd::SnmcFeatureWeighing, cmd::SnmcDispersionWeighing,
                      cmd::SnmcMinDispersionDistance}) {
    acceptParameters();
    ASSERT_TRUE(app->ExecuteCommand(id)) << id;
    test->GetFrames()[0]->ActivateFrame();  // the model's window took the front
  }
  // No answer is queued here, unlike for the other learning commands.
  ASSERT_TRUE(app->ExecuteCommand(cmd::KnnAlgorithm));
  test->GetFrames()[0]->ActivateFrame();
  ui.scriptDialogOf<CRiseParams>([](CRiseParams&) { return true; });
  ASSERT_TRUE(app->ExecuteCommand(cmd::RiseAlgorithm));
  EXPECT_TRUE(ui.allScriptsUsed());
  EXPECT_TRUE(ui.messages().empty());

  const std::vector<CDocument*> learned = models();
  // Five SNMC variants, one k-NN model and one RISE model make seven, in that order.
  ASSERT_EQ(learned.size(), 7u);
  for (int variant = 0; variant < 5; ++variant) {
    auto* snmc = dynamic_cast<CLD_SNMCDoc*>(learned[variant]);
    ASSERT_NE(snmc, nullptr);
    EXPECT_EQ(snmc->GetSNMCLD()->getVariant(), variant);
    EXPECT_EQ(snmc->GetTrainingSource(), "orchard test");
  }
  EXPECT_EQ(dynamic_cast<CLD_kNNDoc*>(learned[5])->GetTrainingSource(), "orchard test");
  EXPECT_EQ(learned[6]->GetTitle(), "Rise Learned Data : orchard test");
}

TEST_F(TestDocumentCommandsTest, KMeansGivesATestDocumentWithoutAClassItsClusters) {
  // The copied example has a class, so clustering is refused. ExecuteCommand still returns true:
  // it tells that the command was handled, not that it succeeded.
  ASSERT_TRUE(app->ExecuteCommand(cmd::KMeans));
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"The DataSet should not be callibrated"});

  test->GetDataSet()->setNoClass();
  ui.scriptDialogOf<CParamListDlg>([](CParamListDlg& dialog) {
    // Asks for two clusters through the parameter list behind the dialog, without going through
    // its controls.
    static_cast<FactoryParams::KMeansList&>(*dialog.GetParamList()).k.set(2);
    return true;
  });
  ASSERT_TRUE(app->ExecuteCommand(cmd::KMeans));
  const vekDataSet& data = *test->GetDataSet();
  ASSERT_TRUE(data.isCalibrated());
  // The clusters become a new feature that is also the class, so a dataset without a class has one
  // afterwards.
  EXPECT_EQ(data.getFeatures().getFeature(data.getClassIndex())->getName(), "Cluster");
  EXPECT_TRUE(test->IsModified());
  auto& grid = dynamic_cast<CGridTestView&>(*test->GetFrames()[0]->GetActiveView());
  // Row 0 is the header and the class has the last column, so the new feature must head that
  // column.
  EXPECT_EQ(cellTextOf(grid, 0, grid.GetColCount()), "Cluster");
}

TEST_F(TestDocumentCommandsTest, TheStatisticsAndThe3DViewOpenOnTheTestDocument) {
  for (unsigned id : {cmd::AverageDeviation, cmd::MissingValueStatistics, cmd::Probabilities, cmd::MvdmTables})
    ASSERT_TRUE(app->ExecuteCommand(id)) << id;
  // The statistics windows are top-level widgets and not frames of the document, so they are found
  // by type among the application's windows.
  int statistics = 0;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() &&
        (qobject_cast<CAvgStatisticDlg*>(window) || qobject_cast<CMissingValueStatistics*>(window) ||
         qobject_cast<CFeatureDistribsDlg*>(window) || qobject_cast<CMVDMTableDlg*>(window)))
      ++statistics;
  EXPECT_EQ(statistics, 4);

  ASSERT_TRUE(app->ExecuteCommand(cmd::Create3DDataView));
  // The 3D view is a second frame on the same document, not a document of its own.
  ASSERT_EQ(test->GetFrames().size(), 2u);
  auto* view = dynamic_cast<CPavorView*>(test->GetFrames()[1]->GetActiveView());
  ASSERT_NE(view, nullptr);
  // The addresses are compared: the surface has to show the document's own dataset and not a copy.
  EXPECT_EQ(view->GetSurface().data(), test->GetDataSet());
  EXPECT_TRUE(ui.messages().empty());
  test->OnCloseDocument();
  // The windows may go only once events are processed, so the test pumps the loop until no
  // average-deviation window is left instead of checking at once.
  EXPECT_TRUE(pumpUntil([] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<CAvgStatisticDlg*>(window)) return false;
    return true;
  }));
}

TEST_F(TestDocumentCommandsTest, AlgorithmAccuracyEvaluatesOnTheTestExamplesAndPrepareSplitsSetsTheSeeds) {
  ui.scriptDialogOf<CTestAlgo>([](CTestAlgo& setup) {
    setup.algorithm = 1;  // k-NN
    setup.validator = CTestAlgo::CrossValidation;
    setup.folds = 3;
    setup.iterations = 1;
    setup.usePredefinedSplits = false;
    return true;
  });
  // The command shows two dialogs, first the set-up and then the parameters of the chosen
  // algorithm, so two answers are queued.
  acceptParameters();
  ASSERT_TRUE(app->ExecuteCommand(cmd::DataSetEvaluationMethod));
  CSNMCTestResults* results = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* dialog = dynamic_cast<CSNMCTestResults*>(window)) results = dialog;
  ASSERT_NE(results, nullptr);
  // The evaluation runs in a worker, so the list is read only after that has ended.
  EXPECT_TRUE(pumpUntil([&] { return !results->HasWorker(); }));
  // Three folds times one iteration fill rows 0 to 2, which puts the average in row 3.
  EXPECT_EQ(results->testList().cell(3, 0), "Avg");
  EXPECT_TRUE(ui.messages().empty());

  ui.scriptDialogOf<CInputDialog>([](CInputDialog& dialog) {
    dialog.value = "3";
    return true;
  });
  // The results window has opened since, so the test document is brought to the front again.
  test->GetFrames()[0]->ActivateFrame();
  ASSERT_TRUE(app->ExecuteCommand(cmd::Iterations));
  EXPECT_EQ(getDefaultSeedCount(), 3);
  EXPECT_EQ(commandText(cmd::Iterations), "Iterations (3)");
}
