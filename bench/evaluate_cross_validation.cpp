// One pass of stratified 10-fold cross-validation (split into folds, then the ten training
// and testing pairs) over datasets of 3 classes and 10 features.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dataset/vekDataSet.h"
#include "evaluate/vekCValidator.h"
#include "evaluate/vekSplitter.h"
#include "runtime/CrtRandom.h"

namespace {

// Times full passes of stratified cross-validation over random data of the requested size. The
// dataset is made before the timed loop; each iteration then reseeds, has the validator split the
// data, and draws training and testing pairs until none is left. No learner runs, so the time is
// that of splitting and of filling the pairs.
std::unique_ptr<vekDataSet> dataset(int examples) {
  auto data = std::make_unique<vekDataSet>();
  constexpr int features = 10;
  for (int f = 0; f < features; ++f) data->addFeature("c" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
  data->addFeature("class", vekFeatureAttr::Nominal, 1.0,
                   std::make_unique<vekCodeList>(std::initializer_list<std::string>{"p", "q", "r"}));
  crt::srand(7);
  for (int i = 0; i < examples; ++i) {
    vekSample sample(features + 1);
    for (int f = 0; f < features; ++f) sample[f] = crt::rand() / 327.67;
    sample[features] = crt::rand() % 3;
    data->addItem(sample, 1.0);
  }
  data->setClassIndex(features);
  return data;
}

void StratifiedTenFoldPass(benchmark::State& state) {
  auto data = dataset(static_cast<int>(state.range(0)));
  vekStratifiedSplitter splitter;
  vekCValidator validator(10);
  vekDataSet train, test;
  for (auto _ : state) {
    // Reseeding before the split makes every iteration start from the same random state, so the
    // passes are comparable.
    crt::srand(11);
    validator.init(*data, splitter);
    while (validator.next(train, test)) benchmark::DoNotOptimize(train.getItemCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StratifiedTenFoldPass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
