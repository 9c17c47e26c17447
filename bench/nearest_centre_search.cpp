// k-means clustering and SNMC learning on 20,000 x 20 continuous values, whose inner loops
// are nearest-centre and nearest-prototype searches.
#include <benchmark/benchmark.h>

#include <memory>

#include "GeneratedSets.h"
#include "learn/snmc/SNMCParaList.h"
#include "learn/snmc/vekSNMCLD.h"
#include "learn/vekKMeansUtility.h"
#include "learn/vekParallel.h"
#include "learn/vekWorkTeam.h"
#include "runtime/CrtRandom.h"

namespace {

constexpr int exampleCount = 20000;
constexpr int featureCount = 20;

// Arguments: k, the plain search (1: every centre measured one after another, one thread)
// or the side-by-side one (0), and the threads measuring a pass (0: one per hardware
// thread). k-means over every example under a metric trained on them.
void kMeans(benchmark::State& state) {
  static const std::unique_ptr<vekDataSet> data = bench::clusteredSet(exampleCount, featureCount, 0, 15, 15);
  const auto metric = bench::euclideanMetric()->createMetric();
  metric->train(*data);
  vekParallel::setThreadCount(static_cast<int>(state.range(2)));
  vekWorkTeam team(vekWorkTeam::suitedSize(data->getItemCount()));
  double sum = 0;
  for (auto _ : state) {
    vekKMeansUtility kMeans(*metric);
    kMeans.setPlainSearch(state.range(1) != 0);
    kMeans.setWorkTeam(&team);
    crt::srand(1);
    kMeans.run(data->items().begin(), data->items().end(), static_cast<int>(state.range(0)));
    sum = 0;
    for (const auto& cluster : kMeans.getClusters()) sum += cluster->currentSum();
  }
  state.counters["distances"] = sum;
  vekParallel::setThreadCount(0);
}

// Arguments: the worker threads that classify the training set (0: one per hardware
// thread), and the plain (1) or side-by-side (0) k-means search. Five classes, each spread
// over three centres; five k-means tries per class.
void snmcLearning(benchmark::State& state) {
  vekParallel::setThreadCount(static_cast<int>(state.range(0)));
  static const std::unique_ptr<vekDataSet> data = bench::clusteredSet(exampleCount, featureCount, 5, 3, 2024);
  FactoryParams::SNMCParaList list;
  list.kMeansIterations.set(5);
  int prototypes = 0, correct = 0;
  for (auto _ : state) {
    auto ld = list.createLearnedData();
    ld->setPlainSearch(state.range(1) != 0);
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

BENCHMARK(kMeans)
    ->ArgNames({"k", "plain", "threads"})
    ->Args({5, 1, 1})
    ->Args({5, 0, 1})
    ->Args({5, 0, 0})
    ->Args({20, 1, 1})
    ->Args({20, 0, 1})
    ->Args({20, 0, 0})
   ->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(snmcLearning)
    ->ArgNames({"threads", "plain"})
    ->ArgsProduct({{1, 0}, {1, 0}})
   ->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

BENCHMARK_MAIN();
