// "Show Data" of Access tables through the reader process against reading the same file
// in-process with libmdb, as the workbench did before the reader program: every table of
// nwind.mdb in turn, and its largest table ("Order Details") alone, each turned into a
// dataset through the record source and the dataset reader on a database opened once.
// The goal: the process boundary costs under 1.5 times the in-process reading.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "dataset/vekDAOVectorDSReader.h"
#include "dataset/vekDataSet.h"
#include "dbbrowser/CDaoRecordset.h"
#include "dbbrowser/CVEKDaoRecordset.h"
#include "dbbrowser/engine/DbDatabase.h"
#include "dbbrowser/mdbreader/AccessFile.h"

namespace {

const std::filesystem::path sample =
    std::filesystem::path(TESRA_BENCH_SOURCE_DIR).parent_path() / "shared" / "fixtures" / "mdb" / "nwind.mdb";

// The in-process reading: libmdb's rows straight in the workbench's database layer.
class InProcessAccess : public DbDatabase {
 public:
  explicit InProcessAccess(const std::string& path) : DbDatabase(path), file_(path) {}
  bool isReadOnly() const override { return true; }
  std::vector<DbTableInfo> tables() override {
    std::vector<DbTableInfo> result;
    for (const auto& entry : file_.catalog())
      if (entry.kind == mdbProtocol::TableObject) result.push_back({entry.name, static_cast<long>(entry.flags & dbSystemObject)});
    return result;
  }
  DbTableDef tableDef(const std::string& name) override { return file_.tableDef(name); }
  std::vector<DbRelationInfo> relations() override { return {}; }
  std::vector<DbQueryDef> queries() override { return {}; }
  std::unique_ptr<DbRecordset> openTable(const std::string& name, bool) override {
    return std::make_unique<Rows>(file_.openTable(name));
  }
  std::unique_ptr<DbRecordset> openQuery(const std::string&, const std::vector<DbVariant>&) override { refuseWrite(); }
  void createQuery(const DbQueryDef&) override { refuseWrite(); }
  void setQuerySql(const std::string&, const std::string&) override { refuseWrite(); }
  void deleteQuery(const std::string&) override { refuseWrite(); }
  void deleteTable(const std::string&) override { refuseWrite(); }
  void createTable(const std::string&, const std::vector<DbFieldInfo>&) override { refuseWrite(); }
  void insertRows(const std::string&, const std::vector<std::string>&, DbRecordset&, const std::vector<int>&) override {
    refuseWrite();
  }

 private:
  class Rows : public DbRecordset {
   public:
    explicit Rows(std::unique_ptr<AccessFile::Cursor> cursor) : cursor_(std::move(cursor)), values_(cursor_->fields().size()) {}
    const std::vector<DbFieldInfo>& fields() const override { return cursor_->fields(); }
    bool fetch() override { return cursor_->fetch(); }
    void rewind() override { cursor_->rewind(); }
    const DbVariant& value(int field) const override {
      const auto i = static_cast<std::size_t>(field);
      return values_[i] = cursor_->value(i);
    }

   private:
    std::unique_ptr<AccessFile::Cursor> cursor_;
    mutable std::vector<DbVariant> values_;
  };
  AccessFile file_;
};

// Show Data of the tables as the database document does it; returns the examples read.
std::size_t showData(DbDatabase& database, const std::vector<std::string>& tables) {
  std::size_t examples = 0;
  for (const std::string& table : tables) {
    CDaoRecordset recordset(database);
    recordset.OpenTable(table);
    vekDataSet data;
    vekDAOVectorDSReader<CVEKDaoRecordset> reader(data);
    reader.getRecordSource().attach(&recordset);
    reader.read();
    reader.getRecordSource().close();
    examples += data.getItemCount();
  }
  return examples;
}

std::vector<std::string> userTables(DbDatabase& database) {
  std::vector<std::string> names;
  for (const DbTableInfo& table : database.tables())
    if (!(table.attributes & dbSystemObject)) names.push_back(table.name);
  return names;
}

template <bool throughReader, bool largestOnly>
void BM_ShowAccessData(benchmark::State& state) {
  if (!std::filesystem::exists(sample)) {
    state.SkipWithError("the sample Access files are not there");
    return;
  }
  std::unique_ptr<DbDatabase> database;
  if (throughReader) database = DbDatabase::open(sample.string());
  else database = std::make_unique<InProcessAccess>(sample.string());
  const std::vector<std::string> tables = largestOnly ? std::vector<std::string>{"Order Details"} : userTables(*database);
  std::size_t examples = 0;
  for (auto _ : state) examples = showData(*database, tables);
  state.counters["examples"] = static_cast<double>(examples);
  state.SetItemsProcessed(static_cast<std::int64_t>(examples) * state.iterations());
}

BENCHMARK(BM_ShowAccessData<false, false>)->Name("EveryNwindTable/InProcess")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowAccessData<true, false>)->Name("EveryNwindTable/ReaderProcess")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowAccessData<false, true>)->Name("OrderDetails/InProcess")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowAccessData<true, true>)->Name("OrderDetails/ReaderProcess")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The benchmark does not sit beside the reader program: it names it.
  ::setenv("TESRA_MDB_READER", TESRA_BENCH_MDB_READER, 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
