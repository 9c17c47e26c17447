// Painting the visualiser's parallel coordinates for a generated knowledge base of 20,000
// examples x 16 attributes (12 continuous, 3 nominal, the class of 3 values; a few unknown
// values): the whole canvas drawn again, the canvas copied to the window, and one mouse
// move, which only describes the point under the mouse for the toolbar and paints nothing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScrollArea>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "docview/CMultiDocTemplate.h"
#include "docview/HeadlessFrames.h"
#include "runtime/CrtRandom.h"
#include "visualiser/document/CMainDoc.h"
#include "visualiser/model/CPCModel.h"
#include "visualiser/views/CMyScrollView.h"
#include "visualiser/views/CVisualiserFrame.h"

namespace {

constexpr int exampleCount = 20000;
constexpr int continuousCount = 12;
constexpr int nominalCount = 3;
const char* const classes[] = {"low", "mid", "high"};

namespace fs = std::filesystem;

// Writes the knowledge base into the folder; gives its base path.
std::string writeKnowledgeBase(const fs::path& folder) {
  crt::srand(2024);
  fs::create_directories(folder);
  std::ofstream names(folder / "big.NAME"), data(folder / "big.DATA");
  names << "#attributes\n";
  for (int f = 0; f < continuousCount; ++f) names << "c" << f << " continuous\n";
  for (int f = 0; f < nominalCount; ++f) names << "n" << f << " nominal\n";
  names << "class nominal\n";
  for (int f = 0; f < nominalCount; ++f) names << "#codes n" << f << "\nu\nv\nw\nx\n#End of codes\n";
  names << "#codes class\nlow\nmid\nhigh\n#End of codes\n#class\nclass\n";
  for (int n = 0; n < exampleCount; ++n) {
    const int label = crt::rand() % 3;
    for (int f = 0; f < continuousCount; ++f) {
      if (crt::rand() % 200 == 0)
        data << "?,";
      else
        data << label * 10 + crt::rand() % 50 << ",";
    }
    for (int f = 0; f < nominalCount; ++f) data << "uvwx"[(label + crt::rand() % 3) % 4] << ",";
    data << classes[label] << "\n";
  }
  return (folder / "big").string();
}

class SilentFrame : public HeadlessChildFrame, public CVisualiserFrame {
 public:
  using HeadlessChildFrame::HeadlessChildFrame;
  int mode() const override { return GlobalView; }
  void setPointText(const std::string& text) override { pointText = text; }
  void classifyNewInstance() override {}
  std::string pointText;
};

struct Scene {
  fs::path folder = fs::temp_directory_path() / ("tesra-bench-visualiser-" + std::to_string(::getpid()));
  CMainDoc document;
  CMultiDocTemplate docTemplate{7, DocumentClass::of<CMainDoc>(), ViewClass::none()};
  HeadlessMainFrame main;
  SilentFrame frame{docTemplate, main};
  CMyScrollView* view = nullptr;
  std::unique_ptr<QWidget> window;

  Scene() {
    document.SetAutoDelete(false);
    document.OnOpenDocument(writeKnowledgeBase(folder) + ".name");
    view = static_cast<CMyScrollView*>(frame.AddView(std::make_unique<CMyScrollView>(), document));
    window.reset(view->CreateWidget(nullptr));
    window->resize(1200, 520);
    view->OnInitialUpdate();
  }
  ~Scene() {
    window.reset();
    document.RemoveView(view);
    fs::remove_all(folder);
  }
  QWidget* canvas() const { return static_cast<QScrollArea*>(window.get())->widget(); }
};

std::unique_ptr<Scene> shared;

// Made at the first benchmark, gone before the Qt application.
Scene& scene() {
  if (!shared) shared = std::make_unique<Scene>();
  return *shared;
}

void BM_FullRepaint(benchmark::State& state) {
  CPCVisualizer& drawing = *scene().view->GetVisualizer();
  for (auto _ : state) drawing.Invalidate();
  state.counters["lines"] = static_cast<double>(drawing.instancesToDraw().size());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_CopyCanvasToWindow(benchmark::State& state) {
  QWidget* canvas = scene().canvas();
  QImage target(canvas->size(), QImage::Format_RGB32);
  for (auto _ : state) canvas->render(&target);
}
BENCHMARK(BM_CopyCanvasToWindow)->Unit(benchmark::kMillisecond);

// Moves between a value on the first axis and a point beside it; the canvas stays as it is.
void BM_MouseMove(benchmark::State& state) {
  Scene& current = scene();
  const CPCVisualizer& drawing = *current.view->GetVisualizer();
  const QImage before = drawing.canvas();
  int step = 0;
  for (auto _ : state) {
    current.view->OnMouseMove(QPoint(drawing.axisX(0) + (step++ % 2) * 20, drawing.baseline() - 100));
    benchmark::DoNotOptimize(current.frame.pointText);
  }
  if (drawing.canvas().constBits() != before.constBits()) state.SkipWithError("the canvas was drawn again");
}
BENCHMARK(BM_MouseMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  shared.reset();
  return 0;
}
