// k-means clustering and SNMC learning on 20,000 x 20 continuous values, whose inner loops
// are nearest-centre and nearest-prototype searches.
#include <benchmark/benchmark.h>

#include <memory>

#include "GeneratedSets.h"
#include "learn/modifiers/vekKMeansTransform.h"
#include "learn/snmc/SNMCParaList.h"
#include "learn/snmc/vekSNMCLD.h"
#include "learn/vekParallel.h"
#include "runtime/CrtRandom.h"

namespace {

constexpr int exampleCount = 20000;
constexpr int featureCount = 20;

// Argument: k. Trains the k-means modifier (the metric, then k-means over every example).
void kMeans(benchmark::State& state) {
  static const std::unique_ptr<vekDataSet> data = bench::clusteredSet(exampleCount, featureCount, 0, 15, 15);
  const auto metric = bench::euclideanMetric();
  vekKMeansTransform transform(metric.get(), static_cast<int>(state.range(0)));
  double sum = 0;
  for (auto _ : state) {
    crt::srand(1);
    transform.train(*data);
    sum = 0;
    for (const auto& cluster : transform.getClustering()->getClusters()) sum += cluster->currentSum();
  }
  state.counters["distances"] = sum;
}

// Argument: the worker threads that classify the training set (0: one per hardware
// thread). Five classes, each spread over three centres; five k-means tries per class.
void snmcLearning(benchmark::State& state) {
  vekParallel::setThreadCount(static_cast<int>(state.range(0)));
  static const std::unique_ptr<vekDataSet> data = bench::clusteredSet(exampleCount, featureCount, 5, 3, 2024);
  FactoryParams::SNMCParaList list;
  list.kMeansIterations.set(5);
  int prototypes = 0, correct = 0;
  for (auto _ : state) {
    auto ld = list.createLearnedData();
    crt::srand(1);
    ld->learn(*data);
    prototypes = ld->getPrototypeCount();
    correct = ld->getCorrectCount();
  }
  state.counters["prototypes"] = prototypes;
  state.counters["correct"] = correct;
  vekParallel::setThreadCount(0);
}

}  // namespace

BENCHMARK(kMeans)->ArgName("k")->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(snmcLearning)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

BENCHMARK_MAIN();
