// Entropy discretization of large columns whose values are all distinct: three continuous
// columns and a class of three labels; each column's value is the class plus a standard
// normal draw, so the classes overlap and the criterion accepts many cuts. The argument is
// the number of examples; the kind is 1, as the workbench's command uses it. The shared
// clustered sets draw from the 15-bit run-time generator, too few values for columns of
// distinct ones.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <string>

#include "dataset/vekDataSet.h"
#include "transform/vekFeatDiscretizeEntropy.h"

namespace {

constexpr int columnCount = 3;

std::unique_ptr<vekDataSet> generatedSet(int examples) {
  auto data = std::make_unique<vekDataSet>();
  for (int f = 0; f < columnCount; ++f) data->addFeature("x" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
  data->addFeature("class", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"a", "b", "c"}));
  data->setClassIndex(columnCount);
  std::mt19937 random(1);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::uniform_int_distribution<int> label(0, 2);
  data->reserveItems(static_cast<std::size_t>(examples));
  for (int e = 0; e < examples; ++e) {
    vekSample sample(columnCount + 1);
    const int c = label(random);
    for (int f = 0; f < columnCount; ++f) sample[static_cast<std::size_t>(f)] = c + noise(random);
    sample[columnCount] = c;
    data->addItemNoCheck(sample, 1.0);
  }
  return data;
}

vekDataSet& column(int examples) {
  static std::map<int, std::unique_ptr<vekDataSet>> made;
  auto& data = made[examples];
  if (!data) data = generatedSet(examples);
  return *data;
}

// Trains one discretizer per column; the time is per column.
void BM_EntropyDistinctColumns(benchmark::State& state) {
  vekDataSet& data = column(static_cast<int>(state.range(0)));
  const FeatDiscretizeEntropyUtils::Creator creator(1);
  int intervals = 0;
  std::size_t distinct = 0;
  for (auto _ : state) {
    intervals = 0;
    distinct = 0;
    for (int f = 0; f < columnCount; ++f) {
      vekFeatDiscretizeEntropy discretizer(creator);
      discretizer.train(data, f);
      intervals += discretizer.intervalCount();
      distinct += discretizer.getValueCounts().size();
    }
  }
  state.counters["intervals"] = intervals;
  state.counters["distinct"] = static_cast<double>(distinct);
  state.SetItemsProcessed(state.iterations() * columnCount);
}
BENCHMARK(BM_EntropyDistinctColumns)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
