// "Show Data" of a large SQLite table against reading the same data as a text pair: a
// table of 1,000,000 rows x 20 fields (15 doubles of six significant digits, 5 texts with 3
// to 50 distinct values, 1% nulls) turned into a dataset through the record source and the dataset reader, and the
// same examples read from a ".NAME"/".DATA" pair. The goal: Show Data within twice the
// text pair's time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "dataset/vekDAOVectorDSReader.h"
#include "dataset/vekDataSet.h"
#include "dataset/vekFileDSIO.h"
#include "dbbrowser/CDaoRecordset.h"
#include "dbbrowser/CVEKDaoRecordset.h"
#include "dbbrowser/engine/DbDatabase.h"
#include "runtime/CrtRandom.h"
#include "runtime/NumberText.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kReal = 15;
constexpr int kText = 5;

double draw() { return crt::rand() / 32768.0; }

void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// The same examples as a text pair and as a SQLite table, made once in a private folder.
struct Files {
  Files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tesra-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    folder = pattern;
    base = (folder / "large").string();
    database = (folder / "large.db").string();

    vekDataSet data;
    crt::srand(2024);
    for (int f = 0; f < kReal; ++f) data.addFeature("c" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
    for (int f = 0; f < kText; ++f) {
      auto codes = std::make_unique<vekCodeList>();
      const int count = 3 + crt::rand() % 48;
      for (int k = 0; k < count; ++k) codes->push_back("value_" + std::to_string(f) + "_" + std::to_string(k));
      data.addFeature(f == kText - 1 ? "class" : "n" + std::to_string(f), vekFeatureAttr::Nominal, 1.0, std::move(codes));
    }
    data.setClassIndex(kReal + kText - 1);

    sqlite3* db = nullptr;
    check(sqlite3_open(database.c_str(), &db), db);
    std::string create = "CREATE TABLE large (", insert = "INSERT INTO large VALUES (";
    for (int f = 0; f < kReal + kText; ++f) {
      create += (f ? ", \"" : "\"") + data.getFeatures().getFeature(f)->getName() + (f < kReal ? "\" DOUBLE" : "\" TEXT(20)");
      insert += f ? ", ?" : "?";
    }
    check(sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &stmt, nullptr), db);
    data.reserveItems(kRows);
    for (int i = 0; i < kRows; ++i) {
      vekSample s(kReal + kText);
      for (int f = 0; f < kReal + kText; ++f) {
        const vekFeatureAttr& feature = *data.getFeatures().getFeature(f);
        if (crt::rand() % 100 == 0) {
          s[f] = getMissingValue();
          sqlite3_bind_null(stmt, f + 1);
        } else if (f < kReal) {
          // Six significant digits, as the text pair holds them: both hold the same values.
          crt::parseDouble(crt::formatGeneral((draw() - 0.3) * std::pow(10.0, f % 7 - 3)), s[f]);
          sqlite3_bind_double(stmt, f + 1, s[f]);
        } else {
          s[f] = crt::rand() % feature.getCodeCount();
          sqlite3_bind_text(stmt, f + 1, feature.formatValue(s[f]).c_str(), -1, SQLITE_TRANSIENT);
        }
      }
      check(sqlite3_step(stmt), db);
      sqlite3_reset(stmt);
      data.addItemNoCheck(s, 1.0);
    }
    sqlite3_finalize(stmt);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    vekFileDSIO(data, base).write();
  }
  ~Files() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder;
  std::string base;
  std::string database;
};

Files& files() {
  static Files made;
  return made;
}

void BM_ShowDataOfSqliteTable(benchmark::State& state) {
  Files& f = files();
  for (auto _ : state) {
    // As the database document's "Show Data" does.
    auto database = DbDatabase::open(f.database);
    CDaoRecordset recordset(*database);
    recordset.OpenTable("large");
    vekDataSet data;
    vekDAOVectorDSReader<CVEKDaoRecordset> reader(data);
    reader.getRecordSource().attach(&recordset);
    reader.read();
    reader.getRecordSource().close();
    if (data.getItemCount() != static_cast<std::size_t>(kRows) || !data.isCalibrated()) state.SkipWithError("rows lost");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(kRows) * state.iterations());
}

void BM_ReadSameTextPair(benchmark::State& state) {
  Files& f = files();
  for (auto _ : state) {
    vekDataSet data;
    vekFileDSIO(data, f.base).read();
    if (data.getItemCount() != static_cast<std::size_t>(kRows)) state.SkipWithError("examples lost");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(kRows) * state.iterations());
}

BENCHMARK(BM_ShowDataOfSqliteTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadSameTextPair)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
