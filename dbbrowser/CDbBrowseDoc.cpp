#include "dbbrowser/CDbBrowseDoc.h"

#include "dataset/vekDAOVectorDSReader.h"
#include "dbbrowser/CDaoRecordset.h"
#include "dbbrowser/CDaoTreeView.h"
#include "dbbrowser/CVEKDaoRecordset.h"
#include "dbbrowser/ReportDaoException.h"
#include "dbbrowser/dialogs/CDlgParams.h"
#include "dbbrowser/engine/DbDatabase.h"
#include "docview/CommandIds.h"
#include "docview/UIServices.h"

namespace {

// One opener shared by all documents. As a function-local static it is constructed on first use,
// and it stays empty until SetDataSetOpener is called.
CDbBrowseDoc::DataSetOpener& dataSetOpener() {
  static CDbBrowseDoc::DataSetOpener opener;
  return opener;
}

// The database asks the progress report while a statement runs, for as long as it lives.
class EngineProgress {
 public:
  EngineProgress(DbDatabase& database, std::function<bool()> keepGoing) : database_(database) {
    database_.setProgressHandler(std::move(keepGoing));
  }
  ~EngineProgress() { database_.setProgressHandler(nullptr); }
  EngineProgress(const EngineProgress&) = delete;
  EngineProgress& operator=(const EngineProgress&) = delete;

 private:
  DbDatabase& database_;
};

}  // namespace

void CDbBrowseDoc::SetDataSetOpener(DataSetOpener opener) { dataSetOpener() = std::move(opener); }

CDbBrowseDoc::CDbBrowseDoc() {
  // Saving would write the document over the database file: there is nothing to save.
  OnUpdateCommand(cmd::FileSave, [](CCmdUI& state) { state.Enable(false); });
  OnUpdateCommand(cmd::FileSaveAs, [](CCmdUI& state) { state.Enable(false); });
}

CDbBrowseDoc::~CDbBrowseDoc() = default;

bool CDbBrowseDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

bool CDbBrowseDoc::OnOpenDocument(const std::string& path) {
  // Held locally until an open succeeds, so a failure or a refusal leaves the document's present
  // database in place.
  std::unique_ptr<DbDatabase> database;
  try {
    database = DbDatabase::open(path);
  } catch (const DbException& error) {
    const std::string reason = error.hasErrorInfo() ? error.what() : "Error when opening " + path + ".";
    if (messageBox(reason + "\n\nDo You want to try in READ-ONLY Mode?", MessageButtons::YesNo) != MessageAnswer::Yes)
      return false;
    try {
      database = DbDatabase::open(path, true);
    } catch (const DbException& again) {
      messageBox(again.hasErrorInfo() ? again.what() : "Error when opening " + path + ".");
      return false;
    }
  }
  database_ = std::move(database);
  // The assignment above destroyed any earlier database, so the view's pointer must be replaced
  // before RefreshView uses it. With no view yet, the view fetches the database itself in
  // OnInitialUpdate.
  if (treeView_) treeView_->SetDatabase(database_.get());
  RefreshView();
  return true;
}

bool CDbBrowseDoc::OnSaveDocument(const std::string&) {
  messageBox("A database is changed in place by its commands; it is not saved as a document.");
  return false;
}

void CDbBrowseDoc::RefreshView() {
  if (database_ && treeView_) treeView_->PopulateTree();
}

template <class Open>
std::unique_ptr<vekDataSet> CDbBrowseDoc::ReadDataSet(const std::string& name, Open open, std::string& failure) {
  // A large result shows how far the read is and may be cancelled, also while the engine
  // works towards the first row. A cancelled read ends without a message.
  const auto progress = UIServices::current().beginProgress("Reading \"" + name + "\"");
  long rowsRead = 0;
  const auto step = [&] { return progress->Step(std::to_string(rowsRead) + " rows read"); };
  EngineProgress engineProgress(*database_, step);
  CDaoRecordset recordset(*database_);
  try {
    open(recordset);
  } catch (const DbException& error) {
    if (!progress->Cancelled()) failure = DaoExceptionText(error);
    return nullptr;
  }
  if (recordset.IsBOF()) {
    failure = "\"" + name + "\" has no rows: there is no data to show.";
    return nullptr;
  }
  auto dataset = std::make_unique<vekDataSet>();
  try {
    vekDAOVectorDSReader<CVEKDaoRecordset> reader(*dataset);
    reader.getRecordSource().attach(&recordset);
    reader.getRecordSource().setProgress([&](long rows) {
      rowsRead = rows;
      return step();
    });
    reader.read();
    reader.getRecordSource().close();
  } catch (const std::exception& error) {
    // The reader has left the dataset empty: nothing of a failed read is shown.
    if (!progress->Cancelled()) failure = error.what();
    return nullptr;
  }
  return dataset;
}

template <class Open>
void CDbBrowseDoc::OpenDataSet(const std::string& name, Open open) {
  if (!database_) return;
  // The read and its progress window are over before any message shows.
  std::string failure;
  auto dataset = ReadDataSet(name, open, failure);
  if (!failure.empty()) messageBox(failure, MessageButtons::Ok, MessageIcon::Warning);
  if (dataset && dataSetOpener()) dataSetOpener()(name + " data", dataset);
}

void CDbBrowseDoc::ShowTableData(const std::string& name) {
  CWaitCursor wait;
  OpenDataSet(name, [&](CDaoRecordset& recordset) { recordset.OpenTable(name); });
}

void CDbBrowseDoc::RunQuery(const std::string& name) {
  // Checked here as well as in OpenDataSet, because the query definition dereferences database_
  // first.
  if (!database_) return;
  CWaitCursor wait;
  std::unique_ptr<CDaoQueryDef> query;
  try {
    query = std::make_unique<CDaoQueryDef>(*database_, name);
  } catch (const DbException& error) {
    ReportDaoException(error);
    return;
  }
  if (query->GetParameterCount() > 0) {
    CDlgParams parameters(*query);
    // The values entered are those of this very definition, which is the one that runs.
    if (!UIServices::current().runDialog(parameters)) return;
  }
  // The lambda runs before OpenDataSet returns, so capturing query by reference holds.
  OpenDataSet(name, [&](CDaoRecordset& recordset) { recordset.OpenQuery(*query); });
}
