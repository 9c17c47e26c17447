/*
 * Runs the visualiser's child window. The constructor maps commands to handlers and builds the
 * toolbar, splitter and status bar; the views arrive later through OnViewAdded. Toolbar and menu
 * commands end in the same handlers, which change the mode, the settings or the model and then
 * have the document update its views. The relief and knn settings live here and are passed to the
 * model when a calculation or classification starts. A timer polls the model for progress and
 * errors.
 */
#include "app/visualiser/C3WaySplitterFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <memory>

#include "app/CMainFrame.h"
#include "app/visualiser/CMyToolBar.h"
#include "docview/CommandIds.h"
#include "docview/UIServices.h"
#include "visualiser/dialogs/CNNSetupDlg.h"
#include "visualiser/dialogs/CReliefFSetupDlg.h"
#include "visualiser/dialogs/VisualiserWarning.h"
#include "visualiser/document/CMainDoc.h"
#include "visualiser/model/CPCModel.h"
#include "visualiser/views/CLeftPaneFormView.h"
#include "visualiser/views/CMyScrollView.h"

C3WaySplitterFrame::C3WaySplitterFrame(CMultiDocTemplate& docTemplate, CMainFrame& main) : CChildFrame(docTemplate, main) {
  // The mode is the command id less 33000, so 33002 selects mode 2. The command ids and the mode
  // numbers must keep this distance, which the check mark below relies on too.
  OnCommandRange(GlobalViewMode, RulesMode, [this](unsigned id) { SwitchMode(static_cast<int>(id - 33000)); });
  OnUpdateCommandRange(GlobalViewMode, RulesMode, [this](CCmdUI& state) {
    state.Enable();
    state.SetCheck(static_cast<unsigned>(mode_) + 33000 == state.GetID());
  });
  OnCommand(UseWeights, [this] { OnUseWeights(); });
  OnUpdateCommand(UseWeights, [this](CCmdUI& state) {
    enableWithModel(state);
    state.SetCheck(model() && model()->isUsingWeights());
  });
  // The relief settings are read when the command runs, so a change in the setup dialog counts
  // from the next calculation.
  OnCommand(CalculateWeights, [this] {
    model()->startWeightCalculation(relief_.nominalDistanceMode, relief_.distanceMode, relief_.weightMode, relief_.border);
  });
  OnUpdateCommand(CalculateWeights, [this](CCmdUI& state) { enableWithModel(state); });
  OnCommand(ReliefSetup, [this] { OnReliefSetup(); });
  OnCommand(KnnSetup, [this] { OnKnnSetup(); });
  OnUpdateCommand(KnnSetup, [this](CCmdUI& state) { enableWithModel(state); });
  // The parallel coordinates print whichever pane is the active one.
  for (unsigned id : {cmd::FilePrint, cmd::FilePrintPreview}) {
    // Both handlers forward to OnCmdMsg of the scroll view: a null state runs the command, a given
    // state asks whether it is available. When the view is absent or does not handle it, the
    // command is greyed.
    OnCommand(id, [this, id] {
      if (scrollView_) scrollView_->OnCmdMsg(id, nullptr);
    });
    OnUpdateCommand(id, [this, id](CCmdUI& state) {
      if (!scrollView_ || !scrollView_->OnCmdMsg(id, &state)) state.Enable(false);
    });
  }

  main.HideControlBars();
  main.showMaximized();
  // Must come before any view is added, since OnViewAdded puts the widgets into splitter_.
  buildClient();
  // Only connected here; polling begins in showEvent.
  connect(&timer_, &QTimer::timeout, this, [this] { runCommandGuarded([this] { OnTimer(); }); });
}

C3WaySplitterFrame::~C3WaySplitterFrame() = default;

void C3WaySplitterFrame::buildClient() {
  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Toolbar buttons send their id through OnCmdMsg, so they reach the handlers registered in the
  // constructor and need none of their own.
  toolBar_ = new CMyToolBar(
      client, [this](unsigned id) { runCommandGuarded([&] { OnCmdMsg(id, nullptr); }); },
      [this](int index) {
        runCommandGuarded([&] {
          if (scrollView_) scrollView_->ShowClass(index);
        });
      });
  toolBar_->showMode(mode_);
  splitter_ = new QSplitter(Qt::Horizontal, client);
  splitter_->setObjectName("CViewExSplitWnd");
  splitter_->setChildrenCollapsible(false);
  statusBar_ = new QStatusBar(client);
  statusPane_ = new QLabel(statusBar_);
  statusBar_->addWidget(statusPane_, 1);
  layout->addWidget(toolBar_);
  layout->addWidget(splitter_, 1);
  layout->addWidget(statusBar_);
  setWidget(client);
}

// The template's view is the left pane; the parallel coordinates join it on the document.
void C3WaySplitterFrame::OnViewAdded(CView& view) {
  // Runs once per view. The left pane comes first and its last line adds the scroll view, which
  // passes through this method again and takes the branch below.
  auto* windowView = dynamic_cast<CWindowView*>(&view);
  if (!windowView) return;
  splitter_->addWidget(windowView->CreateWidget(splitter_));
  if (auto* scroll = dynamic_cast<CMyScrollView*>(&view)) {
    scrollView_ = scroll;
    scrollView_->SetMode(mode_);
    // Index 1 is the scroll view, because the left pane was inserted before it. It takes the extra
    // width when the window grows; the starting sizes of 200 and 800 give it four fifths.
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({leftPaneWidth, 4 * leftPaneWidth});
    return;
  }
  leftPane_ = dynamic_cast<CLeftPaneFormView*>(&view);
  if (leftPane_ && view.GetDocument()) AddView(std::make_unique<CMyScrollView>(), *view.GetDocument());
}

void C3WaySplitterFrame::showEvent(QShowEvent* event) {
  CChildFrame::showEvent(event);
  // Each showing refills the class box and so returns it to "All Classes". Starting a timer that
  // already runs just begins its interval again.
  runCommandGuarded([this] { FillClassCombo(); });
  timer_.start(pollInterval);
}

CMainDoc* C3WaySplitterFrame::document() const { return dynamic_cast<CMainDoc*>(GetActiveDocument()); }

CPCModel* C3WaySplitterFrame::model() const {
  const CMainDoc* doc = document();
  return doc ? doc->GetModel() : nullptr;
}

void C3WaySplitterFrame::enableWithModel(CCmdUI& state) const { state.Enable(model() != nullptr); }

void C3WaySplitterFrame::updateAll() {
  if (CDocument* doc = GetActiveDocument()) doc->UpdateAllViews(nullptr);
}

void C3WaySplitterFrame::setPointText(const std::string& text) { toolBar_->pointText()->setText(QString::fromStdString(text)); }

std::string C3WaySplitterFrame::GetPointText() const { return toolBar_->pointText()->text().toStdString(); }

void C3WaySplitterFrame::setStatusText(const std::string& text) { statusPane_->setText(QString::fromStdString(text)); }

std::string C3WaySplitterFrame::GetStatusText() const { return statusPane_->text().toStdString(); }

void C3WaySplitterFrame::FillClassCombo() {
  QComboBox* combo = toolBar_->classCombo();
  combo->clear();
  combo->addItem("All Classes");
  if (const CPCModel* data = model()) {
    // "All Classes" holds index 0, so class value c stands at index c + 1: label 2 is the fourth
    // entry. Without a model it is the sole entry.
    const std::size_t classes = data->getValueCount(data->getClassAttribute());
    for (std::size_t c = 0; c < classes; ++c)
      combo->addItem(QString::fromStdString(data->getTrainingSet().getLabelName(static_cast<rtzLabel>(c))));
  }
  combo->setCurrentIndex(0);
}

void C3WaySplitterFrame::SwitchMode(int mode) {
  // Choosing the current mode again changes nothing, so the instance and the rules survive it.
  if (mode == mode_) return;
  mode_ = mode;
  toolBar_->showMode(mode);
  // The point last described belongs to the picture of the mode left.
  setPointText({});
  if (scrollView_) scrollView_->SetMode(mode);
  if (CMainDoc* doc = document()) doc->ClearInstance();
  // These two modes start with the rules reset and the attributes in their loaded order. The views
  // are updated last, so they draw the finished state.
  if ((mode == Classification || mode == Rules) && model()) {
    model()->resetRules();
    if (scrollView_) scrollView_->SortAttributes(CPCModel::AsLoaded);
  }
  updateAll();
}

void C3WaySplitterFrame::OnTimer() {
  // Without a model the state is CPCModel::Ready at 0 percent. With one, getCalcState also fills
  // percent: state 2 at 40 reads "classification - 40%".
  const CPCModel* data = model();
  int percent = 0;
  const int state = data ? data->getCalcState(percent) : CPCModel::Ready;
  const std::string progress = std::to_string(percent) + "%";
  switch (state) {
    case 0:
      setStatusText("ready");
      break;
    case 1:
      setStatusText("calculating weights - " + progress);
      break;
    case 2:
      setStatusText("classification - " + progress);
      break;
    case 3:
      setStatusText("performing crossvalidation - " + progress);
      break;
    default:
      setStatusText("READY");
  }
  // A calculation that failed says why, once.
  if (CPCModel* owner = model()) {
    const std::string failure = owner->takeCalculationError();
    if (!failure.empty()) messageBox(failure, MessageButtons::Ok, MessageIcon::Error);
  }
}

// Needs a model, which is why the command is enabled only with one. useWeights reports whether the
// switch took place; when it did not, the views are left alone and the user is told why.
void C3WaySplitterFrame::OnUseWeights() {
  CPCModel& data = *model();
  if (data.useWeights(!data.isUsingWeights())) {
    updateAll();
    return;
  }
  visualiserWarning("Calculation of the weights is not complete or not started at all.\n      Please run calculation or wait...");
}

// The dialog works on copies, so cancelling leaves relief_ as it was.
void C3WaySplitterFrame::OnReliefSetup() {
  CReliefFSetupDlg dialog;
  dialog.nominalDistanceMode = relief_.nominalDistanceMode;
  dialog.distanceMode = relief_.distanceMode;
  dialog.weightMode = relief_.weightMode;
  dialog.border = relief_.border;
  if (!UIServices::current().runDialog(dialog)) return;
  // Filled by position, in the order ReliefSettings declares its fields. Swapping two of the ints
  // would still compile.
  relief_ = {dialog.nominalDistanceMode, dialog.distanceMode, dialog.weightMode, dialog.border};
}

void C3WaySplitterFrame::OnKnnSetup() {
  CNNSetupDlg dialog;
  dialog.nominalDistanceMode = knn_.nominalDistanceMode;
  dialog.distanceMode = knn_.distanceMode;
  dialog.weightsMode = knn_.weightsMode;
  dialog.k = static_cast<long>(knn_.k);
  // The largest k offered is one less than the number of instances: 150 instances give 149. The
  // cast comes before the subtraction, so a count of 0 gives -1 and does not wrap round.
  dialog.largestK = static_cast<long>(model()->getInstanceCount()) - 1;
  if (!UIServices::current().runDialog(dialog)) return;
  knn_ = {dialog.nominalDistanceMode, dialog.distanceMode, dialog.weightsMode, static_cast<unsigned>(dialog.k)};
}

// Uses the settings last confirmed in OnKnnSetup, or the defaults with k = 1. The class is stored
// and the neighbours are switched on before updateAll, so one update shows both.
void C3WaySplitterFrame::classifyNewInstance() {
  CPCModel& data = *model();
  if (!data.hasInstanceValues()) {
    visualiserWarning("Choose values for the instance!");
    return;
  }
  CWaitCursor wait;
  // Stays until the next OnTimer writes the calculation state over it.
  setStatusText("Classification of new example");
  const rtzLabel label = data.classifyInstance(knn_.nominalDistanceMode, knn_.distanceMode, knn_.k, knn_.weightsMode);
  data.setInstanceClass(label);
  if (scrollView_) scrollView_->ShowNeighbours(true);
  updateAll();
}
