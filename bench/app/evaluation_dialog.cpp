// The evaluation window's overhead: the hand-off of one progress report from the worker
// to the user-interface thread and back, and 10-fold cross-validation of 1-NN on a
// generated 20,000 x 16 dataset run through the kNN results dialog against the same run
// on the evaluator alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <string>

#include "app/evaluation/TestResultsDialogs.h"
#include "dataset/vekDataSet.h"
#include "evaluate/vekCValidator.h"
#include "evaluate/vekSplitter.h"
#include "factory/FactoryBase.h"
#include "learn/KNNParaList.h"
#include "learn/vekKNNLD.h"
#include "learn/vekkNNAlgo.h"
#include "runtime/CrtRandom.h"

namespace {

// QApplication keeps referring to argc and argv, so they are static. The platform has to be set
// before construction, and a value already in the environment wins. The object is never deleted,
// which keeps Qt's teardown out of the program's static destruction.
QApplication& application() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* qt = new QApplication(argc, argv);
  return *qt;
}

// Sleeps in the event loop between events, as the application does.
void runEventsUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  while (!done()) {
    // Guarantees an event within about 5 ms. Without it WaitForMoreEvents could sleep on after
    // done() has become true, if no other event arrived.
    QTimer::singleShot(5, &loop, [] {});
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  }
}

// A job of nothing but reports.
class ReportingDialog final : public CThreadOwnerDialog {
 public:
  explicit ReportingDialog(int reports) : CThreadOwnerDialog(nullptr), reports_(reports) {}
  // The join belongs in this destructor: the worker runs RunWorker and reads reports_, which must
  // not outlive the derived part of the object.
  ~ReportingDialog() override { StopAndJoin(); }
  void Start(vekDataSet*) override { StartThread(reports_); }
  void GetResultNames(std::vector<std::string>&) override {}
  void GetResultValues(std::map<std::string, std::string>&) override {}
  int handled = 0;

 protected:
  int RunWorker() override {
    for (int i = 0; i < reports_; ++i) PostProgress(1, "KNN");
    return 0;
  }
  int OnProgress(int, const std::string&) override { return ++handled, 0; }

 private:
  int reports_;
};

void ReportHandOff(benchmark::State& state) {
  application();
  const int reports = static_cast<int>(state.range(0));
  // An iteration covers the dialog's construction, the thread's start and its join as well as the
  // reports, so the time per item holds a small share of each.
  for (auto _ : state) {
    ReportingDialog dialog(reports);
    dialog.Start(nullptr);
    runEventsUntil([&] { return !dialog.HasWorker(); });
    benchmark::DoNotOptimize(dialog.handled);
  }
  state.SetItemsProcessed(state.iterations() * reports);
}

constexpr int exampleCount = 20000;
constexpr int featureCount = 16;

const vekDataSet& data() {
  static const std::unique_ptr<vekDataSet> made = [] {
    crt::srand(2024);
    auto data = std::make_unique<vekDataSet>();
    for (int f = 0; f < featureCount; ++f) data->addFeature("f" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
    data->addFeature("class", vekFeatureAttr::Nominal, 1.0,
                     std::make_unique<vekCodeList>(std::initializer_list<std::string>{"a", "b", "c"}));
    data->setClassIndex(featureCount);
    for (int i = 0; i < exampleCount; ++i) {
      const int label = crt::rand() % 3;
      vekSample sample(featureCount + 1);
      // The class moves every feature by 0, 0.5 or 1.0, little beside the random part, so the
      // classes overlap.
      for (int f = 0; f < featureCount; ++f) sample[f] = label * 0.5 + crt::rand() / 3276.7;
      sample[featureCount] = label;
      data->addItem(sample, 1.0);
    }
    return data;
  }();
  return *made;
}

// A template, so that the plain evaluator and the dialog get an identical experiment. Nothing here
// deletes the objects passed as raw pointers. With ten folds, each round trains on about 18,000
// examples and tests about 2,000.
template <class Evaluator>
void addOneNN(Evaluator& evaluator) {
  FactoryParams::KNNParaList list;
  evaluator.addExperiment(new vekkNNAlgo, list.createLearnedData().release(), "KNN", true);
  evaluator.setValidator(new vekCValidator(10), new vekStratifiedSplitter, true);
}

void CrossValidationDirect(benchmark::State& state) {
  ensureFactoryTree();
  for (auto _ : state) {
    vekAccuracyEvaluator evaluator;
    addOneNN(evaluator);
    // Copying is timed here and in the dialog's benchmark alike, so it does not distort the
    // difference between them.
    std::unique_ptr<vekDataSet> copy(data().clone());
    copy->makeItemsUnique();
    evaluator.run(*copy, 1);
  }
}

void CrossValidationThroughDialog(benchmark::State& state) {
  application();
  ensureFactoryTree();
  for (auto _ : state) {
    CKNNTestResults dialog(nullptr);
    addOneNN(dialog);
    dialog.SetRunCount(1);
    std::unique_ptr<vekDataSet> copy(data().clone());
    copy->makeItemsUnique();
    dialog.StartTest(std::move(copy));
    // StartTest leaves the work to a thread, so the loop must deliver its events until the worker
    // is gone; only then may the dialog go out of scope.
    runEventsUntil([&] { return !dialog.HasWorker(); });
  }
}

}  // namespace

// The argument reaches the benchmark as state.range(0), the number of reports per dialog.
BENCHMARK(ReportHandOff)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(CrossValidationDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CrossValidationThroughDialog)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
