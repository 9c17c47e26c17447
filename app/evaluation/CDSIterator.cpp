/*
 * Runs one evaluation method over a list of dataset files and writes a line per file to a summary.
 * Go collects all answers, opens the output, creates the results dialog and calls OpenNext, which
 * starts a run on the first file that opens. The dialog then reports back: OnResultsReady
 * completes the line and OnFinished calls OpenNext again, until the list is empty or OnCancelled
 * ends the batch. A batch counts as running while dialog_ is set, and summary_ must exist from Go
 * until EndBatch.
 */
#include "app/evaluation/CDSIterator.h"

#include <map>
#include <optional>
#include <sstream>

#include "app/CDSDocument.h"
#include "app/evaluation/CSNMCTestResults.h"
#include "app/evaluation/CTestAlgo.h"
#include "app/evaluation/TestLaunch.h"
#include "dataset/vekDataSet.h"
#include "docview/CWinApp.h"
#include "docview/ProfileStore.h"
#include "runtime/NumberText.h"

namespace {

// The spelling is part of the stored key: with another one, saved file lists would no longer be
// found.
constexpr const char* section = "AlogEvaluation";
constexpr std::size_t maxComment = 4095;

}  // namespace

CDSIterator::CDSIterator() : CDialogData(res::DSIteratorDialog, "Algorithm evaluation") {
  processed.addColumn("DataSet", 80);
  CWinApp* app = CWinApp::instance();
  ProfileStore* profile = app ? app->GetProfile() : nullptr;
  if (!profile) return;
  int count = 0;
  crt::parseInt(app->GetProfileString(section, "NumFiles", "0"), count);
  // A damaged count is capped at the entries the profile really holds.
  for (int i = 0; i < count; ++i) {
    // With NumFiles at 5 but entries only for File0 to File2, reading stops at File3. Entries that
    // exist but are empty are skipped.
    std::optional<std::string> path = profile->read(section, "File" + std::to_string(i));
    if (!path) break;
    if (!path->empty()) files.push_back(std::move(*path));
  }
}

CDSIterator::~CDSIterator() {
  // The results dialog may outlive this object, so it must not keep a pointer to it.
  if (dialog_) dialog_->waiter = nullptr;
}

std::string CDSIterator::fileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CDSIterator::AddFiles(const std::vector<std::string>& paths) {
  files.insert(files.end(), paths.begin(), paths.end());
  Changed();
}

void CDSIterator::Delete(int index) {
  if (index < 0 || index >= static_cast<int>(files.size())) return;
  files.erase(files.begin() + index);
  Changed();
}

void CDSIterator::Up(int index) {
  if (index < 1 || index >= static_cast<int>(files.size())) return;
  std::swap(files[index - 1], files[index]);
  Changed();
}

void CDSIterator::Down(int index) {
  if (index < 0 || index + 1 >= static_cast<int>(files.size())) return;
  std::swap(files[index], files[index + 1]);
  Changed();
}

bool CDSIterator::CanClose() const {
  if (!IsRunning()) return true;
  messageBox("Waiting for child THREAD to finish");
  return false;
}

void CDSIterator::Go() {
  if (files.empty() || outputFile.empty() || IsRunning()) return;
  CTestAlgo setup;
  if (!UIServices::current().runDialog(setup)) return;
  // Every dialog is answered before a file is touched, so a cancel destroys nothing.
  std::unique_ptr<CSNMCTestResults> dialog = CreateTest(setup.algorithm, true, resultsParent);
  // Without a results dialog, Go ends here with the file list and the output file untouched.
  if (!dialog) return;
  // A file that a running evaluation or batch writes, or the summary as its own extended
  // file, is refused before anything is truncated.
  const std::string& extended = setup.extendedFile;
  const bool summaryHeld = ResultFile::isHeld(outputFile);
  if (summaryHeld || (!extended.empty() && (ResultFile::isHeld(extended) || ResultFile::sameFile(extended, outputFile)))) {
    messageBox("Coundn't open " + (summaryHeld ? outputFile : extended));
    return;
  }
  summary_ = ResultFile::create(outputFile);
  if (!summary_) {
    messageBox("Couldn't create output file");
    return;
  }
  writeFailures.clear();
  WriteComment();
  // If this fails, the summary is released again and dialog_ is still unset, so the batch does not
  // count as running.
  if (!OpenExtendedFile(*dialog, setup.extendedFile)) {
    summary_.reset();
    return;
  }
  // Saved before the run because OpenNext removes each file from the list as it takes it.
  SaveFileList();
  dialog->setValidator(setup.createValidator().release(), setup.createSplitter().release(), true);
  dialog->SetRunCount(setup.passes());
  // From here IsRunning is true. The QPointer does not own the dialog, but becomes null if the
  // dialog is deleted elsewhere.
  dialog_ = dialog.release();
  dialog_->waiter = this;
  resultNames_.clear();
  dialog_->GetResultNames(resultNames_);
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  // The result columns depend on the chosen method, so they are rebuilt. Result i goes to column i
  // + 1, after the dataset's name.
  processed.clearColumns();
  processed.addColumn("DataSet", 80);
  for (const std::string& name : resultNames_) processed.addColumn(QString::fromStdString(name), 80);
  summary_->text() << "\nData Set\tPath";
  for (const std::string& name : resultNames_) summary_->text() << '\t' << name;
  summary_->text() << '\n';
  FlushSummary();
  Changed();
  OpenNext();
}

// Turns the comment into lines that start with "#": "a\r\nb" gives "#a" and "#b", and an empty
// comment gives a single "#". Text beyond maxComment bytes is dropped.
void CDSIterator::WriteComment() {
  // Every line of the comment is a comment line of the file.
  std::istringstream lines(comment.substr(0, maxComment));
  std::string line;
  bool any = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    summary_->text() << '#' << line << '\n';
    any = true;
  }
  if (!any) summary_->text() << "#\n";
  summary_->text() << '\n';
}

void CDSIterator::SaveFileList() const {
  CWinApp* app = CWinApp::instance();
  if (!app) return;
  app->WriteProfileString(section, "NumFiles", std::to_string(files.size()));
  // Entries left from a longer list are not erased here, but NumFiles keeps the constructor from
  // reading them.
  for (std::size_t i = 0; i < files.size(); ++i) app->WriteProfileString(section, "File" + std::to_string(i), files[i]);
}

void CDSIterator::OpenNext() {
  while (!files.empty()) {
    // Copied, since erasing the first element would invalidate a reference to it.
    const std::string path = files.front();
    files.erase(files.begin());
    Changed();
    processed.appendRow(QString::fromStdString(fileNameOf(path)));
    // The line is left open: the values, an error or the cancel note will complete it.
    summary_->text() << fileNameOf(path) << '\t' << path;
    CDocument* document = CWinApp::instance() ? CWinApp::instance()->OpenDocumentFile(path) : nullptr;
    auto* dataDocument = dynamic_cast<CDSDocument*>(document);
    // A file that yields no dataset gets its note, and the loop moves on, so one bad file does not
    // end the batch.
    if (!dataDocument || !dataDocument->GetDataSet()) {
      if (document) document->OnCloseDocument();
      summary_->text() << "\tCould not open the DS\n";
      FlushSummary();
      continue;
    }
    // The run gets its own copy, so making the items unique leaves the open document's dataset as
    // it was.
    std::unique_ptr<vekDataSet> copy(dataDocument->GetDataSet()->clone());
    copy->makeItemsUnique();
    valuesWritten_ = false;
    dialog_->Start(copy.release());
    return;
  }
  // The dialog is still handling its last report: it goes when that has returned.
  dialog_->waiter = nullptr;
  NoteWriteFailure(dialog_->WriteFailure());
  dialog_->SetOutputFile(nullptr);
  dialog_->deleteLater();
  dialog_ = nullptr;
  summary_->text() << "#That's all folks\n";
  EndBatch();
}

void CDSIterator::OnResultsReady(CDSManipulator&) {
  const int row = processed.rowCount() - 1;
  if (const auto& error = dialog_->RunError()) {
    // A failed run reports its error, on one line, in place of figures it does not have.
    std::string text = *error;
    // Tabs separate fields and line breaks end rows, so either would break the table: "bad\nfile"
    // becomes "bad file".
    for (char& c : text)
      if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    summary_->text() << '\t' << text << '\n';
    processed.setCell(row, 1, QString::fromStdString(text));
    FlushSummary();
    valuesWritten_ = true;
    return;
  }
  NoteWriteFailure(dialog_->WriteFailure());
  std::map<std::string, std::string> values;
  dialog_->GetResultValues(values);
  for (std::size_t i = 0; i < resultNames_.size(); ++i) {
    // A name without a value yields an empty string, which keeps the later values in their
    // columns.
    const std::string& value = values[resultNames_[i]];
    processed.setCell(row, static_cast<int>(i) + 1, QString::fromStdString(value));
    summary_->text() << '\t' << value;
  }
  summary_->text() << '\n';
  FlushSummary();
  valuesWritten_ = true;
}

void CDSIterator::OnFinished(CDSManipulator&) { OpenNext(); }

void CDSIterator::FlushSummary() {
  if (!summary_->flush()) NoteWriteFailure(summary_->failureMessage("batch summary file"));
}

void CDSIterator::NoteWriteFailure(const std::string& message) {
  // A message already contained in the collected text is not added again, so repeated failures of
  // one file show once.
  if (message.empty() || writeFailures.find(message) != std::string::npos) return;
  writeFailures += (writeFailures.empty() ? "" : "\n") + message;
  Changed();
}

void CDSIterator::OnCancelled(CDSManipulator&) {
  NoteWriteFailure(dialog_->WriteFailure());
  // Cleared before EndBatch, so that its change notice already finds the batch stopped. Files not
  // yet started stay in the list.
  dialog_ = nullptr;
  // A Close after the run's values line was written counts as after the run: the line
  // stays whole, and a comment tells why the batch ends before its last file.
  if (!valuesWritten_) summary_->text() << "\tThe test had been cancelled by the user\n";
  else if (files.empty()) summary_->text() << "#That's all folks\n";
  else summary_->text() << "#The test had been cancelled by the user\n";
  EndBatch();
}

void CDSIterator::EndBatch() {
  // The flush uses summary_ and can still note a failure, so it must come before the reset.
  FlushSummary();
  summary_.reset();
  Changed();
}

void CDSIterator::Changed() const {
  // Calling an empty std::function throws, so a batch without a listener needs this check.
  if (onChanged) onChanged();
}

void runBatchEvaluationCommand() {
  CDSIterator batch;
  UIServices::current().runDialog(batch);
}
