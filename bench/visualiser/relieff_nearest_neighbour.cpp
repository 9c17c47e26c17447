// The visualiser's ReliefF weighting (k = 10, every item) of a generated 20,000 x 16
// training set with 3 classes (12 continuous attributes scaled to [0, 1], 4 nominal ones,
// a few unknown values), and the classification of one new instance against it with the
// calculated weights.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "learn/vekParallel.h"
#include "runtime/CrtRandom.h"
#include "visualiser/rtz/rtzNNLearnedData.h"
#include "visualiser/rtz/rtzReliefF.h"

namespace {

constexpr int itemCount = 20000;
constexpr int continuousCount = 12;
constexpr int nominalCount = 4;
constexpr int classCount = 3;

double uniform() { return crt::rand() / 32768.0; }

// Each class scatters around a centre of its own, overlapping the others.
rtzVectorTS makeSet() {
  crt::srand(2024);
  rtzVectorTS set;
  set.setCalibrated(true);
  for (int f = 0; f <= continuousCount + nominalCount; ++f) {
    set.addFeatureName("f" + std::to_string(f));
    set.addFeatureType(f < continuousCount ? rtzVectorTS::continuousType : rtzVectorTS::nominalType);
    set.addFeatureWeight(1.0);
  }
  std::vector<std::vector<double>> centres(classCount, std::vector<double>(continuousCount + nominalCount));
  for (auto& centre : centres)
    for (double& v : centre) v = 0.25 + 0.5 * uniform();
  for (int n = 0; n < itemCount; ++n) {
    const rtzLabel label = static_cast<rtzLabel>(crt::rand() % classCount);
    rtzItem item;
    for (int f = 0; f < continuousCount; ++f)
      item.push_back(std::fmin(1.0, std::fmax(0.0, centres[label][f] + 0.3 * (uniform() - 0.5))));
    for (int f = 0; f < nominalCount; ++f) item.push_back(uniform() < centres[label][continuousCount + f] ? 1 : crt::rand() % 4);
    for (double& v : item)
      if (crt::rand() % 100 == 0) v = rtzUnknownDouble;
    set.addItem(item, label, 1.0);
  }
  return set;
}

const rtzVectorTS& trainingSet() {
  static const rtzVectorTS set = makeSet();
  return set;
}

// Argument: the library's thread count (0: one per hardware thread).
void BM_ReliefF(benchmark::State& state) {
  const rtzVectorTS& set = trainingSet();
  vekParallel::setThreadCount(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rtzReliefF relief(0, 0, 0, 0.2, 10);
    std::vector<double> weights;
    relief.calcWeights(set, weights);
    benchmark::DoNotOptimize(weights.data());
  }
  vekParallel::setThreadCount(0);
  state.counters["items"] = itemCount;
}
BENCHMARK(BM_ReliefF)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Weights as the visualiser calculates them (k = 1), the class's 1.0 last.
const std::vector<double>& calculatedWeights() {
  static const std::vector<double> weights = [] {
    std::vector<double> result;
    rtzReliefF(0, 0, 0, 0.2, 1).calcWeights(trainingSet(), result);
    result.push_back(1.0);
    return result;
  }();
  return weights;
}

void BM_ClassifyNewInstance(benchmark::State& state) {
  const rtzVectorTS& set = trainingSet();
  const std::vector<double>& weights = calculatedWeights();
  rtzNNLearnedData learned(0, 0, static_cast<unsigned>(state.range(0)), 1);
  learned.trainWithWeights(set, weights);
  rtzItem query(set.getItem(17));
  query[0] = 0.5;
  std::vector<std::size_t> neighbours;
  for (auto _ : state) benchmark::DoNotOptimize(learned.classifyNeighbours(query, neighbours));
}
BENCHMARK(BM_ClassifyNewInstance)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
