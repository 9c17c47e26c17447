// The supervised discretizers on one column of 100,000 examples holding 5,000 distinct
// values, with 3 classes that follow the value in three bands, a third of the labels drawn
// at random.
#include <benchmark/benchmark.h>

#include <memory>

#include "dataset/vekDataSet.h"
#include "runtime/CrtRandom.h"
#include "transform/vekFeatDiscretizeClusteringMVDMBottomUp.h"
#include "transform/vekFeatDiscretizeClusteringMVDMTopDown.h"
#include "transform/vekFeatDiscretizeEntropy.h"

namespace {

constexpr int exampleCount = 100000;
constexpr int distinctCount = 5000;
constexpr int labelCount = 3;

struct Fixture {
  Fixture() {
    crt::srand(3);
    data.addFeature("x", vekFeatureAttr::Continuous, 1.0);
    data.addFeature("class", vekFeatureAttr::Nominal, 1.0,
                    std::make_unique<vekCodeList>(std::initializer_list<std::string>{"p", "q", "r"}));
    data.setClassIndex(1);
    for (int i = 0; i < exampleCount; ++i) {
      const int v = i % distinctCount;
      vekSample sample(2);
      sample[0] = v * 0.25;
      sample[1] = crt::rand() % 3 == 0 ? crt::rand() % labelCount : v * labelCount / distinctCount;
      data.addItem(sample, 1.0);
    }
  }
  vekDataSet data;
};

vekDataSet& column() {
  static Fixture f;
  return f.data;
}

void run(benchmark::State& state, const vekFeatTransform::Creator& creator) {
  vekDataSet& data = column();
  for (auto _ : state) benchmark::DoNotOptimize(creator.createTrained(0, data));
}

// The list's defaults (radius formula 0, MVDM then linear, radius tracking), with the radius
// formula of the argument.
void BM_BottomUpTracking(benchmark::State& state) {
  FeatDiscretizeClusteringUtils::Settings s;
  s.directMode = false;
  s.distanceKind = 3;
  s.formula = static_cast<int>(state.range(0));
  run(state, FeatDiscretizeClusteringUtils::Creator(s));
}
BENCHMARK(BM_BottomUpTracking)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The creator's defaults: direct mode with linear * MVDM.
void BM_BottomUpDirect(benchmark::State& state) { run(state, FeatDiscretizeClusteringUtils::Creator()); }
BENCHMARK(BM_BottomUpDirect)->Unit(benchmark::kMillisecond);

// Radius tracking, then cycling cuts and direct passes.
void BM_BottomUpCyclingCut(benchmark::State& state) {
  FeatDiscretizeClusteringUtils::Settings s;
  s.directMode = false;
  s.postMethod = 3;
  run(state, FeatDiscretizeClusteringUtils::Creator(s));
}
BENCHMARK(BM_BottomUpCyclingCut)->Unit(benchmark::kMillisecond);

// Coefficient 1 as the list gives it (radius tracking), with the radius formula of the
// argument.
void BM_TopDownTracking(benchmark::State& state) {
  FeatDiscretizeClusteringTopDownUtils::Settings s;
  s.mvdmCoefficient = 1.0;
  s.directMode = false;
  s.formula = static_cast<int>(state.range(0));
  run(state, FeatDiscretizeClusteringTopDownUtils::Creator(s));
}
BENCHMARK(BM_TopDownTracking)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_TopDownDirect(benchmark::State& state) { run(state, FeatDiscretizeClusteringTopDownUtils::Creator()); }
BENCHMARK(BM_TopDownDirect)->Unit(benchmark::kMillisecond);

void BM_Entropy(benchmark::State& state) {
  run(state, FeatDiscretizeEntropyUtils::Creator(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Entropy)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
