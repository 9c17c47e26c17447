// k-means clustering of 20,000 x 20 continuous values (15 true centres), whose inner loop
// is the nearest-centre search: side by side against the plain search, in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "GeneratedSets.h"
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

}  // namespace

BENCHMARK(kMeans)
    ->ArgNames({"k", "plain", "threads"})
    ->Args({5, 1, 1})
    ->Args({5, 0, 1})
    ->Args({5, 0, 0})
    ->Args({20, 1, 1})
    ->Args({20, 0, 1})
    ->Args({20, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

BENCHMARK_MAIN();
