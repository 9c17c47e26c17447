// The MVDM centre of one nominal column (as missing-value replacement, k-means and the
// distance-outlier predicate take it): candidates from the learned distance's rows against
// candidates from its full V x V table, for columns of 500 to 20,000 codes, two examples per
// code and three classes. Reports the time per call and the peak heap the call adds; the
// table-based path runs on the small columns only, and both must give the same centre.
#include <benchmark/benchmark.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HeapAccounting.h"
#include "dataset/vekCentre.h"
#include "dataset/vekDataSet.h"
#include "distance/vekMVDMDistance.h"
#include "runtime/CrtRandom.h"

namespace {

constexpr int kExamplesPerCode = 2;

struct Column {
  explicit Column(int codes) {
    crt::srand(31);
    data.addFeature("n", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>());
    data.addFeature("class", vekFeatureAttr::Nominal, 1.0,
                    std::make_unique<vekCodeList>(std::initializer_list<std::string>{"p", "q", "r"}));
    data.setClassIndex(1);
    for (int i = 0; i < codes * kExamplesPerCode; ++i) {
      vekSample sample(2);
      sample[0] = crt::rand() % 50 == 0 ? getMissingValue() : (crt::rand() * 32768 + crt::rand()) % codes;
      sample[1] = crt::rand() % 3;
      data.addItem(sample, sample[1], 1.0);
    }
    mvdm.train(0, data, 0.0);
  }
  vekDataSet data;
  vekMVDMDistance mvdm{1.0};
};

Column& column(int codes) {
  static std::map<int, std::unique_ptr<Column>> made;
  auto& slot = made[codes];
  if (!slot) slot = std::make_unique<Column>(codes);
  return *slot;
}

double rowCentre(Column& c, vekDeviationAcc& acc) {
  return calcCentre(0, c.data.itemsBegin(), c.data.itemsEnd(), c.mvdm, acc);
}

// The former path: the candidates read off the whole table, built for the call, each
// scored by the distance called for every value of the run.
double tableCentre(Column& c, vekDeviationAcc& acc) {
  const vekVDMTable table = c.mvdm.getTable();
  double centre = getMissingValue();
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t code = 0; code < table.rows.size(); ++code) {
    if (!table.rows[code]) continue;
    const double bound = vekValue::isMissing(centre) ? std::numeric_limits<double>::infinity() : best;
    double sum = 0;
    for (auto it = c.data.itemsBegin(); it != c.data.itemsEnd() && sum <= bound; ++it) {
      const double d = c.mvdm.distance(static_cast<double>(code), it->sample[0]);
      sum += d * d;
    }
    if (vekValue::isMissing(centre) || sum < best) {
      centre = static_cast<double>(code);
      best = sum;
    }
  }
  acc.sum = best;
  acc.count = static_cast<unsigned>(c.data.getItemCount());
  return centre;
}

template <double (*Centre)(Column&, vekDeviationAcc&)>
void BM_Centre(benchmark::State& state) {
  Column& c = column(static_cast<int>(state.range(0)));
  double addedMB = 0;
  for (auto _ : state) {
    const long long before = heap::live.load();
    heap::resetPeak();
    vekDeviationAcc acc;
    benchmark::DoNotOptimize(Centre(c, acc));
    addedMB = static_cast<double>(heap::peak.load() - before) / 1e6;
  }
  if (state.range(0) <= 4000) {
    vekDeviationAcc byRows, byTable;
    if (rowCentre(c, byRows) != tableCentre(c, byTable) || byRows.sum != byTable.sum ||
        byRows.count != byTable.count)
      state.SkipWithError("the two paths disagree");
  }
  state.counters["codes"] = static_cast<double>(state.range(0));
  state.counters["peak_heap_MB"] = addedMB;
}

BENCHMARK(BM_Centre<rowCentre>)
    ->Name("BM_CentreFromRows")
    ->Arg(500)->Arg(2000)->Arg(4000)->Arg(20000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Centre<tableCentre>)
    ->Name("BM_CentreFromTable")
    ->Arg(500)->Arg(2000)->Arg(4000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
