// Learning an SNMC model with k-means refinement on 20,000 x 20: with the trial cache
// (every example's nearest prototype among the other classes remembered during a class's
// trials) and without it, and with the k-means runs measuring centres side by side or one
// after another (the plain search). All learn the same model.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GeneratedSets.h"
#include "learn/snmc/SNMCParaList.h"
#include "learn/snmc/vekSNMCLD.h"
#include "learn/vekParallel.h"
#include "runtime/CrtRandom.h"

namespace {

constexpr int exampleCount = 20000;
constexpr int featureCount = 20;
constexpr int classCount = 5;

// Arguments: the trial cache on (1) or off (0), the worker threads that classify the
// training set (0: one per hardware thread), and the plain k-means search (1) or the
// side-by-side one (0). Five classes, each spread over three centres.
void BM_SNMCLearn(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  vekParallel::setThreadCount(static_cast<int>(state.range(1)));
  static const std::unique_ptr<vekDataSet> data =
      bench::clusteredSet(exampleCount, featureCount, classCount, 3, 2024);
  FactoryParams::SNMCParaList list;
  list.kMeansIterations.set(5);
  int prototypes = 0, correct = 0;
  for (auto _ : state) {
    auto ld = list.createLearnedData();
    ld->setTrialCacheEnabled(cached);
    ld->setPlainSearch(state.range(2) != 0);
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

BENCHMARK(BM_SNMCLearn)
    ->ArgNames({"cache", "threads", "plain"})
    ->Args({1, 0, 1})
    ->Args({1, 0, 0})
    ->Args({0, 0, 0})
    ->Args({1, 1, 1})
    ->Args({1, 1, 0})
    ->Args({0, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

BENCHMARK_MAIN();
