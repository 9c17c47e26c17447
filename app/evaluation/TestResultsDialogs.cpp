/*
 * Supplies what differs between the algorithms' results dialogs: the extra columns, passed to the
 * base constructor, and the values that MeasureExtras reads from the current model.
 * CSNMC2TestResults also carries a feature list between its hooks: MeasureExtras fills it after
 * "D", FillTrailingCells prints it and CleanupWorker empties it.
 */
#include "app/evaluation/TestResultsDialogs.h"

#include "dataset/vekFeatureAttr.h"
#include "learn/rise/vekRISELD.h"
#include "learn/snmc/vekSNMCLD.h"
#include "learn/vekKNNLD.h"

CKNNTestResults::CKNNTestResults(QWidget* parent)
    : CSNMCTestResults(parent, {{"Avg. K", 60, "Avg.K", "Avg.K Dev."}}, {"Avg.K"}) {}

void CKNNTestResults::MeasureExtras(TestInfo& test) {
  // The cast is unchecked, so every experiment added to this dialog must hold a vekKNNLD.
  const auto& model = static_cast<const vekKNNLD&>(getCurrentLD());
  const int examples = model.getNeighbourDenominator();
  // With no examples counted the average is 0 instead of a division by zero. The cast keeps the
  // fraction: 12 neighbours over 5 examples give 2.4.
  test.ext.values[0] = examples ? static_cast<double>(model.getNeighbourNumerator()) / examples : 0.0;
}

CNaiveBayesTestResults::CNaiveBayesTestResults(QWidget* parent)
    : CSNMCTestResults(parent, {{"", 0, "Avg.NB", "Avg.NB Dev."}}, {"Avg.NB"}) {}

CRISETestResults::CRISETestResults(QWidget* parent)
    : CSNMCTestResults(parent, {{"Rules", 60, "Rules", "Rules Dev%"}}, {"Rules", "Rules Dev%"}) {}

void CRISETestResults::MeasureExtras(TestInfo& test) {
  test.ext.values[0] = static_cast<const vekRISELD&>(getCurrentLD()).getRuleCount();
}

CSNMC1TestResults::CSNMC1TestResults(QWidget* parent)
    : CSNMCTestResults(parent,
                       {{"Prots", 60, "Prots number", "Prots Deviation%"},
                        {"Obsoletes", 60, "Obsolete Features", "Obsoletes Deviation%"}},
                       {"Prots number", "Prots Deviation%", "Obsolete Features", "Obsoletes Deviation%"}) {}

void CSNMC1TestResults::MeasureExtras(TestInfo& test) {
  const auto& model = static_cast<const vekSNMCLD&>(getCurrentLD());
  // The positions follow the column order given to the constructor: 0 for "Prots", 1 for
  // "Obsoletes".
  test.ext.values[0] = model.getPrototypeCount();
  test.ext.values[1] = model.countObsoleteFeatures();
}

CSNMC2TestResults::CSNMC2TestResults(QWidget* parent) : CSNMCTestResults(parent, {{"Prots", 60, "", ""}}) {}

void CSNMC2TestResults::MeasureExtras(TestInfo& test) {
  const auto& model = static_cast<const vekSNMCLD&>(getCurrentLD());
  test.ext.values[0] = model.getPrototypeCount();
  // "C" gets its prototype count but stops here, so the list found by "D" on this split stays as
  // it is.
  if (getCurrentName() != "D") return;
  std::vector<const vekFeatureAttr*> features;
  model.getObsoleteFeatures(features);
  // Each split starts a new list; otherwise the features of earlier splits would pile up in it.
  obsoleteFeatures_.clear();
  for (const vekFeatureAttr* feature : features) {
    obsoleteFeatures_.push_back({feature->getIndex(), feature->getName()});
    // "C" learns and classifies this split without them; the next split is cut afresh.
    getTrainSet().getFeatures().hideFeature(feature->getIndex());
    getTestSet().getFeatures().hideFeature(feature->getIndex());
  }
}

int CSNMC2TestResults::InsertTrailingColumns(ResultsListModel& list, int column, int experiment, bool) {
  // The result is the next free column: called with column 7, experiment 0 adds two and returns 9,
  // while any other experiment adds none and returns 7.
  if (experiment != 0) return column;
  list.addColumn("Hiden", 30);
  list.addColumn("Obsoletes", 140);
  return column + 2;
}

void CSNMC2TestResults::FillTrailingCells(int column, int experiment) {
  if (experiment != 0) return;
  std::string names;
  for (const Obsolete& feature : obsoleteFeatures_) names += feature.name + ", ";
  // These cells must match the order in InsertTrailingColumns: if the time column is 8, the count
  // goes to 9 and the names to 10.
  const int hidden = TimeColumn(column) + 1;
  testList().setCell(currentRow(), hidden, QString::number(obsoleteFeatures_.size()));
  testList().setCell(currentRow(), hidden + 1, QString::fromStdString(names));
}

void CSNMC2TestResults::CleanupWorker() {
  CSNMCTestResults::CleanupWorker();
  obsoleteFeatures_.clear();
}
