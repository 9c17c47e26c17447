// The dataset document's modelling, statistics and view commands.
#include <memory>
#include <string>

#include "app/CDSDocument.h"
#include "app/CKorvanApp.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CParamListDlg.h"
#include "app/models/CLD_RISEDoc.h"
#include "app/models/CLD_SNMCDoc.h"
#include "app/models/CLD_kNNDoc.h"
#include "app/statistics/StatisticsWindows.h"
#include "app/visualiser/OpenInVisualiser.h"
#include "dataset/vekDataSet.h"
#include "docview/CFrameWnd.h"
#include "docview/CMultiDocTemplate.h"
#include "docview/UIServices.h"
#include "learn/modifiers/vekKMeansTransform.h"
#include "visualiser/document/CMainDoc.h"

namespace {

// A statistics window over the document: modeless, it deletes itself when it closes (or
// with the document).
template <class Window>
void showStatistics(CDSDocument& document) {
  (new Window(document))->show();
}

}  // namespace

// Registration through OnDataSetCommand lets the handlers dereference the dataset. It does not
// look at the class: OnKMeans, which refuses a dataset with a class, and OnCreate2DDataView, which
// requires one, test that themselves.
void CDSDocument::RegisterModelCommands() {
  // The position in this array is the variant number given to LearnFrom: SnmcFeatureWeighing, for
  // example, learns with variant 2. Reordering the entries changes what the commands learn.
  const unsigned snmcVariants[] = {cmd::SnmcDefault, cmd::SnmcTypicalWeighing, cmd::SnmcFeatureWeighing,
                                   cmd::SnmcDispersionWeighing, cmd::SnmcMinDispersionDistance};
  // The bound must equal the array's length. The variant is captured by value because the handlers
  // run long after the loop has ended.
  for (int variant = 0; variant < 5; ++variant)
    OnDataSetCommand(snmcVariants[variant], [this, variant] { CLD_SNMCDoc::LearnFrom(*this, variant); });
  OnDataSetCommand(cmd::KnnAlgorithm, [this] { CLD_kNNDoc::LearnFrom(*this); });
  OnDataSetCommand(cmd::RiseAlgorithm, [this] { CLD_RISEDoc::LearnFrom(*this); });
  OnDataSetCommand(cmd::AverageDeviation, [this] { showStatistics<CAvgStatisticDlg>(*this); });
  OnDataSetCommand(cmd::MissingValueStatistics, [this] { showStatistics<CMissingValueStatistics>(*this); });
  OnDataSetCommand(cmd::Probabilities, [this] { showStatistics<CFeatureDistribsDlg>(*this); });
  OnDataSetCommand(cmd::MvdmTables, [this] { showStatistics<CMVDMTableDlg>(*this); });
  OnDataSetCommand(cmd::KMeans, [this] { OnKMeans(); });
  OnDataSetCommand(cmd::Create3DDataView, [this] { OnCreate3DDataView(); });
  OnDataSetCommand(cmd::Create2DDataView, [this] { OnCreate2DDataView(); });
}

void CDSDocument::OnKMeans() {
  vekDataSet& dataset = *GetDataSet();
  if (dataset.isCalibrated()) {
    messageBox("The DataSet should not be callibrated", MessageButtons::Ok, MessageIcon::Default);
    return;
  }
  FactoryParams::KMeansList params;
  CParamListDlg dialog(params, "kMeans Algorithm Parameters");
  if (!UIServices::current().runDialog(dialog)) return;
  const std::unique_ptr<CreatorBase> creator = vekKMeansTransform::Factory::instance().createCreator(params);
  // The cast to a reference throws std::bad_cast if the factory hands out another kind of creator,
  // so no null can get through.
  const std::unique_ptr<vekKMeansTransform> transform =
      dynamic_cast<const vekKMeansTransform::Creator&>(*creator).createTransform();
  // An exception during training leaves the method before modify runs and before the document is
  // marked modified.
  transform->train(dataset);
  // The cluster feature is written into the sample bodies, which other datasets may share.
  dataset.makeItemsUnique();
  transform->modify(dataset);
  SetModifiedFlag();
  // With no sender, no view is left out of the update.
  UpdateAllViews(nullptr, HintClassSet);
}

void CDSDocument::OnCreate3DDataView() {
  const CWaitCursor wait;
  const CKorvanApp* app = CKorvanApp::instance();
  CMultiDocTemplate* pavor = app ? app->Get3DViewTemplate() : nullptr;
  if (!pavor) return;
  // The new frame is made over this same document, so its view works on the document's dataset and
  // current example, not on a copy.
  CFrameWnd* frame = pavor->CreateNewFrame(*this);
  if (!frame) return;
  pavor->InitialUpdateFrame(*frame);
}

void CDSDocument::OnCreate2DDataView() {
  vekDataSet& dataset = *GetDataSet();
  if (!dataset.isCalibrated()) {
    messageBox("Data set must be calibrated!", MessageButtons::Ok, MessageIcon::Default);
    return;
  }
  // One counter serves all documents for the whole program run: names go D1, D2, D3, and a number
  // is used up even when no window comes of it.
  static int counter = 0;
  if (CMainDoc* shown = openInVisualiser(dataset, "D" + std::to_string(++counter), GetTitle()))
    showVisualiserFrame(*shown);
}
