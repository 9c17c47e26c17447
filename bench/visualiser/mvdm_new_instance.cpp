// The visualiser's classification of a new instance with the MVDM distance (k = 10) when
// a nominal attribute holds N distinct values: a training set of 2 x N items, 3 classes,
// one continuous attribute and one nominal attribute of N values (each value on two items).
// Training (the MVDM distance of the nominal attribute) and one classification are timed
// together; peak_heap_MB is the heap the two add at their peak.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "bench/HeapAccounting.h"
#include "runtime/CrtRandom.h"
#include "visualiser/rtz/rtzNNLearnedData.h"

namespace {

constexpr int classCount = 3;

rtzVectorTS makeSet(int values) {
  crt::srand(2027);
  rtzVectorTS set;
  set.setCalibrated(true);
  const unsigned types[] = {rtzVectorTS::continuousType, rtzVectorTS::nominalType, rtzVectorTS::nominalType};
  for (int f = 0; f < 3; ++f) {
    set.addFeatureName(f < 2 ? "f" + std::to_string(f) : "class");
    set.addFeatureType(types[f]);
    set.addFeatureWeight(1.0);
  }
  for (int n = 0; n < 2 * values; ++n) {
    const auto label = static_cast<rtzLabel>(crt::rand() % classCount);
    set.addItem({crt::rand() / 32768.0, static_cast<double>(n / 2)}, label, 1.0);
  }
  return set;
}

const rtzVectorTS& trainingSet(int values) {
  static std::map<int, rtzVectorTS> sets;
  auto found = sets.find(values);
  if (found == sets.end()) found = sets.emplace(values, makeSet(values)).first;
  return found->second;
}

void BM_ClassifyNewInstanceWithMVDM(benchmark::State& state) {
  const int values = static_cast<int>(state.range(0));
  const rtzVectorTS& set = trainingSet(values);
  const rtzItem query{0.5, static_cast<double>(values / 3), rtzUnknownDouble};
  double addedMB = 0;
  for (auto _ : state) {
    const long long before = heap::live.load();
    heap::resetPeak();
    {
      rtzNNLearnedData learned(1, 0, 10, 0);
      learned.train(set);
      std::vector<std::size_t> neighbours;
      benchmark::DoNotOptimize(learned.classifyNeighbours(query, neighbours));
    }
    addedMB = static_cast<double>(heap::peak.load() - before) / 1e6;
  }
  state.counters["values"] = values;
  state.counters["peak_heap_MB"] = addedMB;
}
BENCHMARK(BM_ClassifyNewInstanceWithMVDM)
    ->Arg(2500)->Arg(10000)->Arg(20000)->Arg(300000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
