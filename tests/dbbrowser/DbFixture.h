#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

// The sample Access files, when the shared fixtures are there (beside the project's folder).
inline std::filesystem::path accessFixture(const char* name) {
  return std::filesystem::path(TESRA_TEST_SOURCE_DIR).parent_path() / "shared" / "fixtures" / "mdb" / name;
}

#define SKIP_WITHOUT_ACCESS_FIXTURE(name)                                                            \
  if (!std::filesystem::exists(accessFixture(name)))                                                 \
  GTEST_SKIP() << "the sample Access files are not there (" << accessFixture(name).string() << ")"

// The test programs do not sit beside the Access reader program: they name it.
inline const bool accessReaderNamed = ::setenv("TESRA_MDB_READER", TESRA_TEST_MDB_READER, 0) == 0;

// Runs SQL text on a SQLite file, made when it is not there.
inline void runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A small orchard database: a table with a class field, one with a quoted, spaced name,
// an index, a foreign key, a stored view and an empty table.
inline std::string makeOrchard(const TempFolder& folder, const std::string& name = "orchard.db") {
  const std::string path = folder.file(name);
  runSql(path, R"sql(
    CREATE TABLE Trees (Name TEXT(20), Age DOUBLE, Count LONG, Healthy BOOLEAN, Tag BYTE, class TEXT(10));
    INSERT INTO Trees VALUES ('apple', 12.5, 3, 1, 7, 'ripe');
    INSERT INTO Trees VALUES ('pear', NULL, 5, 0, 8, 'green');
    INSERT INTO Trees VALUES ('plum', 3, 4000000000, 1, 9, 'ripe');
    CREATE INDEX ByName ON Trees (Name);
    CREATE TABLE "Odd ""Name"" Table" ("a field" DOUBLE, "it's" TEXT(5));
    INSERT INTO "Odd ""Name"" Table" VALUES (1.25, 'x');
    CREATE TABLE Rows (id LONG PRIMARY KEY, tree TEXT(20) REFERENCES Trees(Name));
    CREATE TABLE Empty (x DOUBLE);
    CREATE VIEW RipeTrees AS SELECT Name, Age FROM Trees WHERE class = 'ripe';
  )sql");
  return path;
}
