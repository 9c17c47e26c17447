// Learning an SNMC model with k-means refinement: with the trial cache (every example's
// nearest prototype among the other classes remembered during a class's trials) and
// without it. Both learn the same model.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dataset/vekDataSet.h"
#include "dataset/vekRandom.h"
#include "learn/snmc/SNMCParaList.h"
#include "learn/snmc/vekSNMCLD.h"
#include "learn/vekParallel.h"
#include "runtime/CrtRandom.h"

namespace {

constexpr int exampleCount = 20000;
constexpr int featureCount = 20;
constexpr int classCount = 5;

// Each class is spread over three random centres, so that refinement has work to do.
std::unique_ptr<vekDataSet> generatedSet() {
  crt::srand(2024);
  auto data = std::make_unique<vekDataSet>();
  for (int f = 0; f < featureCount; ++f) data->addFeature("f" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
  auto codes = std::make_unique<vekCodeList>();
  for (int c = 0; c < classCount; ++c) codes->push_back("c" + std::to_string(c));
  data->addFeature("class", vekFeatureAttr::Nominal, 1.0, std::move(codes));
  data->setClassIndex(featureCount);
  double centres[3 * classCount][featureCount];
  for (auto& centre : centres)
    for (double& v : centre) v = randomReal(10.0);
  data->reserveItems(exampleCount);
  for (int i = 0; i < exampleCount; ++i) {
    const int centre = randomBelow(3 * classCount);
    vekSample sample(featureCount + 1);
    for (int f = 0; f < featureCount; ++f)
      sample[static_cast<std::size_t>(f)] = centres[centre][f] + randomReal(8.0) - 4.0;
    sample[featureCount] = centre % classCount;
    data->addItem(sample, 1.0);
  }
  return data;
}

// Arguments: the trial cache on (1) or off (0), and the worker threads that classify the
// training set (0: one per hardware thread).
void BM_SNMCLearn(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  vekParallel::setThreadCount(static_cast<int>(state.range(1)));
  static const std::unique_ptr<vekDataSet> data = generatedSet();
  FactoryParams::SNMCParaList list;
  list.kMeansIterations.set(5);
  int prototypes = 0, correct = 0;
  for (auto _ : state) {
    auto ld = list.createLearnedData();
    ld->setTrialCacheEnabled(cached);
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
    ->ArgNames({"cache", "threads"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

BENCHMARK_MAIN();
