// Save As ".tsrds" of a large dataset through the dataset document: 2,000,000 examples x 10
// continuous features (a fifth of the 10,000,000 x 10 a user saved, the same shape, with
// values like "12.3456"). Reports the peak resident memory the save adds over the dataset
// it saves, against the size of the file written ("peak_per_file": 1.0 means the save needed
// as much extra memory as the file is large).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/CDSDocument.h"
#include "app/CKorvanApp.h"
#include "dataset/vekDataSet.h"
#include "docview/HeadlessFrames.h"
#include "docview/ProfileStore.h"
#include "docview/ScriptedUIServices.h"
#include "factory/FactoryBase.h"
#include "../ResidentMemory.h"

namespace {

constexpr std::size_t exampleCount = 2000000;
constexpr int featureCount = 10;

std::unique_ptr<vekDataSet> generated() {
  auto d = std::make_unique<vekDataSet>();
  for (int f = 0; f < featureCount; ++f) d->addFeature("f" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
  std::mt19937 random(1);
  std::uniform_real_distribution<double> value(0.0, 100.0);
  d->reserveItems(exampleCount);
  for (std::size_t e = 0; e < exampleCount; ++e) {
    vekSample sample(featureCount);
    for (int f = 0; f < featureCount; ++f)
      sample[static_cast<std::size_t>(f)] = std::round(value(random) * 10000) / 10000;
    d->addItemNoCheck(sample, 1.0);
  }
  return d;
}

void SaveAsStorageFile(benchmark::State& state) {
  ensureFactoryTree();
  ScriptedUIServices ui;
  CKorvanApp app(CWinApp::Platform{
      [] { return std::make_unique<HeadlessMainFrame>(); },
      [](const std::string&, const std::string&) { return std::make_unique<MemoryProfileStore>(); }});
  app.InitInstance();
  auto data = generated();
  CDSDocument* document = CDSDocument::CreateDataSetDocument("bench", data);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tesra-bench-" + std::to_string(::getpid()) + ".tsrds");
  long long extra = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bool peakReset = resident::resetPeak();
    const long long before = resident::now();
    state.ResumeTiming();
    const bool saved = document->OnSaveDocument(file.string());
    state.PauseTiming();
    if (!peakReset || !saved) {
      state.SkipWithError(!saved ? "the save failed" : "the kernel does not reset the peak resident memory");
      break;
    }
    extra = std::max(extra, resident::peak() - before);
    state.ResumeTiming();
  }
  std::error_code error;
  const auto bytes = static_cast<double>(std::filesystem::file_size(file, error));
  std::filesystem::remove(file, error);
  state.counters["file_MB"] = bytes / 1e6;
  state.counters["peak_extra_MB"] = static_cast<double>(extra) / 1e6;
  state.counters["peak_per_file"] = bytes > 0 ? static_cast<double>(extra) / bytes : 0.0;
  document->OnCloseDocument();
}

}  // namespace

BENCHMARK(SaveAsStorageFile)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
