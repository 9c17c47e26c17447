#pragma once
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ResourceIds.h"
#include "app/evaluation/CDSManipulator.h"
#include "app/evaluation/CSNMCTestResults.h"
#include "app/evaluation/ResultFile.h"
#include "app/evaluation/ResultsListModel.h"
#include "docview/UIServices.h"

// Batch evaluation: one test method over a list of dataset files, one after the other,
// each dataset's results as one line of the batch summary file. It drives one results
// dialog, which tells it of each run's end. The file list persists in the profile's
// "AlogEvaluation" section.
class CDSIterator : public CDialogData, public CThreadWaiter {
 public:
  // Fills the file list from the profile.
  CDSIterator();
  ~CDSIterator() override;

  void AddFiles(const std::vector<std::string>& paths);
  void Delete(int index);
  // Swap with the neighbour; nothing for the first (Up) or the last (Down).
  void Up(int index);
  void Down(int index);
  // Starts the batch; nothing without files or output file, or while one runs.
  void Go();
  bool IsRunning() const { return dialog_ != nullptr; }
  // False, after "Waiting for child THREAD to finish", while a batch runs.
  bool CanClose() const;

  // The name a file is listed and reported by: the part after the last "\" or "/".
  static std::string fileNameOf(const std::string& path);

  void OnResultsReady(CDSManipulator& dialog) override;
  void OnFinished(CDSManipulator& dialog) override;
  void OnCancelled(CDSManipulator& dialog) override;

  std::vector<std::string> files;  // full paths, still to process
  std::string outputFile;
  std::string comment;
  ResultsListModel processed;
  // Told whenever the file list or the running state changed.
  std::function<void()> onChanged;
  // The batch dialog's window, which is modal: the results window belongs to it, so that
  // it stays above it and takes input.
  QWidget* resultsParent = nullptr;
  // What the window says of failed writes of the batch's files, one line each.
  std::string writeFailures;

 private:
  void SaveFileList() const;
  void WriteComment();
  void OpenNext();
  void EndBatch();
  // Writes what was composed; a failure is noted once.
  void FlushSummary();
  void NoteWriteFailure(const std::string& message);
  void Changed() const;

  std::vector<std::string> resultNames_;
  std::unique_ptr<ResultFile> summary_;
  QPointer<CSNMCTestResults> dialog_;
  // The running dataset's line has its values and its line end.
  bool valuesWritten_ = false;
};

// The application's "&Evaluation Method": the batch dialog.
void runBatchEvaluationCommand();
