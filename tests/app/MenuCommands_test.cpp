// Every command of every menu bar, of the toolbar, of the accelerator keys, of the context
// menus and every button of the document's window, walked in the main window for each kind of
// document as the user sees it: each must be handled and enabled, except where the workbench
// deliberately disables it (the tables below, each entry with its reason).
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>
#include <set>

#include "MainWindowFixture.h"
#include "app/CBrannView.h"
#include "app/QtMenus.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CParamListDlg.h"
#include "app/dialogs/CRiseParams.h"
#include "app/models/CLD_SNMCView.h"
#include "app/visualiser/C3WaySplitterFrame.h"
#include "dbbrowser/CDaoTreeView.h"
#include "docview/CRecentFileList.h"
#include "docview/CommandIds.h"
#include "visualiser/views/CMyScrollView.h"
#include "visualiser/views/CPCVisualizer.h"

namespace {

// The window the user works in when the menus are walked.
enum class Scene { NoDocument, DataSet, DataSetWithoutClass, EmptyDataSet, TestDocument, SNMCModel, KNNModel,
                   RISEModel, View3D, Visualiser, Database };

const char* nameOf(Scene scene) {
  switch (scene) {
    case Scene::NoDocument: return "no document";
    case Scene::DataSet: return "dataset";
    case Scene::DataSetWithoutClass: return "dataset without a class";
    case Scene::EmptyDataSet: return "empty dataset document";
    case Scene::TestDocument: return "test document";
    case Scene::SNMCModel: return "SNMC model";
    case Scene::KNNModel: return "kNN model";
    case Scene::RISEModel: return "RISE model";
    case Scene::View3D: return "3D view";
    case Scene::Visualiser: return "visualiser";
    case Scene::Database: return "database";
  }
  return "?";
}

struct ExpectedDisabled {
  std::set<Scene> scenes;  // empty: in every scene
  std::vector<unsigned> ids;
  const char* reason;
  const char* place = nullptr;  // only in the menus of this place ("nominal column")
};

const std::set<Scene> modelScenes{Scene::SNMCModel, Scene::KNNModel, Scene::RISEModel};

// The commands of the menu bar, the toolbar and the keys that stay disabled on purpose, with
// the reason.
// Besides these, the recent-file placeholder is off while the list is empty.
const std::vector<ExpectedDisabled> expectedDisabled = {
    // The document menus list it, but nothing handles it.
    {{}, {cmd::FilePrintSetup}, "no handler"},
    // The toolbar offers the clipboard, but no window of the workbench takes it.
    {{}, {cmd::EditCut, cmd::EditCopy, cmd::EditPaste}, "no window uses the clipboard"},
    // The accelerator table has Undo keys, but nothing in the workbench undoes through them.
    {{}, {cmd::EditUndo}, "nothing undoes"},
    // Without a document there is nothing to save or print, and no window to move to or close.
    {{Scene::NoDocument}, {cmd::FileSave, cmd::FilePrint}, "no document to save or print"},
    {{Scene::NoDocument}, {cmd::NextPane, cmd::PrevPane, cmd::WindowClose}, "no window"},
    // Only the grids, the 3D view and the visualiser print; the forms and the tree do not.
    {{Scene::SNMCModel, Scene::KNNModel, Scene::RISEModel, Scene::Database},
     {cmd::FilePrint},
     "the window does not print"},
    // These work per class.
    {{Scene::DataSetWithoutClass},
     {cmd::ReplaceMissingConditionally, cmd::RemoveOutliersConditionally, cmd::ExtractClasses,
      cmd::SplitConditionally, cmd::RemoveByKnn},
     "needs a class"},
    // A dataset document made by File New holds no dataset: there is nothing to work on.
    {{Scene::EmptyDataSet},
     {cmd::FileSave, cmd::FileSaveAs, cmd::Create3DDataView, cmd::Create2DDataView, cmd::CreateTestView,
      cmd::Structure, cmd::EqualWidthBinning, cmd::EqualFrequencyBinning,
      cmd::MvdmClusteringDiscretization, cmd::EntropyDiscretization, cmd::CentersClusteringDiscretization,
      cmd::MaxRangeTransform, cmd::ZTransform, cmd::RemoveAllMissing, cmd::ReplaceMissingConditionally,
      cmd::ReplaceMissingUnconditionally, cmd::RemoveOutliersConditionally, cmd::RemoveOutliersUnconditionally,
      cmd::RemoveByKnn, cmd::AddNoisyData, cmd::ChangeDataWithNoise, cmd::SplitUnconditionally,
      cmd::SplitConditionally, cmd::AppendDataSet, cmd::ExtractClasses, cmd::RemoveLastColumn,
      cmd::DuplicateDataSet, cmd::SnmcDefault, cmd::SnmcTypicalWeighing, cmd::SnmcFeatureWeighing,
      cmd::SnmcDispersionWeighing, cmd::SnmcMinDispersionDistance, cmd::KnnAlgorithm, cmd::RiseAlgorithm,
      cmd::KMeans, cmd::AverageDeviation, cmd::MissingValueStatistics, cmd::Probabilities, cmd::MvdmTables,
      cmd::DataSetEvaluationMethod},
     "no dataset"},
    // The model menu's evaluation evaluates an algorithm on a dataset, which a model
    // document does not hold.
    {modelScenes, {cmd::DataSetEvaluationMethod}, "no dataset to evaluate on"},
    // The model menu's "&Prototypes" and "Clusterize" belong to the SNMC document.
    {{Scene::KNNModel, Scene::RISEModel}, {cmd::Prototypes, cmd::Clusterize}, "only an SNMC model has prototypes"},
    // Saving would write the document over the database file.
    {{Scene::Database}, {cmd::FileSave}, "a database is not saved"},
};

// The context menus' commands that stay disabled on purpose.
const std::vector<ExpectedDisabled> expectedDisabledInContextMenus = {
    // "Data Precision" sets the decimals of a continuous feature.
    {{Scene::DataSet, Scene::DataSetWithoutClass, Scene::TestDocument},
     {cmd::DataPrecision},
     "a nominal feature shows no decimals",
     "nominal column"},
    // The column's per-class replacement and outlier removal work per class.
    {{Scene::DataSetWithoutClass},
     {cmd::ReplaceMissingOfColumnPerClass, cmd::RemoveOutliersOfColumnPerClass},
     "needs a class"},
};

// The placeholder of the recent-file list stands for an empty list.
bool noRecentFiles(const CWinApp& app) { return !app.GetRecentFileList() || app.GetRecentFileList()->GetSize() == 0; }

class MenuCommandsTest : public MainWindowAppTest {
 protected:
  void TearDown() override {
    ui.answerMessage(MessageAnswer::No);
    app->GetDocManager()->CloseAllDocuments();
    MainWindowAppTest::TearDown();
  }

  // Opens the documents that make the scene and leaves its window active.
  void enter(Scene scene) {
    if (scene == Scene::NoDocument) return;
    if (scene == Scene::Database) {
      fs::copy_file(examplePair(".db"), path("orchard.db"));
      ASSERT_NE(app->OpenDocumentFile(path("orchard.db")), nullptr);
      return;
    }
    if (scene == Scene::Visualiser) {
      ASSERT_NE(app->GetVisualiserTemplate()->OpenDocumentFile(copyExample("kb")), nullptr);
      return;
    }
    if (scene == Scene::EmptyDataSet) {
      ASSERT_NE(app->GetTextTemplate()->OpenDocumentFile(""), nullptr);
      return;
    }
    CDSDocument* data = open(copyExample("orchard"));
    ASSERT_NE(data, nullptr);
    switch (scene) {
      case Scene::DataSetWithoutClass: data->GetDataSet()->setNoClass(); break;
      case Scene::TestDocument: {
        auto copy = std::make_unique<vekDataSet>(*data->GetDataSet());
        ASSERT_NE(CDSDocument::CreateDataSetDocument("a test", copy, true), nullptr);
        break;
      }
      case Scene::SNMCModel:
        ui.scriptDialogOf<CParamListDlg>([](CParamListDlg&) { return true; });
        ASSERT_TRUE(app->ExecuteCommand(cmd::SnmcDefault));
        break;
      case Scene::KNNModel: ASSERT_TRUE(app->ExecuteCommand(cmd::KnnAlgorithm)); break;
      case Scene::RISEModel:
        ui.scriptDialogOf<CRiseParams>([](CRiseParams&) { return true; });
        ASSERT_TRUE(app->ExecuteCommand(cmd::RiseAlgorithm));
        break;
      case Scene::View3D: ASSERT_TRUE(app->ExecuteCommand(cmd::Create3DDataView)); break;
      default: break;
    }
    settle();
  }

  bool expectedOff(Scene scene, unsigned id, const std::vector<ExpectedDisabled>& table = expectedDisabled,
                   const std::string& where = {}) const {
    if (id == cmd::FileMruFirst && &table == &expectedDisabled) return noRecentFiles(*app);
    for (const ExpectedDisabled& entry : table)
      if ((entry.scenes.empty() || entry.scenes.count(scene)) && (!entry.place || where.starts_with(entry.place)) &&
          std::find(entry.ids.begin(), entry.ids.end(), id) != entry.ids.end())
        return true;
    return false;
  }

  // One line for every command the scene shows that is off although it should be on, or on
  // although the table says it is off (so the table stays true).
  void walk(Scene scene, const QString& where, const QList<QAction*>& actions, std::vector<std::string>& found) {
    for (QAction* action : actions) {
      if (QMenu* popup = action->menu()) {
        emit popup->aboutToShow();  // as when the user opens it: its commands are brought up to date
        walk(scene, where + " > " + popup->title(), popup->actions(), found);
        continue;
      }
      const unsigned id = qtmenu::commandOf(action);
      if (id == 0) continue;
      CCmdUI state(id);
      const bool handled = window().OnCmdMsg(id, &state);
      const std::string place = (where + " > " + action->text()).toStdString();
      report(scene, place, id, handled, state.IsEnabled() && action->isEnabled(), expectedOff(scene, id), found);
    }
  }
  static void report(Scene scene, const std::string& where, unsigned id, bool handled, bool enabled, bool expectedOff,
                     std::vector<std::string>& found) {
    const bool on = handled && enabled;
    if (on != expectedOff) return;
    const char* what = on ? "enabled, though listed as disabled" : handled ? "disabled" : "unhandled";
    found.push_back(std::string(nameOf(scene)) + ": " + where + " (" + std::to_string(id) + ") " + what);
  }

  // A context menu as its target fills it in when it opens.
  void walkContextMenu(Scene scene, const std::string& where, const CMenuItemDef& popup, CCmdTarget& target,
                       std::vector<std::string>& found) const {
    for (const CMenuItemDef& item : popup.items) {
      if (item.kind == CMenuItemDef::Kind::Popup)
        walkContextMenu(scene, where + " > " + item.text, item, target, found);
      if (item.kind != CMenuItemDef::Kind::Command) continue;
      CCmdUI state(item.id);
      const bool handled = target.OnCmdMsg(item.id, &state);
      report(scene, where + " > " + state.GetText().value_or(item.text), item.id, handled, state.IsEnabled(),
             expectedOff(scene, item.id, expectedDisabledInContextMenus, where), found);
    }
  }
  // The next context menu is walked and closed without a choice.
  void walkNextContextMenu(Scene scene, const std::string& where, std::vector<std::string>& found) {
    ui.scriptPopup([this, scene, where, &found](const CMenuItemDef& popup, CCmdTarget& target) {
      walkContextMenu(scene, where + " " + popup.text, popup, target, found);
      return 0u;
    });
  }

  // Right clicks on every place of the active window that has a context menu.
  std::vector<std::string> offContextCommands(Scene scene) {
    // An open model adds its items to the grids' menus.
    CDSDocument* source = open(copyExample("source"));
    if (!source || !app->ExecuteCommand(cmd::KnnAlgorithm)) ADD_FAILURE() << "no model";
    enter(scene);
    settle();
    std::vector<std::string> found;
    CView* view = window().MDIGetActive()->GetActiveView();
    if (auto* grid = dynamic_cast<CBrannView*>(view)) {
      for (long c = 1; c <= grid->GetColCount(); ++c) {
        const bool nominal = grid->GetColumnFeature(c)->isNominal();
        walkNextContextMenu(scene, (nominal ? "nominal column " : "continuous column ") + std::to_string(c), found);
        grid->ContextMenuAt(0, c, 0, 0);
      }
      walkNextContextMenu(scene, "row", found);
      grid->ContextMenuAt(1, 0, 0, 0);
      walkNextContextMenu(scene, "cell", found);
      grid->ContextMenuAt(1, 1, 0, 0);
    } else if (auto* model = dynamic_cast<CLD_SNMCView*>(view)) {
      walkNextContextMenu(scene, "prototypes", found);
      model->GetPrototypesGrid().OnGridMenu(0, 0);
    } else if (auto* tree = dynamic_cast<CDaoTreeView*>(view)) {
      CTreeNode* root = tree->GetTreeCtrl().GetRootItem();
      for (const auto& [section, item] : {std::pair{"Tables", "orchard"}, std::pair{"QueryDefs", "Ripe Fruit"}}) {
        walkNextContextMenu(scene, item, found);
        tree->OnRightClick(root->child(section)->child(item), 0, 0);
      }
    } else if (auto* frame = dynamic_cast<C3WaySplitterFrame*>(window().MDIGetActive())) {
      CMyScrollView& canvas = *frame->GetScrollView();
      const CPCVisualizer& drawing = *canvas.GetVisualizer();
      for (int mode : {1, 2, 3}) {
        canvas.SetMode(mode);
        walkNextContextMenu(scene, "mode " + std::to_string(mode), found);
        canvas.OnContextMenu(QPoint(drawing.axisX(0), drawing.baseline() - 10), QPoint());
      }
    }
    if (ui.popupsShown().empty()) ADD_FAILURE() << nameOf(scene) << ": no context menu opened";
    EXPECT_TRUE(ui.allScriptsUsed()) << nameOf(scene) << ": a right click opened no menu";
    return found;
  }

  // The push buttons of the active window, which run their commands directly: none is off.
  void walkButtons(Scene scene, std::vector<std::string>& found) {
    auto* frame = dynamic_cast<QWidget*>(window().MDIGetActive());
    if (!frame) return;
    for (QPushButton* button : frame->findChildren<QPushButton*>())
      if (button->isVisibleTo(frame) && !button->isEnabled())
        found.push_back(std::string(nameOf(scene)) + ": button " + button->text().toStdString() + " disabled");
  }

  // The keys of the main window's accelerator table, as their commands answer them.
  void walkAccelerators(Scene scene, std::vector<std::string>& found) {
    for (const CAcceleratorDef& key : *app->GetResources().FindAccelerators(res::MainFrame)) {
      CCmdUI state(key.id);
      const bool handled = window().OnCmdMsg(key.id, &state);
      report(scene, "key " + key.keys, key.id, handled, state.IsEnabled(), expectedOff(scene, key.id), found);
    }
  }

  std::vector<std::string> offCommands(Scene scene) {
    enter(scene);
    settle();
    std::vector<std::string> found;
    walk(scene, "menu", window().menuBar()->actions(), found);
    window().UpdateToolbar();
    walk(scene, "toolbar", window().toolBar()->actions(), found);
    walkButtons(scene, found);
    walkAccelerators(scene, found);
    return found;
  }
};

class EveryScene : public MenuCommandsTest, public ::testing::WithParamInterface<Scene> {};
class EveryContextMenu : public MenuCommandsTest, public ::testing::WithParamInterface<Scene> {};

std::string sceneName(const ::testing::TestParamInfo<Scene>& info) {
  std::string name = nameOf(info.param);
  std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
  return name;
}

}  // namespace

TEST_P(EveryScene, EveryMenuCommandIsEnabledWhereTheWorkbenchOffersIt) {
  const std::vector<std::string> off = offCommands(GetParam());
  for (const std::string& line : off) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(MenuCommands, EveryScene,
                         ::testing::Values(Scene::NoDocument, Scene::DataSet, Scene::DataSetWithoutClass,
                                           Scene::EmptyDataSet, Scene::TestDocument, Scene::SNMCModel,
                                           Scene::KNNModel, Scene::RISEModel, Scene::View3D, Scene::Visualiser,
                                           Scene::Database),
                         sceneName);

TEST_P(EveryContextMenu, EveryContextMenuCommandIsEnabledWhereTheWorkbenchOffersIt) {
  const std::vector<std::string> off = offContextCommands(GetParam());
  for (const std::string& line : off) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(ContextMenus, EveryContextMenu,
                         ::testing::Values(Scene::DataSet, Scene::DataSetWithoutClass, Scene::TestDocument,
                                           Scene::SNMCModel, Scene::Visualiser, Scene::Database),
                         sceneName);
