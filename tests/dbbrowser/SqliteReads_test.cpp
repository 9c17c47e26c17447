// Reads of SQLite files that end, fail whole and keep every stored value.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "dbbrowser/DbFixture.h"
#include "dbbrowser/VariantToText.h"
#include "dbbrowser/engine/DbDatabase.h"
#include "dbbrowser/engine/SqliteDatabase.h"
#include "dbbrowser/engine/SqliteTableScan.h"
#include "dbbrowser/engine/SqliteViewText.h"

namespace {

// Every row of a recordset, each value's full text joined by "|".
std::vector<std::string> valueTexts(DbRecordset& rows) {
  std::vector<std::string> texts;
  while (rows.fetch()) {
    std::string line;
    // A NULL gives an empty text, so a row whose last value is NULL ends in a bare "|".
    for (std::size_t i = 0; i < rows.fields().size(); ++i) line += (i ? "|" : "") + rows.valueText(static_cast<int>(i));
    texts.push_back(line);
  }
  return texts;
}

// A second connection to a file that holds the write lock until released.
class WriteLock {
 public:
  explicit WriteLock(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    // With this timeout BEGIN EXCLUSIVE retries for up to ten seconds while a reader holds its
    // lock, instead of failing at once as busy.
    sqlite3_busy_timeout(db_, 10000);
  }
  ~WriteLock() {
    release();
    sqlite3_close(db_);
  }
  // Waits for the readers of the moment, then keeps every reader out.
  void take() { EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }
  // The result is ignored on purpose: after an earlier release no transaction is open and ROLLBACK
  // fails without effect, so the destructor may call this again.
  void release() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

// A table "big" of n rows (n, x, t) whose rowids are the row numbers.
std::string makeBig(const TempFolder& folder, int rows, const std::string& pragmas = "") {
  const std::string path = folder.file("big.db");
  // The recursion counts 1 to rows, and an insert into a new table hands out rowids from 1 in the
  // same order. Since 1 comes before the limit is tested, there is at least one row. Dividing by
  // 8.0 keeps x exact in a double.
  runSql(path, pragmas + "CREATE TABLE big (n LONG, x DOUBLE, t TEXT(20));"
                         "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " +
                   std::to_string(rows) + ") INSERT INTO big SELECT i, i / 8.0, 'row ' || i FROM k;");
  return path;
}

}  // namespace

TEST(SqliteReads, TablesOfAnyRowidsAreReadWholeAndInOrder) {
  // "sparse" puts 2^40 between neighbouring rowids. "extreme" runs from the lowest to the highest
  // 64-bit rowid, a distance that itself does not fit a signed 64-bit number, so range arithmetic
  // must not simply subtract the ends.
  const struct {
    const char* name;
    const char* rows;  // the values of n, in rowid order, are 1, 2, 3, ...
    long count;
  } cases[] = {
      {"two rows far apart", "INSERT INTO t (rowid, n) VALUES (1, 1), (4611686018427387904, 2);", 2},
      {"sparse", "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 40000) "
                 "INSERT INTO t (rowid, n) SELECT i * 1099511627776 + 17, i FROM k;", 40000},
      {"extreme", "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 39999) "
                  "INSERT INTO t (rowid, n) SELECT -9223372036854775807 - 1 + i * 140737488355328, i + 1 FROM k;"
                  "INSERT INTO t (rowid, n) VALUES (9223372036854775807, 40001);", 40001},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string path = folder.file("t.db");
    runSql(path, std::string("CREATE TABLE t (n LONG);") + c.rows);
    auto db = DbDatabase::open(path);
    auto rows = db->openTable("t");
    // The kind of recordset is part of the test: the two-row table must not come as a
    // SqliteTableScan, the two large ones must.
    EXPECT_EQ(dynamic_cast<SqliteTableScan*>(rows.get()) != nullptr, c.count > 2) << c.name;
    long count = 0;
    // The && stops evaluating ++count after the first row out of order, so from there on the count
    // stands still too.
    bool inOrder = true;
    while (rows->fetch()) inOrder = inOrder && rows->value(0).integer == ++count;
    EXPECT_EQ(count, c.count) << c.name;
    EXPECT_TRUE(inOrder) << c.name;
  }
}

TEST(SqliteReads, AScanWaitsOutABriefLockAndFailsWholeOnALongOne) {
  TempFolder folder;
  const std::string path = makeBig(folder, 100000);
  auto db = DbDatabase::open(path);
  auto rows = db->openTable("big");
  ASSERT_NE(dynamic_cast<SqliteTableScan*>(rows.get()), nullptr);
  WriteLock writer(path);
  // A lock released after a moment: every row comes.
  ASSERT_TRUE(rows->fetch());
  // One row has been fetched by now, so the lock meets a read under way and not one still to be
  // started.
  writer.take();
  // The fetch loop keeps this thread busy, so the lock has to be released from another one.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    writer.release();
  });
  long count = 1;
  while (rows->fetch()) ++count;
  // Joined before the writer's connection is used here again; a thread object destroyed unjoined
  // would also end the program.
  release.join();
  EXPECT_EQ(count, 100000);
  // A lock held past the connections' patience: the read fails and says why.
  rows->rewind();
  ASSERT_TRUE(rows->fetch());
  writer.take();
  count = 1;
  try {
    while (rows->fetch()) ++count;
    ADD_FAILURE() << "the read ended after " << count << " rows";
  } catch (const DbException& error) {
    EXPECT_EQ(std::string(error.what()), "The database '" + std::string(path) +
                                             "' is locked by another program; try again when it has finished.");
  }
  EXPECT_LT(count, 100000);
  // The lock is still held here: after its failure the recordset reports its end and neither
  // throws again nor delivers the remaining rows.
  EXPECT_FALSE(rows->fetch());
}

TEST(SqliteReads, ValuesThatDoNotFitTheirColumnsTypeKeepTheirValue) {
  TempFolder folder;
  const std::string path = folder.file("odd.db");
  // SQLite gives all five declared types numeric affinity: 1.0 is stored as the integer 1, while a
  // text that is no number, such as '0099-12-31', stays text.
  runSql(path, R"sql(
    CREATE TABLE odd (s SHORT, b BYTE, f BOOLEAN, d DATETIME, g SINGLE);
    INSERT INTO odd VALUES (7, 200, 1, 45000.5, 0.5);
    INSERT INTO odd VALUES (100000, 300, 0.5, 1e200, 0.1);
    INSERT INTO odd VALUES (65537, 256, 0, '2024-02-29 10:30:00', 1e300);
    INSERT INTO odd VALUES (-32769, -1, 2, 'not a date', 3);
    INSERT INTO odd VALUES (2.5, 12.75, -1, -1e10, NULL);
    INSERT INTO odd VALUES (-32768, 0, 1.0, '0099-12-31', -0.25);
  )sql");
  // A value takes its column's format only if it fits: the byte 200 reads 0xC8, but 300 stays 300
  // and 256 must not wrap to 0x00. Likewise 65537 must not become the short 1, and only 1 and 0
  // read as TRUE and FALSE. Day 45000 is 15 March 2023.
  const std::vector<std::string> stored = {
      "7|0xC8|TRUE|03 15 23|0.5",
      "100000|300|0.5|1e+200|0.1",
      "65537|256|FALSE|02 29 24|1e+300",
      "-32769|-1|2|not a date|3",
      "2.5|12.75|-1|-10000000000|",
      "-32768|0x00|TRUE|0099-12-31|-0.25",
  };
  auto db = DbDatabase::open(path);
  EXPECT_EQ(valueTexts(*db->openTable("odd")), stored);
  // A copy holds the same values.
  db->createTable("copy", db->tableDef("odd").fields);
  auto source = db->openTable("odd", false);
  db->insertRows("copy", {"s", "b", "f", "d", "g"}, *source, {0, 1, 2, 3, 4});
  EXPECT_EQ(valueTexts(*db->openTable("copy")), stored);
  auto& sqlite = dynamic_cast<SqliteDatabase&>(*db);
  // quote() writes SQL literals, so a number and a text of the same digits differ here, though
  // their value texts are alike. It also turns NULL into the word NULL; a bare NULL would make the
  // whole || chain NULL.
  const std::string kept = "SELECT quote(s) || quote(b) || quote(f) || quote(g) FROM ";
  EXPECT_EQ(valueTexts(*sqlite.openSql(kept + "copy", {})), valueTexts(*sqlite.openSql(kept + "odd", {})));
}
