/*
 * Keeps one dataset with its current example and a histogram table, and reads and writes the
 * dataset as a text pair or a compound file. A new dataset only marks the table stale and
 * GetHistogram rebuilds it on request, while a successful read builds it at once. Opening chooses
 * the reader by the document's template; saving chooses the writer by the file name. Both formats
 * go through vekFileDSIO, whose exceptions are shown and turned into a false result. Views hear of
 * a new current example or class through update hints.
 */
#include "app/CDSDocument.h"

#include <locale>
#include <sstream>

#include "app/CKorvanApp.h"
#include "app/ResourceIds.h"
#include "app/evaluation/CPairedTestDialog.h"
#include "compoundfile/CompoundFile.h"
#include "dataset/TSHistogram.h"
#include "dataset/vekDataSet.h"
#include "dataset/vekFileDSIO.h"
#include "docview/CFrameWnd.h"
#include "docview/CMultiDocTemplate.h"
#include "docview/CommandIds.h"
#include "docview/UIServices.h"

namespace {

// Reader and writer share these stream names; changing one would make compound files saved earlier
// unreadable.
const char* const nameStream = "name";
const char* const dataStream = "data";

void showFailure(const std::exception& failure) { messageBox(failure.what(), MessageButtons::Ok, MessageIcon::Error); }

}  // namespace

// Either half names the pair, in any case: "iris.Data" counts as well as "iris.name".
bool isTextPairName(const std::string& path) {
  const std::string extension = finalExtension(path);
  return equalsIgnoringCase(extension, ".name") || equalsIgnoringCase(extension, ".data");
}

std::string textPairBase(const std::string& path, bool* lowerCase) {
  if (isTextPairName(path)) return vekFileDSIO::basePathOf(path, lowerCase);
  if (lowerCase) *lowerCase = false;
  return path;
}

CDSDocument::CDSDocument() {
  const auto needsDataSet = [this](CCmdUI& ui) { ui.Enable(dataset_ != nullptr); };
  OnUpdateCommand(cmd::FileSave, needsDataSet);
  OnUpdateCommand(cmd::FileSaveAs, needsDataSet);
  RegisterPrepCommands();
  OnDataSetCommand(cmd::DataSetEvaluationMethod, [this] { OnEvaluationMethod(); });
  // The two tests do not use this document's dataset, so they are registered without the dataset
  // guard and stay available when there is none.
  OnCommand(cmd::PairedTest, [] { runPairedTestCommand(0); });
  OnCommand(cmd::WilcoxonTest, [] { runPairedTestCommand(1); });
  RegisterModelCommands();
}

CDSDocument::~CDSDocument() = default;

void CDSDocument::OnDataSetCommand(unsigned id, Handler handler) {
  // The test is repeated when the command runs, so a handler may dereference dataset_ even if its
  // menu item was not updated first.
  OnCommand(id, [this, handler = std::move(handler)] {
    if (dataset_) handler();
  });
  OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(dataset_ != nullptr); });
}

void CDSDocument::OnClassCommand(unsigned id, Handler handler) {
  OnCommand(id, [this, handler = std::move(handler)] {
    if (dataset_ && dataset_->isCalibrated()) handler();
  });
  OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(dataset_ && dataset_->isCalibrated()); });
}

void CDSDocument::SetDataSet(std::unique_ptr<vekDataSet> dataset) {
  dataset_ = std::move(dataset);
  // An index into the old dataset means nothing in the new one. It is reset directly, without a
  // hint, so views that are already open are not told here.
  currentExample_ = -1;
  // Built when first asked for: documents that commands open for their results need none
  // until a 3D view or a column's properties look at them.
  histogramStale_ = true;
}

std::unique_ptr<vekDataSet> CDSDocument::ReleaseDataSet() {
  currentExample_ = -1;
  return std::move(dataset_);
}

void CDSDocument::SetCurrentExample(CView* sender, int example) {
  if (example == currentExample_) return;
  // Stored before the views are told: a view that answers the hint by setting the same example
  // ends at the test above instead of starting another round. The event lives on the stack, so
  // views must not keep its pointer.
  currentExample_ = example;
  CSetExampleEvent event(example);
  UpdateAllViews(sender, HintCurrentExample, &event);
}

void CDSDocument::OnClassSet(CView* sender) {
  SetModifiedFlag();
  UpdateAllViews(sender, HintClassSet);
}

void CDSDocument::OnClassRemoved(CView* sender) {
  SetModifiedFlag();
  UpdateAllViews(sender, HintClassRemoved);
}

TSHistogram* CDSDocument::GetHistogram() const {
  // The table is a cache filled on demand, which is why a const getter may rebuild it.
  if (histogramStale_) const_cast<CDSDocument*>(this)->RebuildHistogram();
  return histogram_.get();
}

void CDSDocument::RebuildHistogram() {
  // Cleared before the attempt, so a failing computation shows its message once and not at each
  // later request; the next try follows the next invalidation.
  histogramStale_ = false;
  if (!dataset_) return;
  if (histogram_) {
    // Recomputing in place keeps the same table object, so pointers handed out by GetHistogram
    // stay valid.
    histogram_->recompute(*dataset_);  // shows its own failure
    return;
  }
  histogram_ = std::make_unique<TSHistogram>();
  try {
    histogram_->compute(*dataset_);
  } catch (const std::exception& failure) {
    showFailure(failure);
  }
}

void CDSDocument::DeleteContents() {
  histogram_.reset();
  dataset_.reset();
  currentExample_ = -1;
}

CDSDocument* CDSDocument::CreateDataSetDocument(const std::string& title, std::unique_ptr<vekDataSet>& dataset,
                                                bool test) {
  CKorvanApp* app = CKorvanApp::instance();
  CMultiDocTemplate* docTemplate = app ? (test ? app->GetTestTemplate() : app->GetStorageTemplate()) : nullptr;
  if (!docTemplate) return nullptr;
  auto* document = dynamic_cast<CDSDocument*>(docTemplate->CreateNewDocument());
  if (!document) return nullptr;
  // The document gets its dataset and title before the frame is made and first updated, so the new
  // views find them in place.
  document->SetDataSet(std::move(dataset));
  document->SetTitle(title);
  document->SetModifiedFlag();
  CFrameWnd* frame = docTemplate->CreateNewFrame(*document);
  if (!frame) {
    // Handed back before the document is removed, so the caller still owns the dataset after a
    // failure.
    dataset = document->ReleaseDataSet();
    docTemplate->RemoveDocument(document);
    return nullptr;
  }
  docTemplate->InitialUpdateFrame(*frame);
  return document;
}

bool CDSDocument::OnOpenDocument(const std::string& path) {
  if (!dataset_) SetDataSet(std::make_unique<vekDataSet>());
  const CKorvanApp* app = CKorvanApp::instance();
  // The reader follows the template, not the path.
  const bool textPair = app && GetDocTemplate() == app->GetTextTemplate();
  // Without an application object the compound file reader is used.
  return textPair ? ReadTextFiles(path) : ReadStorageFile(path);
}

bool CDSDocument::ReadTextFiles(const std::string& path) {
  try {
    vekFileDSIO(*dataset_, textPairBase(path)).read();
    // Computing the table reports its own failure and throws nothing for that, so the file still
    // counts as opened when only the table fails.
    RebuildHistogram();
    return true;
  } catch (const std::exception& failure) {
    showFailure(failure);
    return false;
  }
}

bool CDSDocument::ReadStorageFile(const std::string& path) {
  try {
    // Opened before the dataset is cleared: a file that cannot be opened leaves the present
    // contents alone. A failure further down does not restore them.
    const CompoundFileReader file(path);
    vekFileDSIO reader(*dataset_, "");
    dataset_->clear();
    std::istringstream names(file.readStream(nameStream));
    // The classic locale keeps the decimal point a point, whatever the program's global locale is.
    names.imbue(std::locale::classic());
    // The names must be read first, since the data is read against the features they define.
    reader.readNames(names);
    std::istringstream data(file.readStream(dataStream));
    data.imbue(std::locale::classic());
    reader.readData(data);
    RebuildHistogram();
    return true;
  } catch (const std::exception& failure) {
    showFailure(failure);
    return false;
  }
}

bool CDSDocument::OnSaveDocument(const std::string& path) {
  if (!dataset_) {
    messageBox("There is no dataset to save.", MessageButtons::Ok, MessageIcon::Error);
    return false;
  }
  // The writer follows the name, not the template.
  return isTextPairName(path) ? WriteTextFiles(path) : WriteStorageFile(path);
}

bool CDSDocument::WriteTextFiles(const std::string& path) {
  try {
    bool lowerCase = false;
    // For "d/iris.name" the base is "d/iris" and lowerCase becomes true, which the writer is given
    // along with the base.
    const std::string base = textPairBase(path, &lowerCase);
    vekFileDSIO(*dataset_, base, lowerCase).write();
    return true;
  } catch (const std::exception& failure) {
    showFailure(failure);
    return false;
  }
}

bool CDSDocument::WriteStorageFile(const std::string& path) {
  try {
    CompoundFileWriter file(path);
    const vekFileDSIO writer(*dataset_, "");
    file.writeStream(nameStream, [&writer](std::ostream& out) { writer.writeNames(out); });
    file.writeStream(dataStream, [&writer](std::ostream& out) { writer.writeData(out); });
    // Reached only after both streams were written; an exception from either skips the commit.
    file.commit();
    return true;
  } catch (const std::exception& failure) {
    showFailure(failure);
    return false;
  }
}
