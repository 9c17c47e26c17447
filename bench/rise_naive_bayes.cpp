// Learning times of RISE and Naive Bayes on generated sets.
#include <benchmark/benchmark.h>

#include "../tests/library/learn/MixedSet.h"
#include "learn/rise/vekRISELD.h"
#include "learn/vekNBLearnedData.h"
#include "learn/vekParallel.h"

namespace {

// 2,000 examples: 5 continuous and 5 nominal features, 3 classes; the learning command's
// defaults. Argument: threads (0: one per hardware thread).
void RISELearn(benchmark::State& state) {
  auto set = learntest::makeMixedSet(2000, 5, 5, 3, 17);
  vekParallel::setThreadCount(static_cast<int>(state.range(0)));
  int rules = 0;
  for (auto _ : state) {
    vekRISELD model(true, 1.0, 2.0, true, false, true, true, false, false);
    crt::srand(1);
    model.learn(*set);
    rules = model.getRuleCount();
  }
  vekParallel::setThreadCount(0);
  state.counters["rules"] = rules;
}
BENCHMARK(RISELearn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// 100,000 examples of 20 features (10 continuous, 10 nominal), 3 classes, no discretization.
void NaiveBayesLearn(benchmark::State& state) {
  auto set = learntest::makeMixedSet(100000, 10, 10, 3, 17);
  for (auto _ : state) {
    vekNBLearnedData model;
    model.learn(*set);
    benchmark::DoNotOptimize(model.getLabelCount());
  }
}
BENCHMARK(NaiveBayesLearn)->Unit(benchmark::kMillisecond);

void NaiveBayesClassify(benchmark::State& state) {
  auto set = learntest::makeMixedSet(100000, 10, 10, 3, 17);
  vekNBLearnedData model;
  model.learn(*set);
  for (auto _ : state) benchmark::DoNotOptimize(model.accuracy(*set));
}
BENCHMARK(NaiveBayesClassify)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
