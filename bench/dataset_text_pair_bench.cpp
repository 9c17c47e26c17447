// Reading and writing a large text dataset pair: 1,000,000 examples x 20 features (15
// continuous, 5 nominal with 3 to 50 codes, 1% missing). Reports the speed in MB/s of the
// examples text and, for reading, the peak heap in use while reading against the size of
// the dataset read and against the 8 bytes of each value it holds; each against the plain
// reading or writing of the same bytes. The text pair is read and written on several threads:
// its CPU time is that of the whole process.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HeapAccounting.h"
#include "ResidentMemory.h"
#include "dataset/vekDataSet.h"
#include "dataset/vekFileDSIO.h"
#include "runtime/CrtRandom.h"


namespace {

constexpr int kExamples = 1000000;
constexpr int kContinuous = 15;
constexpr int kNominal = 5;

double draw() { return crt::rand() / 32768.0; }

bool missingDraw() { return crt::rand() % 100 == 0; }

// The generated pair, made once in a private folder.
struct Pair {
  Pair() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tesra-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    folder = pattern;
    base = (folder / "large").string();

    crt::srand(2024);
    for (int f = 0; f < kContinuous; ++f) dataset.addFeature("c" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
    for (int f = 0; f < kNominal; ++f) {
      auto codes = std::make_unique<vekCodeList>();
      const int count = 3 + crt::rand() % 48;
      for (int k = 0; k < count; ++k) codes->push_back("value_" + std::to_string(f) + "_" + std::to_string(k));
      dataset.addFeature("n" + std::to_string(f), vekFeatureAttr::Nominal, 1.0, std::move(codes));
    }
    dataset.setClassIndex(kContinuous + kNominal - 1);
    dataset.reserveItems(kExamples);
    const int features = kContinuous + kNominal;
    for (int i = 0; i < kExamples; ++i) {
      vekSample s(features);
      for (int f = 0; f < features; ++f) {
        if (missingDraw()) {
          s[f] = getMissingValue();
        } else if (f < kContinuous) {
          // Magnitudes from 0.001 to 1000 with full six-digit texts.
          s[f] = (draw() - 0.3) * std::pow(10.0, f % 7 - 3);
        } else {
          s[f] = crt::rand() % dataset.getFeatures().getFeature(f)->getCodeCount();
        }
      }
      dataset.addItemNoCheck(s, 1.0);
    }
    vekFileDSIO(dataset, base).write();
    dataBytes = static_cast<double>(std::filesystem::file_size(base + ".DATA"));
  }
  ~Pair() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder;
  std::string base;
  vekDataSet dataset;
  double dataBytes = 0;
};

Pair& pair() {
  static Pair made;
  return made;
}

void BM_WriteTextPair(benchmark::State& state) {
  Pair& p = pair();
  const std::string base = (p.folder / "written").string();
  for (auto _ : state) vekFileDSIO(p.dataset, base).write();
  state.SetBytesProcessed(static_cast<std::int64_t>(p.dataBytes) * state.iterations());
  state.counters["data_MB"] = p.dataBytes / 1e6;
}

void BM_ReadTextPair(benchmark::State& state) {
  Pair& p = pair();
  double peakRatio = 0, peakOverValues = 0, residentRatio = 0, bytesPerValue = 0, datasetMB = 0;
  for (auto _ : state) {
    const long long before = heap::live.load();
    heap::resetPeak();
    const bool residentReset = resident::resetPeak();
    const long long residentBefore = resident::now();
    {
      vekDataSet read;
      vekFileDSIO(read, p.base).read();
      const double size = static_cast<double>(heap::live.load() - before);
      const double peak = static_cast<double>(heap::peak.load() - before);
      peakRatio = peak / size;
      residentRatio = residentReset ? static_cast<double>(resident::peak() - residentBefore) / size : -1;
      datasetMB = size / 1e6;
      const double values = static_cast<double>(read.getItemCount()) * read.getFeatureCount();
      bytesPerValue = size / values;
      peakOverValues = peak / (values * sizeof(double));
      if (read.getItemCount() != static_cast<std::size_t>(kExamples)) state.SkipWithError("examples lost");
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(p.dataBytes) * state.iterations());
  state.counters["data_MB"] = p.dataBytes / 1e6;
  state.counters["dataset_MB"] = datasetMB;
  state.counters["bytes_per_value"] = bytesPerValue;
  state.counters["peak_over_dataset"] = peakRatio;
  state.counters["peak_over_values"] = peakOverValues;
  state.counters["rss_peak_over_dataset"] = residentRatio;
}

// The plain references of the same run: the examples file's bytes read and their line ends
// counted (as `wc -l` does), and the same bytes written out, with nothing parsed or formatted.
std::string dataBytesOf(const Pair& p) {
  std::ifstream in(p.base + ".DATA", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_ReadRawBytes(benchmark::State& state) {
  Pair& p = pair();
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    std::ifstream in(p.base + ".DATA", std::ios::binary);
    long long lines = 0;
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      lines += std::count(buffer.data(), buffer.data() + in.gcount(), '\n');
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(p.dataBytes) * state.iterations());
}

void BM_WriteRawBytes(benchmark::State& state) {
  Pair& p = pair();
  const std::string bytes = dataBytesOf(p);
  const std::string path = (p.folder / "raw.DATA").string();
  for (auto _ : state) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(p.dataBytes) * state.iterations());
}

// A wide schema: 200,000 nominal features, each with its code block, all listed in the
// orderings; the time grows with the text, not with its square.
void BM_ReadWideSchema(benchmark::State& state) {
  constexpr int features = 200000;
  std::string text = "#attributes\n", orderings;
  for (int i = features - 1; i >= 0; --i) {
    const std::string name = "f" + std::to_string(i);
    text += name + "\tnominal\tvisible\t1\n#codes " + name + "\na\nb\n#End of codes\n";
    orderings += std::to_string(features - 1 - i) + " \t";
  }
  text += "#noclass\n#orderings\n" + orderings + "\n";
  for (auto _ : state) {
    vekDataSet dataset;
    std::istringstream in(text);
    vekFileDSIO(dataset, "").readNames(in);
    benchmark::DoNotOptimize(dataset.getFeatureCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}

BENCHMARK(BM_WriteRawBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WriteTextPair)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_ReadRawBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadTextPair)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_ReadWideSchema)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
