// The in-place data-preparation commands of the dataset document on 1,000,000 examples x
// 20 features (19 continuous with two decimals and 5% missing values, a nominal class of 3
// values), each beside the library call it wraps. A command adds its dialogs, private sample bodies (a
// check per example when none is shared), the dropping of cached statistics and the views'
// hints; it copies no dataset and walks no grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "app/CDSDocument.h"
#include "app/CKorvanApp.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CCleaningDialogs.h"
#include "app/dialogs/CDiscretizationDialogs.h"
#include "app/dialogs/CExampleMovingDialogs.h"
#include "app/dialogs/CInputDialog.h"
#include "dataset/vekCodeTranslation.h"
#include "dataset/vekDataSet.h"
#include "distance/vekContinuousDistance.h"
#include "distance/vekMetric.h"
#include "distance/vekOverlayDistance.h"
#include "docview/HeadlessFrames.h"
#include "docview/ProfileStore.h"
#include "docview/ScriptedUIServices.h"
#include "evaluate/vekSplitter.h"
#include "factory/FactoryBase.h"
#include "runtime/CrtRandom.h"
#include "transform/IsOutLayerByDist.h"
#include "transform/TransformUtils.h"
#include "transform/vekFeatDiscretizeEL.h"
#include "transform/vekFeatDiscretizeEntropy.h"
#include "transform/vekFeatNormalizeS.h"
#include "transform/vekTransform.h"

namespace {

constexpr std::size_t exampleCount = 1000000;
constexpr int featureCount = 20;

// Built by the lambda on the first call and then shared by every benchmark, so callers must not
// change it and take freshCopy() instead. The fixed seed gives each run of the program the same
// examples.
const vekDataSet& generated() {
  static const std::unique_ptr<vekDataSet> data = [] {
    auto d = std::make_unique<vekDataSet>();
    // Stops one short of featureCount, which leaves the last index, 19, for the class added next.
    for (int f = 0; f + 1 < featureCount; ++f) d->addFeature("f" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
    d->addFeature("label", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"a", "b", "c"}));
    d->setClassIndex(featureCount - 1);
    d->setName("BENCH");
    std::mt19937 random(1);
    std::normal_distribution<double> value(0.0, 1.0);
    std::uniform_int_distribution<int> label(0, 2), percent(0, 99);
    d->reserveItems(exampleCount);
    for (std::size_t e = 0; e < exampleCount; ++e) {
      vekSample sample(featureCount);
      const int c = label(random);
      // A percent draw of 0 to 4 out of 0 to 99 makes the value missing, hence 5%. Otherwise the
      // class index shifts the normal value, so the features tell the classes apart, and the
      // result is rounded to two decimals: 0.1234 in class 2 becomes 2.1234, then 212 / 100 =
      // 2.12.
      for (int f = 0; f + 1 < featureCount; ++f)
        sample[static_cast<std::size_t>(f)] =
            percent(random) < 5 ? getMissingValue() : std::round((value(random) + c) * 100) / 100;
      // The class is stored as its index in the code list: 0, 1 and 2 stand for a, b and c.
      sample[featureCount - 1] = c;
      d->addItemNoCheck(sample, 1.0);
    }
    return d;
  }();
  return *data;
}

// A clone may still share example bodies with its source. makeItemsUnique gives the copy its own,
// so that a command changing values in place leaves generated() as it was for the next iteration.
std::unique_ptr<vekDataSet> freshCopy() {
  std::unique_ptr<vekDataSet> copy(generated().clone());
  copy->makeItemsUnique();
  return copy;
}

// The workbench on headless frames with one document over a fresh copy of the data.
struct Workbench {
  Workbench() {
    ensureFactoryTree();
    // Headless frames and a profile store in memory let the application start without real windows
    // or stored settings.
    app = std::make_unique<CKorvanApp>(CWinApp::Platform{
        [] { return std::make_unique<HeadlessMainFrame>(); },
        [](const std::string&, const std::string&) { return std::make_unique<MemoryProfileStore>(); }});
    app->InitInstance();
  }
  CDSDocument* openCopy() {
    auto copy = freshCopy();
    return CDSDocument::CreateDataSetDocument("bench", copy);
  }
  // Also closes the documents a command or its script has added, such as the second dataset of the
  // append, so the next iteration does not start with leftovers.
  void closeAll() {
    for (CDSDocument* d : app->GetDataSetDocumentsWithData()) d->OnCloseDocument();
  }
  // Declared before app because members are destroyed in reverse order: the application goes
  // first, while the services still exist.
  ScriptedUIServices ui;
  std::unique_ptr<CKorvanApp> app;
};

// One workbench serves all the command benchmarks. It is built on the first call, which command()
// makes ahead of its loop, so starting the application is not timed.
Workbench& workbench() {
  static Workbench bench;
  return bench;
}

std::unique_ptr<vekMetric> replacementMetric(vekDataSet& data) {
  vekMetric::Creator creator(
      std::make_unique<DistanceUtils::ContCreator>(DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(),
                                                   false),
      std::make_unique<DistanceUtils::OverlayCreator>(DistanceUtils::OverlayFactoryOf<vekOverlayDistance1>::instance()),
      2.0, false);
  auto metric = creator.createMetric();
  metric->train(data);
  return metric;
}

// Runs the library's call on a fresh copy per iteration (the copy is not timed).
template <class Call>
void library(benchmark::State& state, Call call) {
  // The timer runs only around call. The explicit reset matters: left to the end of the scope,
  // freeing a million examples would happen with the timer running again.
  for (auto _ : state) {
    state.PauseTiming();
    auto data = freshCopy();
    state.ResumeTiming();
    call(*data);
    state.PauseTiming();
    data.reset();
    state.ResumeTiming();
  }
  // Counting every example of every iteration makes the reported rate examples per second,
  // comparable between a library benchmark and its command.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * exampleCount));
}

// Runs the command on a document over a fresh copy per iteration; script answers its
// dialogs (not timed).
template <class Script>
void command(benchmark::State& state, unsigned id, Script script) {
  Workbench& bench = workbench();
  for (auto _ : state) {
    state.PauseTiming();
    // The document has to be open before the script runs, since the script receives it, and the
    // answers have to be in place before OnCmdMsg, which raises the dialogs.
    CDSDocument* document = bench.openCopy();
    script(bench.ui, *document);
    state.ResumeTiming();
    document->OnCmdMsg(id, nullptr);
    state.PauseTiming();
    bench.closeAll();
    state.ResumeTiming();
  }
  // A dialog or message that no script foresaw means the command did not run as intended, so the
  // benchmark reports an error and not a misleading time.
  if (!bench.ui.unexpected().empty()) state.SkipWithError(bench.ui.unexpected().front().c_str());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * exampleCount));
}

// Answers No to the command's message, the choice used here to change the open dataset itself. The
// unused document parameter keeps the signature that command() calls.
void inPlace(ScriptedUIServices& ui, CDSDocument&) { ui.answerMessage(MessageAnswer::No); }

// Wraps the creator for one column into a transform of the dataset. train must precede modify,
// which applies what was learned from the data; both are part of the measured time.
void transformInPlace(vekDataSet& data, const vekFeatTransform::Creator& column) {
  auto transform = TransformUtils::Creator(column).createTransform();
  transform->train(data);
  transform->modify(data);
}

void BM_Library_ZTransform(benchmark::State& state) {
  library(state, [](vekDataSet& d) { transformInPlace(d, FeatNormalizeSUtils::Creator()); });
}
void BM_Command_ZTransform(benchmark::State& state) { command(state, cmd::ZTransform, inPlace); }

void BM_Library_EqualWidthBinning(benchmark::State& state) {
  library(state, [](vekDataSet& d) { transformInPlace(d, FeatDiscretizeELUtils::Creator(10)); });
}
void BM_Command_EqualWidthBinning(benchmark::State& state) {
  command(state, cmd::EqualWidthBinning, [](ScriptedUIServices& ui, CDSDocument& d) {
    // Accepts the dialog with the value it opens with. The pair compares like with like only while
    // that default equals the 10 given to the library call.
    ui.scriptDialogOf<CInputDialog>([](CInputDialog&) { return true; });
    inPlace(ui, d);
  });
}

void BM_Library_EntropyDiscretization(benchmark::State& state) {
  library(state, [](vekDataSet& d) { transformInPlace(d, FeatDiscretizeEntropyUtils::Creator(1)); });
}
void BM_Command_EntropyDiscretization(benchmark::State& state) {
  command(state, cmd::EntropyDiscretization, [](ScriptedUIServices& ui, CDSDocument& d) {
    // As with the binning dialog, the default is accepted unchanged and has to agree with the
    // library call's argument of 1.
    ui.scriptDialogOf<CInputEntropyDialog>([](CInputEntropyDialog&) { return true; });
    inPlace(ui, d);
  });
}

void BM_Library_ReplaceMissingPerClass(benchmark::State& state) {
  // The metric is created and trained inside the timed call, so its cost counts as part of the
  // replacement.
  library(state, [](vekDataSet& d) { d.replaceMissing(*replacementMetric(d), true); });
}
void BM_Command_ReplaceMissingPerClass(benchmark::State& state) {
  // Needs no inPlace answer: the choice between a new dataset and the open one is a field of this
  // dialog.
  command(state, cmd::ReplaceMissingConditionally, [](ScriptedUIServices& ui, CDSDocument&) {
    ui.scriptDialogOf<CReplaceMissing>([](CReplaceMissing& dialog) {
      dialog.newDataSet = false;
      dialog.useMVDM = false;
      return true;
    });
  });
}

void BM_Library_RemoveOutliers(benchmark::State& state) {
  library(state, [](vekDataSet& d) {
    std::vector<std::unique_ptr<IsOutLayerByDistU>> predicates;
    // All predicates are constructed before the first removal, so each constructor sees the full
    // dataset. Building them between removals would hand the later ones a set already reduced.
    for (const vekFeatureAttr& f : d.getFeatures().getOrder())
      predicates.push_back(std::make_unique<IsOutLayerByDistU>(f, d, 3.0));
    for (auto& p : predicates) d.selectItems(*p, nullptr, true);
  });
}
void BM_Command_RemoveOutliers(benchmark::State& state) {
  command(state, cmd::RemoveOutliersUnconditionally, [](ScriptedUIServices& ui, CDSDocument&) {
    // The comma expression sets the same limit as the library call, 3.0, and then returns true to
    // accept the dialog.
    ui.scriptDialogOf<COutlyaersDlg>([](COutlyaersDlg& dialog) { return dialog.deviations = 3.0, true; });
  });
}

// The split's parts get private bodies, as new documents must have.
void BM_Library_StratifiedSplit(benchmark::State& state) {
  library(state, [](vekDataSet& d) {
    std::unique_ptr<vekDataSet> train(d.copyStructure()), test(d.copyStructure());
    // Seeding again in each iteration repeats the same random split; the command's script does
    // likewise. The shares 0.7 and 0.3 give about 700,000 and 300,000 examples.
    crt::srand(1);
    vekStratifiedSplitter().split(d, {train.get(), test.get()}, {0.7, 0.3});
    train->makeItemsUnique();
    test->makeItemsUnique();
  });
}
void BM_Command_StratifiedSplit(benchmark::State& state) {
  command(state, cmd::SplitUnconditionally, [](ScriptedUIServices& ui, CDSDocument&) {
    crt::srand(1);
    ui.scriptDialogOf<CDataSetDplitDlg>([](CDataSetDplitDlg& dialog) {
      // An entry of 70 with the rest generated corresponds to the library call's shares of 0.7 and
      // 0.3.
      dialog.entry = "70";
      dialog.generateRest = true;
      dialog.splitter = CDataSetDplitDlg::Stratified;
      return true;
    });
  });
}

void BM_Library_Append(benchmark::State& state) {
  // Made once, outside the timing, and appended to a new copy in each iteration.
  const auto other = freshCopy();
  library(state, [&](vekDataSet& d) { appendByCodeText(d, *other); });
}
void BM_Command_Append(benchmark::State& state) {
  command(state, cmd::AppendDataSet, [](ScriptedUIServices& ui, CDSDocument&) {
    // Opens the second document for the dialog to select. The script runs while the timer is
    // paused, so this is not measured.
    workbench().openCopy();
    ui.scriptDialogOf<CSelectDSDlg>([](CSelectDSDlg&) { return true; });
  });
}

}  // namespace

// Registers the two benchmarks of a name side by side, so that their results appear together. The
// last line has no semicolon because each use of the macro supplies it.
#define PAIR(name)                                                                          \
  BENCHMARK(BM_Library_##name)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime(); \
  BENCHMARK(BM_Command_##name)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()
// The argument is the common ending of two function names: both BM_Library_ZTransform and
// BM_Command_ZTransform must exist, or the line does not compile.
PAIR(ZTransform);
PAIR(EqualWidthBinning);
PAIR(EntropyDiscretization);
PAIR(ReplaceMissingPerClass);
PAIR(RemoveOutliers);
PAIR(StratifiedSplit);
// Appending is quick beside opening the two documents it needs: a fixed number of runs.
BENCHMARK(BM_Library_Append)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_Command_Append)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

BENCHMARK_MAIN();
