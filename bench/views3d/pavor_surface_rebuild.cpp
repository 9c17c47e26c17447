// The 3D view of a dataset of 1,000,000 examples x 20 features (19 continuous, a nominal
// class of five values): rebuilding the surface's display list for the current example
// (with the class, the profiles of its whole class go into the texture; without, only its
// own), and repainting, which only replays the list (measured with the frame read back). Needs a display with OpenGL:
//   xvfb-run -a build/bench/pavor_surface_rebuild
#include <benchmark/benchmark.h>

#include <QApplication>

#include "runtime/CrtRandom.h"
#include "views3d/CDataSetViewDocument.h"
#include "views3d/CPavorView.h"
#include "views3d/CPavorWindow.h"

namespace {

constexpr long exampleCount = 1'000'000;
constexpr int featureCount = 20;

std::unique_ptr<vekDataSet> makeDataSet() {
  auto data = std::make_unique<vekDataSet>();
  for (int f = 0; f + 1 < featureCount; ++f) data->addFeature("f" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
  data->addFeature("label", vekFeatureAttr::Nominal, 1.0,
                   std::make_unique<vekCodeList>(std::vector<std::string>{"A", "B", "C", "D", "E"}));
  data->setClassIndex(featureCount - 1);
  data->reserveItems(exampleCount);
  crt::srand(1);
  for (long e = 0; e < exampleCount; ++e) {
    vekSample sample(featureCount);
    for (int f = 0; f + 1 < featureCount; ++f) sample[static_cast<std::size_t>(f)] = crt::rand() / 327.68;
    sample[featureCount - 1] = crt::rand() % 5;
    data->addItem(sample, sample[featureCount - 1], 1.0);
  }
  return data;
}

// One 3D view window on the dataset, shown once for every benchmark.
struct Scene {
  Scene() : document(makeDataSet()) {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    static QApplication* qt = new QApplication(argc, argv);
    (void)qt;
    document.SetCurrentExample(nullptr, 0);
    document.AddView(&view);
    window = dynamic_cast<CPavorWindow*>(view.CreateWidget(nullptr));
    if (!window) return;
    window->resize(800, 600);
    window->show();
    view.OnInitialUpdate();
    for (int i = 0; i < 200 && !window->hasContext(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  CDataSetViewDocument document;
  CPavorView view;
  CPavorWindow* window = nullptr;
};

Scene& scene() {
  static Scene* shared = new Scene();
  return *shared;
}

void BM_RebuildDisplayList(benchmark::State& state) {
  Scene& s = scene();
  if (!s.window || !s.window->hasContext()) return state.SkipWithError("no OpenGL context on this display");
  s.view.GetSurface().setCalibrated(state.range(0) != 0);
  for (auto _ : state) s.view.RebuildSurface();
  state.SetLabel(state.range(0) ? "profiles of the class" : "one profile");
}
BENCHMARK(BM_RebuildDisplayList)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RepaintReplaysTheList(benchmark::State& state) {
  Scene& s = scene();
  if (!s.window || !s.window->hasContext()) return state.SkipWithError("no OpenGL context on this display");
  s.view.RebuildSurface();
  // A grab renders one frame (the clear and the list's replay) and reads it back.
  for (auto _ : state) benchmark::DoNotOptimize(s.window->grabFramebuffer());
  state.SetLabel("800 x 600, with the read-back");
}
BENCHMARK(BM_RepaintReplaysTheList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
