/*
 * Turns an algorithm index into a results dialog loaded with its experiments, and starts an
 * evaluation in it. Each creator runs its parameter dialog first and returns null on a cancel,
 * before a results dialog exists. It then gives the results dialog a new algorithm and the learned
 * data built from the accepted parameters. RunTest goes on to open the extended file, sets the
 * validator, splitter and run count, and starts the dialog on a copy of the dataset.
 */
#include "app/evaluation/TestLaunch.h"

#include "app/QtUIServices.h"
#include "app/dialogs/CParamListDlg.h"
#include "app/dialogs/CRiseParams.h"
#include "app/evaluation/CTestAlgo.h"
#include "app/evaluation/TestResultsDialogs.h"
#include "app/models/CLD_SNMCDoc.h"
#include "learn/KNNParaList.h"
#include "learn/NaiveBayesParaList.h"
#include "learn/rise/vekRISEAlgo.h"
#include "learn/rise/vekRISELD.h"
#include "learn/snmc/SNMCVariantParaLists.h"
#include "learn/snmc/vekSNMC.h"
#include "learn/snmc/vekSNMCLD.h"
#include "learn/vekCreatorHolder.h"
#include "learn/vekKNNLD.h"
#include "learn/vekNBLearnedData.h"
#include "learn/vekNaiveBayes.h"
#include "learn/vekkNNAlgo.h"

namespace {

bool askParameters(FactoryParams::List& list, const char* title) {
  CParamListDlg dialog(list, title);
  return UIServices::current().runDialog(dialog);
}

template <class Dialog>
std::unique_ptr<Dialog> makeDialog(QWidget* parent) {
  return std::make_unique<Dialog>(parent ? parent : QtUIServices::dialogParent());
}

std::unique_ptr<CSNMCTestResults> createKNNTest(QWidget* parent) {
  FactoryParams::KNNParaList list;
  if (!askParameters(list, "KNN Algorithm Parameters")) return nullptr;
  auto dialog = makeDialog<CKNNTestResults>(parent);
  // Both pointers are handed over raw: release() gives up the learned data here, so the dialog has
  // to take charge of it. The other creators do the same.
  dialog->addExperiment(new vekkNNAlgo, list.createLearnedData().release(), "KNN", true);
  return dialog;
}

std::unique_ptr<CSNMCTestResults> createNaiveBayesTest(QWidget* parent) {
  FactoryParams::NaiveBayesParaList list;
  if (!askParameters(list, "Naive Bayes Algorithm Parameters")) return nullptr;
  auto dialog = makeDialog<CNaiveBayesTestResults>(parent);
  dialog->addExperiment(new vekNaiveBayes, list.createLearnedData().release(), "NBayes", true);
  return dialog;
}

std::unique_ptr<CSNMCTestResults> createRISETest(QWidget* parent) {
  CRiseParams params;
  params.PresetDefaults();
  if (!UIServices::current().runDialog(params)) return nullptr;
  auto dialog = makeDialog<CRISETestResults>(parent);
  dialog->addExperiment(new vekRISEAlgo, params.createLearnedData().release(), "RISE", true);
  return dialog;
}

std::unique_ptr<CSNMCTestResults> createSNMCTest(int variant, QWidget* parent) {
  const auto list = createSNMCParaList(variant);
  if (!askParameters(*list, "SNMC Algorithm Parameters")) return nullptr;
  auto dialog = makeDialog<CSNMC1TestResults>(parent);
  dialog->addExperiment(new vekSNMC, list->createLearnedData().release(), "SNMC", true);
  return dialog;
}

// Adds two experiments to one dialog, in an order that counts: "D" goes first, since "C" leaves
// out the features that the model of "D" finds useless.
std::unique_ptr<CSNMCTestResults> createSNMC2Test(QWidget* parent) {
  FactoryParams::SNMCParaList list(false);
  if (!askParameters(list, "SNMC Algorithm Parameters")) return nullptr;
  auto dialog = makeDialog<CSNMC2TestResults>(parent);
  dialog->addExperiment(new vekSNMC, list.createLearnedData().release(), "D", true);
  // "C" shares only the metric and the k-means iterations.
  auto compared = std::make_unique<vekSNMCLD>();
  compared->adoptMetricCreator(creatorOfKind<vekMetric::Creator>(list.metric.createCreator()));
  compared->setKMeansIterations(list.kMeansIterations.getValue());
  dialog->addExperiment(new vekSNMC, compared.release(), "C", true);
  return dialog;
}

}  // namespace

std::unique_ptr<CSNMCTestResults> CreateTest(int algorithm, bool batch, QWidget* parent) {
  // The indices and the variant numbers do not run in parallel: 4 gives variant 2 and 5 gives
  // variant 1. An index outside 1 to 8 falls back to variant 0.
  switch (algorithm) {
    case 1: return createKNNTest(parent);
    case 2: return createRISETest(parent);
    case 3: return batch ? createSNMCTest(0, parent) : createSNMC2Test(parent);
    case 4: return createSNMCTest(2, parent);
    case 5: return createSNMCTest(1, parent);
    case 6: return createSNMCTest(3, parent);
    case 7: return createSNMCTest(4, parent);
    case 8: return createNaiveBayesTest(parent);
    default: return createSNMCTest(0, parent);
  }
}

bool OpenExtendedFile(CSNMCTestResults& dialog, const std::string& name) {
  if (name.empty()) return true;
  // A file that a running evaluation writes is refused before it is truncated.
  std::unique_ptr<ResultFile> file = ResultFile::isHeld(name) ? nullptr : ResultFile::create(name);
  // Null stands for both a held file and a failed open, so the user sees the same message for
  // either.
  if (!file) {
    messageBox("Coundn't open " + name);
    return false;
  }
  dialog.SetOutputFile(std::move(file));
  return true;
}

void RunTest(const CTestAlgo& setup, const vekDataSet& data) {
  std::unique_ptr<CSNMCTestResults> dialog = CreateTest(setup.algorithm, false);
  // The order of the two tests matters: the file is opened only once a dialog exists. On either
  // return the unique_ptr deletes a dialog that was made but not shown.
  if (!dialog || !OpenExtendedFile(*dialog, setup.extendedFile)) return;
  dialog->setValidator(setup.createValidator().release(), setup.createSplitter().release(), true);
  dialog->SetRunCount(setup.passes());
  std::unique_ptr<vekDataSet> copy(data.clone());
  // Done before the hand-over, so that the evaluation works on items of its own and not on those
  // of the caller's dataset.
  copy->makeItemsUnique();
  // Ownership is given up before the window is shown, since a unique_ptr would delete the dialog a
  // second time, or while it is still running.
  CSNMCTestResults* shown = dialog.release();  // deletes itself when closed
  shown->show();
  shown->StartTest(std::move(copy));
}
