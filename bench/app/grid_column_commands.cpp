// The grid's column commands on a dataset of 1,000,000 examples x 20 features, each beside
// the library call it wraps: what the command adds (finding the feature, private sample
// bodies, the document's hint and the histogram table built again) is the difference. The
// workbench runs on headless frames, so no window paints.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/CBrannView.h"
#include "app/CDSDocument.h"
#include "app/CKorvanApp.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CContinuousFormattingDlg.h"
#include "app/dialogs/CExampleMovingDialogs.h"
#include "dataset/TSHistogram.h"
#include "dataset/vekDataSet.h"
#include "docview/HeadlessFrames.h"
#include "docview/ProfileStore.h"
#include "docview/ScriptedUIServices.h"
#include "runtime/CrtRandom.h"
#include "transform/vekValuePredicates.h"

namespace {

constexpr long exampleCount = 1000000;
constexpr int continuousCount = 18;

// 18 continuous features with three decimals (the second missing now and then), a nominal feature of numeric codes and a
// nominal class of five values.
std::unique_ptr<vekDataSet> generated() {
  auto data = std::make_unique<vekDataSet>();
  auto& schema = data->getFeatures();
  for (int f = 0; f < continuousCount; ++f) schema.addFeature("f" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
  schema.addFeature("level", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"1", "2", "3"}));
  schema.addFeature("label", vekFeatureAttr::Nominal, 1.0,
                    std::make_unique<vekCodeList>(vekCodeList{"A", "B", "C", "D", "E"}));
  data->setClassIndex(continuousCount + 1);
  data->reserveItems(exampleCount);
  crt::srand(1);
  for (long e = 0; e < exampleCount; ++e) {
    vekSample sample(continuousCount + 2);
    for (int f = 0; f < continuousCount; ++f) sample[static_cast<std::size_t>(f)] = crt::rand() / 32.768;
    if (crt::rand() % 100 == 0) sample[1] = getMissingValue();  // one example in a hundred
    sample[continuousCount] = crt::rand() % 3;
    sample[continuousCount + 1] = crt::rand() % 5;
    data->addItemNoCheck(sample, 1.0);
  }
  return data;
}

const vekDataSet& master() {
  static const std::unique_ptr<vekDataSet> data = generated();
  return *data;
}

// A private copy of the generated dataset, made outside the timing.
std::unique_ptr<vekDataSet> freshCopy() {
  std::unique_ptr<vekDataSet> copy(master().clone());
  copy->makeItemsUnique();
  return copy;
}

// The workbench on headless frames with one dataset document open in its grid.
struct Workbench {
  Workbench() {
    app = std::make_unique<CKorvanApp>(CWinApp::Platform{
        [] { return std::make_unique<HeadlessMainFrame>(); },
        [](const std::string&, const std::string&) { return std::make_unique<MemoryProfileStore>(); }});
    app->InitInstance();
  }
  // Opens a fresh copy in a new document and returns its grid.
  CBrannView& open() {
    if (document) document->OnCloseDocument();
    std::unique_ptr<vekDataSet> data = freshCopy();
    document = CDSDocument::CreateDataSetDocument("bench", data);
    return *dynamic_cast<CBrannView*>(document->GetViews().front());
  }
  ScriptedUIServices ui;
  std::unique_ptr<CKorvanApp> app;
  CDSDocument* document = nullptr;
};

Workbench& workbench() {
  static Workbench bench;
  return bench;
}

// Runs the command on grid column `column`'s header, a fresh document each time.
template <class Script>
void runCommand(benchmark::State& state, long column, unsigned id, Script script) {
  Workbench& bench = workbench();
  for (auto _ : state) {
    state.PauseTiming();
    CBrannView& grid = bench.open();
    grid.SetCurrentCell(0, column);
    script(bench.ui);
    state.ResumeTiming();
    grid.OnCmdMsg(id, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * exampleCount);
}

// Runs the library call on a fresh private copy each time (made and freed untimed), with
// the caches a document's dataset has: those its histogram table made.
template <class Call>
void runLibrary(benchmark::State& state, Call call) {
  std::unique_ptr<vekDataSet> data;
  for (auto _ : state) {
    state.PauseTiming();
    data = freshCopy();
    TSHistogram().compute(*data);
    state.ResumeTiming();
    call(*data);
  }
  state.SetItemsProcessed(state.iterations() * exampleCount);
}

void noScript(ScriptedUIServices&) {}

void BM_SortLibrary(benchmark::State& state) {
  runLibrary(state, [](vekDataSet& data) { data.sortByFeature(0, true); });
}
void BM_SortCommand(benchmark::State& state) { runCommand(state, 1, cmd::OrderAscending, noScript); }

void BM_ConvertLibrary(benchmark::State& state) {
  runLibrary(state, [](vekDataSet& data) { data.toContinuous(data.getFeatures().getFeature(continuousCount)); });
}
void BM_ConvertCommand(benchmark::State& state) { runCommand(state, continuousCount + 1, cmd::ConvertColumn, noScript); }

// Trimming is the command's own loop: the library part is formatting and parsing each value.
void BM_TrimLibrary(benchmark::State& state) {
  runLibrary(state, [](vekDataSet& data) {
    vekFeatureAttr& feature = *data.getFeatures().getFeature(0);
    feature.setDecimals(1);
    for (vekExample& example : data.items()) example.sample[0] = feature.parseValue(feature.formatValue(example.sample[0]));
  });
}
void BM_TrimCommand(benchmark::State& state) {
  runCommand(state, 1, cmd::DataPrecision, [](ScriptedUIServices& ui) {
    ui.scriptDialogOf<CContinuousFormattingDlg>([](CContinuousFormattingDlg& dialog) {
      dialog.trim = true;
      dialog.trimDigits = 1;
      return true;
    });
    ui.answerMessage(MessageAnswer::Yes);
  });
}

void BM_RemoveMissingLibrary(benchmark::State& state) {
  runLibrary(state, [](vekDataSet& data) {
    HasMissingValue2 missing(1);
    data.selectItems(missing, nullptr, true);
  });
}
void BM_RemoveMissingCommand(benchmark::State& state) {
  runCommand(state, 2, cmd::RemoveMissingOfColumn, [](ScriptedUIServices& ui) {
    ui.scriptDialogOf<CSelectDSDestination>([](CSelectDSDestination& dialog) {
      dialog.mode = CDestinationChoice::Delete;
      return true;
    });
  });
}

}  // namespace

BENCHMARK(BM_SortLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortCommand)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertCommand)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TrimLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TrimCommand)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RemoveMissingLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RemoveMissingCommand)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
