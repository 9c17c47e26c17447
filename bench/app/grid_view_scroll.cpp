// Opens a text pair of N examples x 20 features in the dataset grid view of the workbench
// and scrolls it: one page at a time, from the first row to the last. The grid asks only
// for the cells it shows, so a page costs the same with 10^6 rows as with 10^3.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/CBrannView.h"
#include "app/CDSDocument.h"
#include "app/CKorvanApp.h"
#include "app/CMainFrame.h"
#include "docview/CFrameWnd.h"
#include "docview/ProfileStore.h"
#include "docview/UIServices.h"
#include "gridkit/GridWidget.h"
#include "runtime/CrtRandom.h"
#include "runtime/NumberText.h"

namespace fs = std::filesystem;

namespace {

constexpr int featureCount = 20;

// 19 continuous features and a nominal class of five values.
std::string writePair(long examples) {
  const fs::path folder = fs::temp_directory_path() / "tesra-bench";
  fs::create_directories(folder);
  const std::string base = (folder / ("grid" + std::to_string(examples))).string();
  if (fs::exists(base + ".data")) return base + ".name";
  std::ofstream names(base + ".name");
  names << "#attributes\n";
  for (int f = 0; f + 1 < featureCount; ++f) names << "f" << f << "\tcontinuous\tvisible\t1\n";
  names << "label\tnominal\thidden\t1\n#codes label\nA\nB\nC\nD\nE\n#End of codes\n#class\nlabel\n#orderings\n";
  for (int f = 0; f + 1 < featureCount; ++f) names << f << " \t";
  names << "\n";
  std::ofstream data(base + ".data");
  crt::srand(1);
  std::string line;
  for (long e = 0; e < examples; ++e) {
    line.clear();
    for (int f = 0; f + 1 < featureCount; ++f) line += crt::formatGeneral(crt::rand() / 327.68) + ",";
    line += std::string(1, static_cast<char>('A' + crt::rand() % 5)) + ",\n";
    data << line;
  }
  return base + ".name";
}

QApplication& application() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* qt = new QApplication(argc, argv);
  return *qt;
}

// The workbench with one pair open in a grid view, kept across the benchmarks of a size.
struct OpenWorkbench {
  explicit OpenWorkbench(long examples) {
    application();
    app = std::make_unique<CKorvanApp>(CWinApp::Platform{
        [] { return std::make_unique<CMainFrame>(*CWinApp::instance()); },
        [](const std::string&, const std::string&) { return std::make_unique<MemoryProfileStore>(); }});
    app->InitInstance();
    auto& main = static_cast<CMainFrame&>(*app->GetMainWnd());
    main.resize(1200, 800);
    document = dynamic_cast<CDSDocument*>(app->OpenDocumentFile(writePair(examples)));
    if (!document) throw std::runtime_error("the pair did not open");
    auto* view = dynamic_cast<CBrannView*>(document->GetViews().at(0));
    grid = view->GetGridWidget();
    document->GetFrames()[0]->ActivateFrame();
    QWidget* frame = grid->parentWidget();
    frame->resize(1100, 700);
    QCoreApplication::processEvents();
  }
  std::unique_ptr<CKorvanApp> app;
  CDSDocument* document = nullptr;
  GridWidget* grid = nullptr;
};

// One workbench runs at a time: the last size asked for stays open.
std::unique_ptr<OpenWorkbench> open;
long openExamples = -1;

OpenWorkbench& workbench(long examples) {
  if (openExamples != examples) {
    open.reset();
    open = std::make_unique<OpenWorkbench>(examples);
    openExamples = examples;
  }
  return *open;
}

// Moves the view to a scroll position and paints it at once.
void showAt(GridWidget& grid, int position) {
  grid.verticalScrollBar()->setValue(position);
  grid.viewport()->repaint();
}

void BM_OpenPairInGridView(benchmark::State& state) {
  const long examples = state.range(0);
  writePair(examples);  // not timed
  application();
  for (auto _ : state) benchmark::DoNotOptimize(workbench(examples).grid);
  state.counters["examples"] = static_cast<double>(examples);
}

void BM_ScrollOnePage(benchmark::State& state) {
  GridWidget& grid = *workbench(state.range(0)).grid;
  QScrollBar& bar = *grid.verticalScrollBar();
  int position = 0;
  for (auto _ : state) {
    position += bar.pageStep();
    if (position > bar.maximum()) position = 0;
    showAt(grid, position);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ScrollEndToEnd(benchmark::State& state) {
  GridWidget& grid = *workbench(state.range(0)).grid;
  QScrollBar& bar = *grid.verticalScrollBar();
  long pages = 0;
  for (auto _ : state) {
    for (int position = 0; position <= bar.maximum(); position += bar.pageStep(), ++pages) showAt(grid, position);
    showAt(grid, bar.maximum());
  }
  state.counters["pages"] = benchmark::Counter(static_cast<double>(pages) / static_cast<double>(state.iterations()));
  state.counters["per_page"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
}

void BM_JumpToEnds(benchmark::State& state) {
  GridWidget& grid = *workbench(state.range(0)).grid;
  QScrollBar& bar = *grid.verticalScrollBar();
  bool bottom = false;
  for (auto _ : state) {
    bottom = !bottom;
    showAt(grid, bottom ? bar.maximum() : 0);
  }
}

}  // namespace

// Each size is opened once (the first benchmark of the size measures it) and then scrolled.
BENCHMARK(BM_OpenPairInGridView)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ScrollOnePage)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JumpToEnds)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollEndToEnd)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenPairInGridView)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ScrollOnePage)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JumpToEnds)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollEndToEnd)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The workbench closes before the program's statics (Qt's among them) go.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  open.reset();
  benchmark::Shutdown();
  return 0;
}
