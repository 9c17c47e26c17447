// The dataset document's modelling and view commands, run headless through the menu ids.
#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <filesystem>
#include <set>

#include "AppFixture.h"
#include "app/CBrannView.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CParamListDlg.h"
#include "app/dialogs/CRiseParams.h"
#include "app/models/CLD_RISEDoc.h"
#include "app/models/CLD_SNMCDoc.h"
#include "app/models/CLD_kNNDoc.h"
#include "app/statistics/StatisticsWindows.h"
#include "docview/CommandIds.h"
#include "gridkit/CDSFeatureColumn.h"
#include "learn/modifiers/vekKMeansTransform.h"
#include "learn/snmc/vekSNMCLD.h"
#include "runtime/PrivateRunFolder.h"
#include "support/EventLoop.h"
#include "support/QtApplication.h"
#include "views3d/CPavorView.h"
#include "views3d/Views3dFixture.h"

namespace {

// Fixture that starts the application and opens a copy of the orchard example for each test, so
// changes stay off the example itself. Tests send menu ids to the document and answer dialogs and
// messages through ui, whose scripts have to be queued before the command that needs them.
class ModelCommandsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    start();
    document = open(copyExample("orchard"));
    ASSERT_NE(document, nullptr);
  }
  // A null state makes OnCmdMsg execute the command. True only means the command was handled:
  // KMeans also returns true when it refuses the dataset or its dialog is cancelled, so tests must
  // check the effect separately.
  bool run(unsigned id) { return document->OnCmdMsg(id, nullptr); }
  // With a CCmdUI the same call queries the menu state instead of executing; the handler writes
  // its answer into state.
  bool enabled(unsigned id) {
    CCmdUI state(id);
    document->OnCmdMsg(id, &state);
    return state.IsEnabled();
  }
  // Queues the answer to the next kMeans parameter dialog, so call it before run. With ok false
  // the dialog is cancelled after k was set, which lets a test show that the entered value is
  // dropped. The static_cast presumes that the dialog's list is the KMeansList.
  void scriptK(int k, bool ok = true) {
    ui.scriptDialogOf<CParamListDlg>([k, ok](CParamListDlg& dialog) {
      EXPECT_EQ(dialog.GetCaption(), "kMeans Algorithm Parameters");
      static_cast<FactoryParams::KMeansList&>(*dialog.GetParamList()).k.set(k);
      return ok;
    });
  }
  // Gives null when the frame's active view is not a grid; callers dereference the result, so they
  // pass only frames known to show one.
  CBrannView* gridIn(std::size_t frame) const {
    return dynamic_cast<CBrannView*>(document->GetFrames()[frame]->GetActiveView());
  }
  CDSDocument* document = nullptr;
};

}  // namespace

TEST_F(ModelCommandsTest, KMeansGivesADataSetWithoutAClassItsClustersAsClassInEveryGrid) {
  // The second grid must exist before the clustering, so that the checks cover a view that has to
  // follow the change, not one built afterwards.
  app->ExecuteCommand(cmd::WindowNew);
  ASSERT_EQ(document->GetFrames().size(), 2u);
  vekDataSet& data = *document->GetDataSet();
  // KMeans refuses a dataset that has a class, so the class is dropped first; the flag is then
  // cleared so that a later IsModified can only come from the command.
  data.setNoClass();
  document->SetModifiedFlag(false);
  const vekDataSet sharing(data);  // holds the same sample bodies

  scriptK(3);
  ASSERT_TRUE(run(cmd::KMeans));
  EXPECT_TRUE(ui.allScriptsUsed());
  ASSERT_TRUE(data.isCalibrated());
  // The class index doubles as a feature index: the clusters have become a column, and that column
  // is the class.
  const vekFeatureAttr& cluster = *data.getFeatures().getFeature(data.getClassIndex());
  EXPECT_EQ(cluster.getName(), "Cluster");
  std::set<double> labels;
  // A set keeps each label once, so a size of 3 means that all three requested clusters received
  // examples.
  for (const vekExample& example : data.items()) labels.insert(example.sample[data.getClassIndex()]);
  EXPECT_EQ(labels.size(), 3u);
  EXPECT_TRUE(document->IsModified());
  // The other dataset's examples keep their values only.
  for (const vekExample& example : sharing.items()) EXPECT_EQ(example.sample.size(), 5u);

  // Row 0 holds the headings and data columns count from 1, so five original columns plus Cluster
  // put the new one at column 6.
  for (std::size_t frame : {0u, 1u}) {
    CBrannView& grid = *gridIn(frame);
    EXPECT_EQ(grid.GetColCount(), 6);
    EXPECT_EQ(cellTextOf(grid, 0, 6), "Cluster");
    CGridStyle label, row;
    grid.GetStyleRowCol(1, 6, label);
    EXPECT_EQ(label.interior, CDSFeatureColumn::classBackground);
    // An ordinary column is checked too: it still has an interior colour of its own beside the
    // class background.
    grid.GetStyleRowCol(1, 1, row);
    EXPECT_TRUE(row.interior);
  }
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ModelCommandsTest, KMeansRefusesADataSetWithAClassAndCancelChangesNothing) {
  // The example comes with a class, so the refusal appears before any parameter dialog is shown.
  ASSERT_TRUE(run(cmd::KMeans));
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"The DataSet should not be callibrated"});
  EXPECT_TRUE(ui.dialogsShown().empty());

  vekDataSet& data = *document->GetDataSet();
  data.setNoClass();
  scriptK(3, false);
  ASSERT_TRUE(run(cmd::KMeans));
  EXPECT_FALSE(data.isCalibrated());
  // Still five features: the cancelled run added no cluster column.
  EXPECT_EQ(data.getFeatureCount(), 5);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ModelCommandsTest, TwoThreeDViewsOnOneDocumentFollowItsGrid) {
  ASSERT_TRUE(run(cmd::Create3DDataView));
  ASSERT_TRUE(run(cmd::Create3DDataView));
  // The views are extra frames of the same document, so the document count stays 1 while the
  // frames grow from one to three.
  EXPECT_EQ(app->GetDocManager()->GetOpenDocumentCount(), 1);
  ASSERT_EQ(document->GetFrames().size(), 3u);
  std::vector<CPavorView*> views;
  for (std::size_t frame : {1u, 2u}) {
    views.push_back(dynamic_cast<CPavorView*>(document->GetFrames()[frame]->GetActiveView()));
    ASSERT_NE(views.back(), nullptr);
    // Both surfaces point at the document's own dataset, not at a copy.
    EXPECT_EQ(views.back()->GetSurface().data(), document->GetDataSet());
  }
  EXPECT_GT(ui.waitCount(), 0);
  RecordingTarget targets[2];
  // The targets are attached only now, so their build counts start with the click below and leave
  // out the views' creation.
  for (int i : {0, 1}) views[i]->SetSceneTarget(&targets[i]);
  gridIn(0)->ClickCell(5, 2);
  for (int i : {0, 1}) {
    EXPECT_EQ(targets[i].builds, 1);
    EXPECT_EQ(views[i]->GetSurface().profile().size(), 5u);
    // The views outlive the local targets, so they are detached before the array goes out of
    // scope.
    views[i]->SetSceneTarget(nullptr);
  }
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ModelCommandsTest, TheTwoDViewWritesNumberedPairsIntoThePrivateFolder) {
  const fs::path folder = privateRunFolder();
  // If both folders were the same, the checks that nothing lands in the current one would prove
  // nothing.
  EXPECT_NE(folder, fs::current_path());
  EXPECT_FALSE(fs::exists("D1.NAME"));
  ASSERT_TRUE(run(cmd::Create2DDataView));
  ASSERT_TRUE(run(cmd::Create2DDataView));
  // Each run takes the next number, so the second pair does not overwrite the first.
  for (const char* name : {"D1.NAME", "D1.DATA", "D2.NAME", "D2.DATA"}) EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_FALSE(fs::exists("D1.NAME"));
  // The written data is byte for byte the example's own data file.
  EXPECT_EQ(readBytes(folder / "D2.DATA"), readBytes(examplePair(".data")));
}

TEST_F(ModelCommandsTest, TheTwoDViewNeedsAClass) {
  document->GetDataSet()->setNoClass();
  ASSERT_TRUE(run(cmd::Create2DDataView));
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Data set must be calibrated!"});
}

TEST_F(ModelCommandsTest, TheCommandsNeedADataSet) {
  const unsigned ids[] = {cmd::SnmcDefault,      cmd::SnmcTypicalWeighing,       cmd::SnmcFeatureWeighing,
                          cmd::SnmcDispersionWeighing, cmd::SnmcMinDispersionDistance, cmd::KnnAlgorithm,
                          cmd::RiseAlgorithm,    cmd::KMeans,                    cmd::AverageDeviation,
                          cmd::MissingValueStatistics, cmd::Probabilities,     cmd::MvdmTables,
                          cmd::Create3DDataView, cmd::Create2DDataView};
  // Checked as enabled first, so that the disabled state below is due to the lacking dataset and
  // not to an id that is disabled everywhere.
  for (unsigned id : ids) EXPECT_TRUE(enabled(id)) << id;
  CDSDocument empty;
  for (unsigned id : ids) {
    CCmdUI state(id);
    empty.OnCmdMsg(id, &state);
    EXPECT_FALSE(state.IsEnabled()) << id;
  }
}

TEST_F(ModelCommandsTest, TheLearningCommandsLearnEachModelIntoADocumentOfItsOwn) {
  // The order matters: the position in this array is compared with getVariant further down.
  const unsigned snmc[] = {cmd::SnmcDefault, cmd::SnmcTypicalWeighing, cmd::SnmcFeatureWeighing,
                           cmd::SnmcDispersionWeighing, cmd::SnmcMinDispersionDistance};
  for (unsigned id : snmc) {
    EXPECT_TRUE(enabled(id)) << id;
    ui.scriptDialogOf<CParamListDlg>([](CParamListDlg&) { return true; });
    ASSERT_TRUE(run(id));
  }
  ASSERT_TRUE(run(cmd::KnnAlgorithm));
  ui.scriptDialogOf<CRiseParams>([](CRiseParams&) { return true; });
  ASSERT_TRUE(run(cmd::RiseAlgorithm));
  EXPECT_TRUE(ui.allScriptsUsed());
  EXPECT_TRUE(ui.messages().empty());

  std::vector<CDocument*> models;
  app->GetLDDocuments(models);
  // Five SNMC variants, one kNN and one RISE model make seven. The checks below rely on the list
  // keeping the order of creation: 0 to 4, then 5, then 6.
  ASSERT_EQ(models.size(), 7u);
  for (int variant = 0; variant < 5; ++variant) {
    auto* model = dynamic_cast<CLD_SNMCDoc*>(models[variant]);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetSNMCLD()->getVariant(), variant);
    EXPECT_EQ(model->GetTrainingSource(), document->GetTitle());
  }
  EXPECT_NE(dynamic_cast<CLD_kNNDoc*>(models[5]), nullptr);
  EXPECT_EQ(models[6]->GetTitle(), "Rise Learned Data : " + document->GetTitle());
}

TEST_F(ModelCommandsTest, TheLearningCommandsNeedAClass) {
  document->GetDataSet()->setNoClass();
  ASSERT_TRUE(run(cmd::KnnAlgorithm));
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{uncalibratedMessage});
  std::vector<CDocument*> models;
  app->GetLDDocuments(models);
  EXPECT_TRUE(models.empty());
}

TEST_F(ModelCommandsTest, EachStatisticsCommandOpensANewWindowThatGoesWithTheDocument) {
  // Qt requires an application object before the first widget is created.
  qtApplication();
  const unsigned ids[] = {cmd::AverageDeviation, cmd::MissingValueStatistics, cmd::Probabilities, cmd::MvdmTables};
  for (unsigned id : ids) ASSERT_TRUE(run(id));
  // Run a second time to show that a command opens another window instead of reusing the first;
  // the count of 2 below depends on it.
  ASSERT_TRUE(run(cmd::AverageDeviation));
  // A QPointer turns null when its widget is destroyed, so the final wait can tell a destroyed
  // window from a hidden one.
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) windows.emplace_back(widget);
  // The argument is only a type tag and is never dereferenced, hence the null pointers passed in.
  // Stripping pointer and const from its type gives the window class to count.
  const auto count = [&windows](const auto* kind) {
    using Window = std::remove_cv_t<std::remove_pointer_t<decltype(kind)>>;
    return std::count_if(windows.begin(), windows.end(), [](const QPointer<QWidget>& w) { return qobject_cast<Window*>(w.data()); });
  };
  EXPECT_EQ(count(static_cast<CAvgStatisticDlg*>(nullptr)), 2);
  EXPECT_EQ(count(static_cast<CMissingValueStatistics*>(nullptr)), 1);
  EXPECT_EQ(count(static_cast<CFeatureDistribsDlg*>(nullptr)), 1);
  EXPECT_EQ(count(static_cast<CMVDMTableDlg*>(nullptr)), 1);
  EXPECT_TRUE(ui.messages().empty());

  document->OnCloseDocument();
  // The windows may go only once events are processed, so the loop is pumped until every pointer
  // is null.
  EXPECT_TRUE(pumpUntil([&] {
    return std::all_of(windows.begin(), windows.end(), [](const QPointer<QWidget>& w) { return w.isNull(); });
  }));
}
