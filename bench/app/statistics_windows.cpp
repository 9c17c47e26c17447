// Opens each of the four statistics windows on a dataset of 1,000,000 examples x 20
// features (15 continuous, 4 nominal and a nominal class of five values) and shows it
// until its visible cells are drawn. The lists ask only for the cells they show: the
// centres window computes the centres of the columns in view, the others count the rows
// once when they open.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "app/CDSDocument.h"
#include "app/statistics/StatisticsWindows.h"
#include "dataset/vekDataSet.h"
#include "runtime/CrtRandom.h"
#include "tests/support/QtApplication.h"

namespace {

constexpr long exampleCount = 1000000;

std::unique_ptr<vekDataSet> makeDataSet() {
  auto data = std::make_unique<vekDataSet>();
  for (int f = 0; f < 15; ++f) data->addFeature("c" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
  for (int f = 0; f < 5; ++f)
    data->addFeature("n" + std::to_string(f), vekFeatureAttr::Nominal, 1.0,
                     std::make_unique<vekCodeList>(std::vector<std::string>{"A", "B", "C", "D", "E"}));
  data->setClassIndex(19);
  data->reserveItems(exampleCount);
  crt::srand(1);
  for (long e = 0; e < exampleCount; ++e) {
    vekSample sample(20);
    for (std::size_t f = 0; f < 15; ++f) sample[f] = crt::rand() / 327.68;
    for (std::size_t f = 15; f < 20; ++f) sample[f] = crt::rand() % 5;
    data->addItem(sample, 1.0);
  }
  return data;
}

CDSDocument& document() {
  static CDSDocument* shared = [] {
    auto* made = new CDSDocument;
    made->SetAutoDelete(false);
    made->SetDataSet(makeDataSet());
    // The class index is the dataset's own cache: built once, before the windows.
    made->GetDataSet()->getClassIndexMap();
    return made;
  }();
  return *shared;
}

template <class Window>
void openWindow(benchmark::State& state) {
  qtApplication();
  CDSDocument& source = document();
  for (auto _ : state) {
    auto* window = new Window(source);
    window->show();
    QApplication::processEvents();
    window->repaint();
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void BM_AverageAndDeviation(benchmark::State& state) { openWindow<CAvgStatisticDlg>(state); }
void BM_MissingValues(benchmark::State& state) { openWindow<CMissingValueStatistics>(state); }
void BM_ValueDistribution(benchmark::State& state) { openWindow<CFeatureDistribsDlg>(state); }
void BM_MVDMTable(benchmark::State& state) { openWindow<CMVDMTableDlg>(state); }

BENCHMARK(BM_AverageAndDeviation)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MissingValues)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ValueDistribution)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MVDMTable)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
