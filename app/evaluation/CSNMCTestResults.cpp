/*
 * Runs an evaluation on the worker thread and mirrors its progress in two lists and, if one is
 * set, a result file. The overrides of the evaluator's steps run on the worker and send a code
 * through ReportToWindow; OnProgress handles it on the user-interface thread and reads the
 * evaluator's current test and pass directly, which works because the worker is blocked until the
 * handler returns. Experiments must be added before StartTest, which counts them for the progress
 * range. An experiment's block of columns starts at the same index in both lists, kept in
 * columnStart_.
 */
#include "app/evaluation/CSNMCTestResults.h"

#include <QHBoxLayout>
#include <QHeaderView>

#include "app/TableColumnWidths.h"
#include "evaluate/vekDefaultSeeds.h"
#include "gridkit/CutTextTipDelegate.h"
#include "runtime/NumberText.h"

namespace {

QTableView* listView(ResultsListModel& model, QWidget* parent) {
  auto* view = new QTableView(parent);
  view->setModel(&model);
  // A view does not own its delegate, so the delegate is made a child of the view and goes with
  // it.
  view->setItemDelegate(new CutTextTipDelegate(view));
  view->verticalHeader()->hide();
  // One line per row, as a list control shows it; rows of equal height let a long run scroll.
  view->setWordWrap(false);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setShowGrid(true);
  QObject::connect(&model, &QAbstractItemModel::columnsInserted, view, [view, &model](const QModelIndex&, int first, int last) {
    for (int c = first; c <= last; ++c) {
      view->setColumnWidth(c, model.columnWidth(c));
      widenColumnToContents(*view, c);
    }
  });
  // A column widens to a result longer than its title ("0.000265/0").
  QObject::connect(&model, &QAbstractItemModel::dataChanged, view, [view](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    for (int c = topLeft.column(); c <= bottomRight.column(); ++c) widenColumnToContents(*view, c);
  });
  // A run appends rows for minutes: the newest stays in sight, and the labels' column widens
  // to a label longer than the ones before ("1000").
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, view, [view] {
    view->scrollToBottom();
    widenColumnToContents(*view, 0);
  });
  return view;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

// The paired t-test splits the extended file's lines at commas and cuts them at "#": a
// dataset name holding either would shift the fields, reading a size as the accuracy.
std::string extendedFileName(std::string name) {
  for (char& c : name)
    if (c == ',' || c == '#') c = '_';
  return name;
}

}  // namespace

CSNMCTestResults::CSNMCTestResults(QWidget* parent, std::vector<ExtraValue> extras,
                                   std::vector<std::string> extraResultNames)
    : CThreadOwnerDialog(parent),
      extras_(std::move(extras)),
      extraResultNames_(std::move(extraResultNames)),
      showLD_(new QPushButton("Show LD", this)),
      showSplits_(new QPushButton("Show splits", this)),
      writeFailure_(new QLabel(this)) {
  setWindowTitle("Test results");
  // Extra values with a column title must come first in the list: the columns and cells take the
  // first shownExtras_ entries, so an untitled one ahead of a titled one would be shown in its
  // place.
  for (const ExtraValue& extra : extras_)
    if (*extra.column) ++shownExtras_;
  body().addWidget(listView(tests_, this), 3);
  body().addWidget(listView(summary_, this), 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(showLD_);
  buttons->addWidget(showSplits_);
  buttons->addStretch();
  body().addLayout(buttons);
  writeFailure_->setWordWrap(true);
  writeFailure_->hide();
  body().addWidget(writeFailure_);
  showLD_->setEnabled(false);
  showSplits_->setEnabled(false);
  resize(640, 480);
  // The views were connected to the models above, so these columns get their widths as they are
  // added. A virtual call in a constructor runs this class's version, not an override of a derived
  // dialog.
  InitListColumns(tests_);
  InitListColumns(summary_);
  // FillSummaryRows addresses these as rows 0 and 1. StartTest clears only the per-test list, so
  // they stay for the next run.
  summary_.appendRow("Avg");
  summary_.appendRow("Dev");
}

CSNMCTestResults::~CSNMCTestResults() { StopAndJoin(); }

std::string CSNMCTestResults::number(double value) { return crt::formatGeneral(value, 6); }

// Column 0 holds the labels, so the first experiment starts at column 1. The column positions are
// shared by both lists: resetting one list forgets the experiments' columns in the other as well.
void CSNMCTestResults::InitListColumns(ResultsListModel& list) {
  list.clearColumns();
  list.addColumn("Fold", 32);
  columnStart_.clear();
  nextColumn_ = 1;
}

// Appends one experiment's columns and returns the first index after them. With one shown extra
// and column 1, Test% is 1, Train% 2, the extra 3 and Time 4, so the next experiment starts at 5
// unless a derived dialog adds trailing columns. The titles use the current experiment's name, so
// it must be selected first.
int CSNMCTestResults::InsertResultColumns(ResultsListModel& list, int column, int experiment, bool summary) {
  const QString name = text(getCurrentName()) + ' ';
  list.addColumn(name + "Test%", 78);
  list.addColumn(name + "Train%", 78);
  for (int j = 0; j < shownExtras_; ++j) list.addColumn(extras_[j].column, extras_[j].width);
  list.addColumn(name + "Time", 72);
  return InsertTrailingColumns(list, TimeColumn(column) + 1, experiment, summary);
}

void CSNMCTestResults::addExperiment(vekAlgo* algorithm, vekLD* learned, const std::string& name, bool owns) {
  vekAccuracyEvaluator::addExperiment(algorithm, learned, name, owns);
  const int index = getExperimentCount() - 1;
  selectExperiment(index);
  columnStart_.push_back(nextColumn_);
  InsertResultColumns(tests_, nextColumn_, index, false);
  nextColumn_ = InsertResultColumns(summary_, nextColumn_, index, true);
}

void CSNMCTestResults::StartTest(std::unique_ptr<vekDataSet> copy) {
  dataset_ = std::move(copy);
  tests_.clearRows();
  // A run that fails must not report the figures of the run before it.
  summaryValues_ = {};
  extraSummary_ = {};
  // One pass reports a start and one test per experiment for each split, then the pass end and one
  // summary per experiment: (experiments + 1) * (pairs + 1) reports. One experiment, 10 splits and
  // 10 passes make 2 * 11 * 10 = 220 steps.
  const int passes = runCount_ > 0 ? runCount_ : getDefaultSeedCount();
  const int pairs = getValidator() ? getValidator()->getIterations(*dataset_) : 0;
  StartThread((getExperimentCount() + 1) * (pairs + 1) * passes);
}

int CSNMCTestResults::RunWorker() {
  run(*dataset_, runCount_);
  return 0;
}

void CSNMCTestResults::PrepareWorker() {
  CThreadOwnerDialog::PrepareWorker();
  PostToUI([this] { OnResumed(); });
}

// Called once the results report has been answered or abandoned, so the experiments and the
// dataset still exist while a waiter reads the results. GetResultValues needs neither and keeps
// working afterwards.
void CSNMCTestResults::CleanupWorker() {
  CThreadOwnerDialog::CleanupWorker();
  clearExperiments();
  dataset_.reset();
  PostToUI([this] { OnResumed(); });
}

// Show LD and Show splits are offered only while the worker is held on a result.
void CSNMCTestResults::OnStopping() { OnResumed(); }

void CSNMCTestResults::OnResumed() {
  showLD_->setEnabled(false);
  showSplits_->setEnabled(false);
}

// PostProgress has already paused the run. Without a current experiment there is nothing to show,
// so the pause is taken back before the worker reaches its wait.
void CSNMCTestResults::OnPauseOnResult() {
  if (!hasCurrentExperiment()) {
    Resume();
    return;
  }
  showLD_->setEnabled(true);
  showSplits_->setEnabled(true);
}

void CSNMCTestResults::OnFinished() {
  // Another evaluation may write the file once this one no longer does.
  if (!waiter || WasCancelled()) extended_.reset();
}

void CSNMCTestResults::ReportToWindow(int code, const std::string& name) { PostProgress(code, name); }

// The start is reported first because it appends the row that the split's tests fill in. A stop
// request is looked at only after the split, so the split under way is not cut short here.
void CSNMCTestResults::runSplit() {
  ReportToWindow(SplitStarted, {});
  vekAccuracyEvaluator::runSplit();
  if (StopRequested()) stop();
}

// The extra values are measured before the report, since the handler copies them into the row.
void CSNMCTestResults::testOnce() {
  vekAccuracyEvaluator::testOnce();
  MeasureExtras(*getCurrentTestInfo());
  ReportToWindow(TestDone, getCurrentName());
}

// The report comes before the base call because it appends the Avg and Dev rows, which must exist
// when a pass summary arrives.
void CSNMCTestResults::endIteration() {
  ReportToWindow(PassDone, {});
  vekAccuracyEvaluator::endIteration();
}

// Stores the mean of each extra value over the pass's tests, which FillSummaryRows later averages
// over the passes. The deviation within the pass is dropped.
void CSNMCTestResults::finishExperiment() {
  vekAccuracyEvaluator::finishExperiment();
  ExperimentInfo& pass = *getCurrentExperiment();
  for (std::size_t j = 0; j < extras_.size(); ++j) {
    double deviation = 0.0;
    meanAndDeviation(pass.tests, [j](const TestInfo& test) { return test.ext.values[j]; }, pass.ext.values[j],
                     deviation);
  }
  ReportToWindow(PassSummaryReady, getCurrentName());
}

int CSNMCTestResults::OnProgress(int code, const std::string& name) {
  switch (code) {
    // The row is remembered because the tests of all experiments on this split share it, each in
    // its own columns.
    case SplitStarted: currentRow_ = tests_.appendRow(QString::number(getSplitIndex())); break;
    case TestDone: {
      const int i = findExperiment(name);
      FillTestRow(*getCurrentTestInfo(), columnStart_[i], i);
      break;
    }
    case PassDone:
      for (const char* label : {"Avg", "Dev", "---"}) tests_.appendRow(label);
      break;
    case PassSummaryReady: {
      const int i = findExperiment(name);
      FillAverageRows(*getCurrentExperiment(), columnStart_[i], i);
      FillSummaryRows(columnStart_[i], i);
      break;
    }
    default: break;
  }
  return 0;
}

// The first two values are fractions and are shown times 100, so 0.925 reads "92.5"; extra values
// and times are written unscaled.
void CSNMCTestResults::WriteCells(ResultsListModel& list, int row, int column, double first, double second,
                                  const std::array<double, 2>& extras, double trainTime, double testTime) {
  list.setCell(row, column, text(number(first * 100)));
  list.setCell(row, column + 1, text(number(second * 100)));
  for (int j = 0; j < shownExtras_; ++j) list.setCell(row, column + 2 + j, text(number(extras[j])));
  list.setCell(row, TimeColumn(column), text(number(trainTime) + "/" + number(testTime)));
}

// Runs on the user-interface thread, so it may touch the label. Accuracy is written as a fraction
// and the two times as their sum: dataset "a,b", pass 2, sizes 135 and 15, accuracy 14/15 and
// times 0.25 and 0.5 give "a_b, 2, 135, 15, 0.933333, 0.75". After a failed write the remaining
// lines are skipped.
void CSNMCTestResults::WriteExtendedLine(const TestInfo& test) {
  if (!extended_ || !extended_->failure().empty()) return;
  std::ostream& out = extended_->text();
  out << extendedFileName(dataset_->getName()) << ", " << getPassIndex() << ", " << test.trainSize << ", " << test.testSize << ", "
      << number(test.accuracy) << ", " << number(test.trainTime + test.testTime) << '\n';
  // Line by line, so that a run that is killed keeps the lines written so far.
  if (extended_->flush()) return;
  // Said once; the run goes on and its figures stay in the lists.
  writeFailure_->setText(QString::fromStdString(extended_->failureMessage("extended result file")));
  writeFailure_->show();
}

// An override that does not call this version also leaves out the test's line in the extended
// file.
void CSNMCTestResults::FillTestRow(const TestInfo& test, int column, int experiment) {
  WriteExtendedLine(test);
  WriteCells(tests_, currentRow_, column, test.accuracy, test.trainAccuracy, test.ext.values, test.trainTime,
             test.testTime);
  FillTrailingCells(column, experiment);
}

// Counts back from the end of the list, where the pass end has just put Avg, Dev and "---". After
// a first pass of 10 splits there are 13 rows, so Avg is row 10 and Dev row 11. No further row may
// be appended before this runs.
void CSNMCTestResults::FillAverageRows(const ExperimentInfo& pass, int column, int) {
  const int rows = tests_.rowCount();
  WriteCells(tests_, rows - 3, column, pass.accuracy, pass.trainAccuracy, pass.ext.values, pass.trainTime,
             pass.testTime);
  // The Dev row has no extra values.
  WriteCells(tests_, rows - 2, column, pass.accuracyDeviation, pass.trainAccuracyDeviation, {}, 0.0, 0.0);
  // WriteCells has just put "0" in these cells, which would read as a measured deviation.
  for (int j = 0; j < shownExtras_; ++j) tests_.setCell(rows - 2, column + 2 + j, {});
}

// Rewritten at each pass summary. A single pass has no spread between passes, so its own mean and
// deviation over its tests are shown and the times stay 0. With more passes the figures are taken
// over the pass means: 0.90 and 0.94 give an average of "92".
void CSNMCTestResults::FillSummaryRows(int column, int) {
  const TAccuracyInfoArray<ExperimentInfo>& passes = getCurrentTests();
  std::array<double, 4> mean{}, deviation{};  // accuracy, training accuracy, training and testing time
  if (passes.size() == 1) {
    const ExperimentInfo& pass = passes.at(0);
    mean = {pass.accuracy, pass.trainAccuracy, 0.0, 0.0};
    deviation = {pass.accuracyDeviation, pass.trainAccuracyDeviation, 0.0, 0.0};
  } else if (passes.size() > 1) {
    meanAndDeviation(passes, [](const ExperimentInfo& p) { return p.accuracy; }, mean[0], deviation[0]);
    meanAndDeviation(passes, [](const ExperimentInfo& p) { return p.trainAccuracy; }, mean[1], deviation[1]);
    meanAndDeviation(passes, [](const ExperimentInfo& p) { return p.trainTime; }, mean[2], deviation[2]);
    meanAndDeviation(passes, [](const ExperimentInfo& p) { return p.testTime; }, mean[3], deviation[3]);
  }
  std::array<double, 2> extraMean{}, extraDeviation{};
  for (std::size_t j = 0; j < extras_.size(); ++j) {
    meanAndDeviation(passes, [j](const ExperimentInfo& p) { return p.ext.values[j]; }, extraMean[j], extraDeviation[j]);
    extraSummary_[j] = {extraMean[j], extraDeviation[j]};
  }
  WriteCells(summary_, 0, column, mean[0], mean[1], extraMean, mean[2], mean[3]);
  WriteCells(summary_, 1, column, deviation[0], deviation[1], extraDeviation, deviation[2], deviation[3]);
  // Mean and deviation alternate here, which is why GetResultValues reads indices 0, 2, 1, 3. With
  // several experiments the one summarised last sets the values.
  summaryValues_ = {mean[0], deviation[0], mean[1], deviation[1]};
}

// Appends to the caller's names. These strings must equal the keys GetResultValues writes, and the
// extra names given to the constructor must match the meanName and deviationName entries.
void CSNMCTestResults::GetResultNames(std::vector<std::string>& names) {
  names.insert(names.end(), {"Test accuracy%", "Train accuracy%", "Test deviation%", "Train deviation%"});
  names.insert(names.end(), extraResultNames_.begin(), extraResultNames_.end());
}

void CSNMCTestResults::GetResultValues(std::map<std::string, std::string>& values) {
  values["Test accuracy%"] = number(summaryValues_[0] * 100);
  values["Train accuracy%"] = number(summaryValues_[2] * 100);
  values["Test deviation%"] = number(summaryValues_[1] * 100);
  values["Train deviation%"] = number(summaryValues_[3] * 100);
  for (std::size_t j = 0; j < extras_.size(); ++j) {
    if (*extras_[j].meanName) values[extras_[j].meanName] = number(extraSummary_[j][0]);
    if (*extras_[j].deviationName) values[extras_[j].deviationName] = number(extraSummary_[j][1]);
  }
}
