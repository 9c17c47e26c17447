/*
 * Starts and ends the workbench and connects its document types, default seeds and evaluation
 * commands. Start-up restores the seed list from the profile, registers the templates and then
 * creates the main frame; exit stops the evaluation workers first and then saves the seeds. The
 * template pointers kept at registration later serve to collect the open datasets and learned
 * models. storedSeedsRefused_ links reading, saving and the iterations command: while it is set,
 * the stored list is not overwritten.
 */
#include "app/CKorvanApp.h"
#include "app/evaluation/CDSIterator.h"
#include "app/evaluation/CPairedTestDialog.h"
#include "app/evaluation/CThreadOwnerDialog.h"

#include <QWidget>

#include <locale>
#include <sstream>

#include "app/AppResources.h"
#include "app/CBrannView.h"
#include "app/CDSDocument.h"
#include "app/CDSTestDocument.h"
#include "app/CFileDocManager.h"
#include "app/CGridTestView.h"
#include "app/CMultiFileDocTemplate.h"
#include "app/ResourceIds.h"
#include "app/ThreadPriority.h"
#include "app/dialogs/CAboutDlg.h"
#include "app/dialogs/CInputDialog.h"
#include "app/models/CLD_RISEDoc.h"
#include "app/models/CLD_SNMCDoc.h"
#include "app/models/CLD_SNMCView.h"
#include "app/models/CLD_RISEView.h"
#include "app/models/CLD_kNNView.h"
#include "app/models/CLD_kNNDoc.h"
#include "dbbrowser/CDaoTreeView.h"
#include "dbbrowser/CDbBrowseDoc.h"
#include "docview/CMDIFrameWnd.h"
#include "docview/CommandIds.h"
#include "evaluate/vekDefaultSeeds.h"
#include "runtime/CrtRandom.h"
#include "runtime/TickClock.h"
#include "app/visualiser/C3WaySplitterFrame.h"
#include "views3d/CPavorView.h"
#include "visualiser/document/CMainDoc.h"
#include "visualiser/views/CLeftPaneFormView.h"

namespace {

// Reading and writing share these two names; changing either would leave lists already stored in a
// profile unfound.
const char* const seedSection = "Evaluation";
const char* const seedEntry = "DefSeeds";

// A null template adds nothing, so the document lists can be requested before RegisterTemplates
// has filled the pointers.
void appendDocuments(std::vector<CDocument*>& documents, const CMultiDocTemplate* docTemplate) {
  if (!docTemplate) return;
  for (CDocument* document : docTemplate->GetDocuments()) documents.push_back(document);
}

}  // namespace

CKorvanApp::CKorvanApp(Platform platform)
    : CWinApp("Tesra", std::move(platform), CResourceSet::parse(tesraResourceScript())) {
  OnCommand(cmd::Iterations, [this] { OnIterations(); });
  OnUpdateCommand(cmd::Iterations, [this](CCmdUI& state) { OnUpdateIterations(state); });
  OnCommand(cmd::AppAbout, [this] { OnAppAbout(); });
  OnCommand(cmd::EvaluationMethod, [] { runBatchEvaluationCommand(); });
  // One function runs both tests, told apart by its argument: 0 for the paired test, 1 for
  // Wilcoxon.
  OnCommand(cmd::PairedTest, [] { runPairedTestCommand(0); });
  OnCommand(cmd::WilcoxonTest, [] { runPairedTestCommand(1); });
}

// Also null if the running application object is of another class.
CKorvanApp* CKorvanApp::instance() { return dynamic_cast<CKorvanApp*>(CWinApp::instance()); }

bool CKorvanApp::InitInstance() {
  crt::srand(static_cast<unsigned>(crt::time()));
  // Comes before the profile is read, since the key decides where profile values are looked up.
  SetRegistryKey("Tesra");
  LoadStdProfileSettings(4);
  ReadDefaultSeeds();
  // A manager that is already set is kept. One must exist before RegisterTemplates adds to it.
  if (!GetDocManager()) SetDocManager(std::make_unique<CFileDocManager>());
  RegisterTemplates();

  std::unique_ptr<CMDIFrameWnd> frame = CreateMainFrame();
  if (!frame || !frame->LoadFrame(res::MainFrame)) return false;
  // Ownership of the frame passes on here, so from now on it is reached through GetMainWnd().
  SetMainWnd(std::move(frame));
  // The command line opens nothing: the workbench starts empty.
  GetMainWnd()->ShowWindow();
  lowerThreadPriority();
  return true;
}

int CKorvanApp::ExitInstance() {
  // Every evaluation worker ends before anything it uses goes.
  CThreadOwnerDialog::DeleteAll();
  WriteDefaultSeeds();
  return CWinApp::ExitInstance();
}

void CKorvanApp::ReadDefaultSeeds() {
  const std::string text = GetProfileString(seedSection, seedEntry);
  // Nothing stored, as on a first start, is not an error and gives no message.
  if (text.empty()) return;
  try {
    std::istringstream in(text);
    // The classic locale is used for reading and writing alike, so the stored text does not depend
    // on the number format of the user's language.
    in.imbue(std::locale::classic());
    readSeeds(in);
  } catch (const std::exception& damage) {
    // A read that fails midway may have changed the list already; asking for 0 seeds puts it into
    // a defined, empty state.
    regenerateSeeds(0);
    // The stored list stays as it is for a later program to read, unless the user sets a
    // new one.
    storedSeedsRefused_ = true;
    messageBox(std::string("The default seed list stored in the profile (\"") + seedSection + "\"/\"" + seedEntry +
                   "\") cannot be read: " + damage.what() + ".\nThe evaluations start with no default seeds; the stored " +
                   "list is kept until the number of iterations is set again.",
               MessageButtons::Ok, MessageIcon::Warning);
  }
}

void CKorvanApp::WriteDefaultSeeds() {
  // Saving now would replace the unreadable stored text with the empty list set after the failed
  // read.
  if (storedSeedsRefused_) return;
  std::ostringstream out;
  out.imbue(std::locale::classic());
  writeSeeds(out);
  WriteProfileString(seedSection, seedEntry, out.str());
}

// The order of registration is visible to the user: the Open dialog lists the file types in this
// order and preselects the first.
void CKorvanApp::RegisterTemplates() {
  const auto add = [this](unsigned resourceId, unsigned docStringId, DocumentClass document, ViewClass view) {
    return AddDocTemplate(
        std::make_unique<CMultiFileDocTemplate>(resourceId, docStringId, std::move(document), std::move(view)));
  };
  add(res::DatabaseMenu, res::DatabaseMenu, DocumentClass::of<CDbBrowseDoc>(), ViewClass::of<CDaoTreeView>());
  // Lets the database browser open a dataset without knowing the dataset documents; the result
  // tells it whether a document was created.
  CDbBrowseDoc::SetDataSetOpener([](const std::string& title, std::unique_ptr<vekDataSet>& dataset) {
    return CDSDocument::CreateDataSetDocument(title, dataset) != nullptr;
  });
  // This template makes CDSDocument as well, but GetDataSetDocuments leaves it out, so its
  // documents do not appear among the open datasets.
  view3DTemplate_ = add(res::PavorMenu, res::PavorMenu, DocumentClass::of<CDSDocument>(), ViewClass::of<CPavorView>());
  textTemplate_ = add(res::DataSetMenu, res::DataSetMenu, DocumentClass::of<CDSDocument>(), ViewClass::of<CBrannView>());
  // Same menu, document and view as the text template; only the document string differs. The test
  // template below shares that string but has its own menu, document class and view.
  storageTemplate_ =
      add(res::DataSetMenu, res::StorageDocString, DocumentClass::of<CDSDocument>(), ViewClass::of<CBrannView>());
  testTemplate_ =
      add(res::TestMenu, res::StorageDocString, DocumentClass::of<CDSTestDocument>(), ViewClass::of<CGridTestView>());
  snmcTemplate_ = add(res::ModelMenu, res::ModelMenu, DocumentClass::of<CLD_SNMCDoc>(), ViewClass::of<CLD_SNMCView>());
  knnTemplate_ = add(res::ModelMenu, res::KnnDocString, DocumentClass::of<CLD_kNNDoc>(), ViewClass::of<CLD_kNNView>());
  riseTemplate_ = add(res::ModelMenu, res::RiseDocString, DocumentClass::of<CLD_RISEDoc>(), ViewClass::of<CLD_RISEView>());
  visualiserTemplate_ =
      add(res::VisualiserMenu, res::VisualiserMenu, DocumentClass::of<CMainDoc>(), ViewClass::of<CLeftPaneFormView>());
  // The cast holds because add creates nothing but CMultiFileDocTemplate objects.
  static_cast<CMultiFileDocTemplate*>(visualiserTemplate_)
      ->SetFrameClass([](CMultiDocTemplate& t, CMainFrame& main) { return new C3WaySplitterFrame(t, main); });
}

void CKorvanApp::GetLDDocuments(std::vector<CDocument*>& documents) const {
  // The caller's list is replaced, not extended.
  documents.clear();
  for (const CMultiDocTemplate* t : {snmcTemplate_, knnTemplate_, riseTemplate_}) appendDocuments(documents, t);
}

void CKorvanApp::GetDataSetDocuments(std::vector<CDocument*>& documents) const {
  documents.clear();
  for (const CMultiDocTemplate* t : {textTemplate_, storageTemplate_, testTemplate_}) appendDocuments(documents, t);
}

std::vector<CDSDocument*> CKorvanApp::GetDataSetDocumentsWithData() const {
  std::vector<CDocument*> all;
  GetDataSetDocuments(all);
  std::vector<CDSDocument*> filled;
  // The templates return plain CDocument pointers, so each is checked for its type before its
  // dataset is asked for.
  for (CDocument* document : all)
    if (auto* data = dynamic_cast<CDSDocument*>(document); data && data->GetDataSet()) filled.push_back(data);
  return filled;
}

void CKorvanApp::DisposeOwnerDialog(QWidget* dialog) {
  if (!dialog) return;
  dialog->close();
  // deleteLater postpones the deletion until control is back in the event loop, so a dialog may
  // call this from one of its own handlers.
  dialog->deleteLater();
}

void CKorvanApp::OnIterations() {
  CInputDialog dialog;
  dialog.prompt = "Number of iterations :";
  dialog.value = std::to_string(getDefaultSeedCount());
  dialog.digitsOnly = true;
  int count = 0;
  dialog.AddCheck([&] {
    std::istringstream in(dialog.value);
    in.imbue(std::locale::classic());
    // The check can run again after a refused entry. An empty box leaves count untouched when
    // read, so without the reset the number from the previous try would still be accepted.
    count = 0;  // text that does not start with a number reads as 0
    in >> count;
    return count >= 1 || dialog.Fail("The Number of iterations must be >=1", CInputDialog::valueField);
  });
  if (!UIServices::current().runDialog(dialog)) return;
  // regenerateSeeds refuses while evaluations use the seeds. Only a success clears the flag, and
  // from then on WriteDefaultSeeds stores the new list at exit.
  if (regenerateSeeds(count))
    storedSeedsRefused_ = false;
  else
    messageBox("There are threads using the current splits. Try to set them later - now it's inpossible!");
}

void CKorvanApp::OnUpdateIterations(CCmdUI& state) {
  const int count = getDefaultSeedCount();
  // With 10 seeds the menu shows "Iterations (10)", with none just "Iterations".
  state.SetText(count == 0 ? "Iterations" : "Iterations (" + std::to_string(count) + ")");
  state.Enable(!seedsInUse());
}

void CKorvanApp::OnAppAbout() {
  CAboutDlg about;
  UIServices::current().runDialog(about);
}
