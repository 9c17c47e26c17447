#pragma once
#include <QLabel>
#include <QTableView>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/evaluation/CThreadOwnerDialog.h"
#include "app/evaluation/ResultFile.h"
#include "app/evaluation/ResultsListModel.h"
#include "evaluate/vekAccuracyEvaluator.h"

// What a progress report of a test-results run says.
enum TestProgressCode { SplitStarted = 0, TestDone = 1, PassDone = 2, PassSummaryReady = 3 };

// The window of an evaluation: the evaluator runs on the worker over a private copy of a
// dataset and reports every split, test and pass; the per-test list and the summary list
// fill up on the user-interface thread while the worker waits. Optionally every test adds
// one line to the extended result file. Derived dialogs name up to two extra values of a
// test (rule count, prototypes...), shown in their own columns and offered by name.
class CSNMCTestResults : public CThreadOwnerDialog, public vekAccuracyEvaluator {
 public:
  // One extra value of a test: its column (none when the title is empty) and the result
  // names of its mean and deviation over the passes (none when empty).
  struct ExtraValue {
    const char* column;
    int width;
    const char* meanName;
    const char* deviationName;
  };

  explicit CSNMCTestResults(QWidget* parent, std::vector<ExtraValue> extras = {},
                            std::vector<std::string> extraResultNames = {});
  ~CSNMCTestResults() override;

  // The extended result file, written line by line (and owned); null for none. A run
  // of its own gives it up at its end, a batch when the batch ends.
  void SetOutputFile(std::unique_ptr<ResultFile> file) { extended_ = std::move(file); }
  void SetRunCount(int passes) { runCount_ = passes; }
  // Takes the private copy and starts the run on it.
  void StartTest(std::unique_ptr<vekDataSet> copy);
  void Start(vekDataSet* dataset) override { StartTest(std::unique_ptr<vekDataSet>(dataset)); }
  void GetResultNames(std::vector<std::string>& names) override;
  void GetResultValues(std::map<std::string, std::string>& values) override;
  void addExperiment(vekAlgo* algorithm, vekLD* learned, const std::string& name, bool owns) override;

  ResultsListModel& testList() { return tests_; }
  ResultsListModel& summaryList() { return summary_; }
  QPushButton& showLDButton() const { return *showLD_; }
  QPushButton& showSplitsButton() const { return *showSplits_; }
  // What the window says of a failed write of the extended file; empty while none failed.
  std::string WriteFailure() const { return writeFailure_->text().toStdString(); }

  // A number as the lists and files show it: six significant digits.
  static std::string number(double value);

 protected:
  int RunWorker() override;
  void PrepareWorker() override;
  void CleanupWorker() override;
  int OnProgress(int code, const std::string& text) override;
  void OnStopping() override;
  void OnResumed() override;
  void OnPauseOnResult() override;
  void OnFinished() override;

  void runSplit() override;
  void testOnce() override;
  void endIteration() override;
  void finishExperiment() override;

  // The extra values of the test under way, measured on the current experiment.
  virtual void MeasureExtras(TestInfo&) {}
  // Columns an experiment shows after its Time column.
  virtual int InsertTrailingColumns(ResultsListModel&, int column, int, bool) { return column; }
  // Cells of those columns for the test just written.
  virtual void FillTrailingCells(int, int) {}

  virtual void InitListColumns(ResultsListModel& list);
  virtual int InsertResultColumns(ResultsListModel& list, int column, int experiment, bool summary);
  virtual void FillTestRow(const TestInfo& test, int column, int experiment);
  virtual void FillAverageRows(const ExperimentInfo& pass, int column, int experiment);
  virtual void FillSummaryRows(int column, int experiment);

  int TimeColumn(int column) const { return column + 2 + shownExtras_; }
  int currentRow() const { return currentRow_; }
  const vekDataSet* dataset() const { return dataset_.get(); }

 private:
  // The test-row cells: two fractions as percentages, the extra values, the two times.
  void WriteCells(ResultsListModel& list, int row, int column, double first, double second,
                  const std::array<double, 2>& extras, double trainTime, double testTime);
  void WriteExtendedLine(const TestInfo& test);
  void ReportToWindow(int code, const std::string& text);

  std::vector<ExtraValue> extras_;
  std::vector<std::string> extraResultNames_;
  int shownExtras_ = 0;
  ResultsListModel tests_;
  ResultsListModel summary_;
  QPushButton* showLD_;
  QPushButton* showSplits_;
  std::unique_ptr<vekDataSet> dataset_;
  int runCount_ = 0;
  std::unique_ptr<ResultFile> extended_;
  QLabel* writeFailure_;
  int currentRow_ = -1;
  int nextColumn_ = 1;
  std::vector<int> columnStart_;
  // Accuracy mean and deviation, training-accuracy mean and deviation of the last summary.
  std::array<double, 4> summaryValues_{};
  // Mean and deviation over the passes of each extra value.
  std::array<std::array<double, 2>, 2> extraSummary_{};
};
