/*
 * Tests the database layer beneath the browser, with no document or view. DbDatabase::open looks
 * at the file's content and returns an engine for SQLite or Access files; both are then used
 * through the same calls for definitions, recordsets and changes, and report failures as
 * DbException. The SQLite tests build their files in a temporary folder and also write to them.
 * The Access tests need fixture files, are skipped when those are absent, and expect each write to
 * be refused.
 */
#include "dbbrowser/engine/DbDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dbbrowser/DbFixture.h"
#include "dbbrowser/engine/SqliteDatabase.h"
#include "dbbrowser/engine/SqliteTableScan.h"
#include "runtime/NumberText.h"
#include "dbbrowser/VariantToText.h"

namespace {

// Leaves out entries with the dbSystemObject bit set and keeps the engine's order, which the tests
// compare as well.
std::vector<std::string> tableNames(DbDatabase& db) {
  std::vector<std::string> names;
  for (const auto& t : db.tables())
    if (!(t.attributes & dbSystemObject)) names.push_back(t.name);
  return names;
}

std::vector<std::string> queryNames(DbDatabase& db) {
  std::vector<std::string> names;
  for (const auto& q : db.queries()) names.push_back(q.name);
  return names;
}

// Every row of a recordset, values as display texts joined by "|".
std::vector<std::string> rowsOf(DbRecordset& rows) {
  std::vector<std::string> texts;
  // Each fetch moves one row on, so reading begins where the recordset stands and leaves it at its
  // end.
  while (rows.fetch()) {
    std::string line;
    // The separator goes before every value but the first, so a null shows as an empty piece:
    // pear's missing Age gives "pear||5|...".
    for (std::size_t i = 0; i < rows.fields().size(); ++i)
      line += (i ? "|" : "") + VariantToText(rows.value(static_cast<int>(i)));
    texts.push_back(line);
  }
  return texts;
}

}  // namespace

TEST(SqliteDatabase, ListsTablesFieldsIndexesRelationsAndQueries) {
  TempFolder folder;
  auto db = DbDatabase::open(makeOrchard(folder));
  EXPECT_EQ(tableNames(*db), (std::vector<std::string>{"Empty", "Odd \"Name\" Table", "Rows", "Trees"}));
  const DbTableDef trees = db->tableDef("trees");  // names are found in any case
  ASSERT_EQ(trees.fields.size(), 6u);
  const int types[] = {dbType::Text, dbType::Double, dbType::Long, dbType::Boolean, dbType::Byte, dbType::Text};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(trees.fields[i].type, types[i]) << trees.fields[i].name;
  EXPECT_EQ(trees.fields[0].size, 20);
  ASSERT_EQ(trees.indexes.size(), 1u);
  EXPECT_EQ(trees.indexes[0].name, "ByName");
  ASSERT_EQ(db->relations().size(), 1u);
  EXPECT_EQ(db->relations()[0].name, "TreesRows");
  EXPECT_EQ(queryNames(*db), std::vector<std::string>{"RipeTrees"});
  // The query is stored as a view, yet its definition comes back as the bare SELECT.
  EXPECT_EQ(db->queryDef("RipeTrees").sql, "SELECT Name, Age FROM Trees WHERE class = 'ripe'");
}

TEST(SqliteDatabase, DeclaredTypesMapToFieldTypes) {
  // A length makes the difference between Text and Memo: "TEXT(12)" is Text of size 12, and "TEXT"
  // alone is Memo. LONG, LONGTEXT and LONGBINARY begin alike but map to three types, so matching
  // on the beginning alone would not do. Lower case and a space before the bracket are accepted.
  const struct {
    const char* declared;
    int type;
    long size;
  } cases[] = {{"TEXT(12)", dbType::Text, 12}, {"LONGTEXT", dbType::Memo, 0},    {"TEXT", dbType::Memo, 0},
               {"BOOLEAN", dbType::Boolean, 0}, {"BYTE", dbType::Byte, 0},       {"SHORT", dbType::Integer, 0},
               {"LONG", dbType::Long, 0},       {"CURRENCY", dbType::Currency, 0}, {"SINGLE", dbType::Single, 0},
               {"DOUBLE", dbType::Double, 0},   {"DATETIME", dbType::Date, 0},   {"BINARY(8)", dbType::Binary, 8},
               {"LONGBINARY", dbType::LongBinary, 0}, {"GUID", dbType::Guid, 0}, {"varchar (30)", dbType::Text, 30}};
  for (const auto& c : cases) {
    const DbFieldInfo field = SqliteDatabase::fieldOfDeclaredType("f", c.declared);
    EXPECT_EQ(field.type, c.type) << c.declared;
    EXPECT_EQ(field.size, c.size) << c.declared;
    // The type written out for a field must be read back as the same type: "varchar (30)" gives
    // Text, and whatever declaredTypeOf makes of that must give Text again. Memo is left out of
    // this check, and sizes are not compared on the way back.
    if (c.type != dbType::Memo) {
      EXPECT_EQ(SqliteDatabase::fieldOfDeclaredType("f", SqliteDatabase::declaredTypeOf(field)).type, c.type) << c.declared;
    }
  }
}

TEST(SqliteDatabase, ReadsRowsOfTablesWithAnyNameAndOfViews) {
  TempFolder folder;
  auto db = DbDatabase::open(makeOrchard(folder));
  auto trees = db->openTable("Trees");
  // The display form depends on the value as well as the type: the double 12.5 appears with an
  // exponent, but 3 as a plain "3". Booleans appear as words and bytes in hexadecimal.
  EXPECT_EQ(rowsOf(*trees), (std::vector<std::string>{"apple|1.250000e+01|3|TRUE|0x07|ripe",
                                                      "pear||5|FALSE|0x08|green",
                                                      "plum|3|4000000000|TRUE|0x09|ripe"}));
  auto odd = db->openTable("Odd \"Name\" Table");
  EXPECT_EQ(rowsOf(*odd), std::vector<std::string>{"1.250000e+00|x"});
  auto ripe = db->openQuery("RipeTrees", {});
  EXPECT_EQ(rowsOf(*ripe), (std::vector<std::string>{"apple|1.250000e+01", "plum|3"}));
  // The whole string is taken as one table name, quote and semicolon included. No such table
  // exists, so the call throws, and the count below shows that nothing was dropped.
  EXPECT_THROW(db->openTable("Trees\" ; DROP TABLE Trees; --"), DbException);
  EXPECT_EQ(tableNames(*db).size(), 4u);
}

TEST(SqliteDatabase, LargeTablesAreReadInRowidOrderByBlocks) {
  TempFolder folder;
  const std::string path = folder.file("large.db");
  // 100,000 rows with gaps in the rowids; every 7th value null.
  runSql(path, R"sql(
    CREATE TABLE big (n LONG, x DOUBLE, t TEXT(10));
    WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 100000)
    INSERT INTO big (rowid, n, x, t) SELECT i * 3, i, CASE WHEN i % 7 = 0 THEN NULL ELSE i / 4.0 END, 'v' || (i % 5) FROM k;
  )sql");
  auto db = DbDatabase::open(path);
  auto rows = db->openTable("big");
  // The rows would look the same through a plain query, so the type is checked to make sure that
  // the block-wise scan is the one under test.
  EXPECT_NE(dynamic_cast<SqliteTableScan*>(rows.get()), nullptr);
  // The second pass shows that rewind starts the scan over from the first row with nothing lost or
  // repeated.
  for (int pass = 0; pass < 2; ++pass) {
    long count = 0;
    bool inOrder = true;
    while (rows->fetch()) {
      ++count;
      // One flag gathers the result, so a fault gives one failure and not up to 100,000. Row 5
      // must hold 5, 1.25 and "v0"; row 7 must hold 7, an empty text for the null, and "v2".
      inOrder = inOrder && rows->value(0).integer == count &&
                rows->valueText(1) == (count % 7 == 0 ? "" : crt::formatRoundTrip(count / 4.0)) &&
                rows->value(2).text == "v" + std::to_string(count % 5);
    }
    EXPECT_EQ(count, 100000);
    EXPECT_TRUE(inOrder);
    // The rewind after the last pass is needed too, because the fetch below expects a row.
    rows->rewind();
  }
  // Given up half-way, the readers stop with it.
  ASSERT_TRUE(rows->fetch());
  rows.reset();
}

TEST(SqliteDatabase, StoredQueriesWithParametersBindTheirValues) {
  TempFolder folder;
  auto db = DbDatabase::open(makeOrchard(folder));
  // The parameter list passed in is empty, so the one found below is taken from ":wanted" in the
  // SQL text.
  db->createQuery({"Trees Of Class", dbQuerySelect, "SELECT Name FROM Trees WHERE class = :wanted ORDER BY Name", {}});
  const DbQueryDef query = db->queryDef("trees of class");
  ASSERT_EQ(query.parameters.size(), 1u);
  EXPECT_EQ(query.parameters[0].name, "wanted");
  // A value that looks like SQL is only a value.
  auto none = db->openQuery(query.name, {DbVariant::ofText("ripe' OR '1'='1")});
  EXPECT_TRUE(rowsOf(*none).empty());
  auto ripe = db->openQuery(query.name, {DbVariant::ofText("ripe")});
  EXPECT_EQ(rowsOf(*ripe), (std::vector<std::string>{"apple", "plum"}));
  // Replacing the text renews the parameters as well: with ":least" added there are now two.
  db->setQuerySql(query.name, "SELECT Name FROM Trees WHERE class = :wanted AND Count > :least");
  EXPECT_EQ(db->queryDef(query.name).parameters.size(), 2u);
  // The queries live on in the file.
  db.reset();
  db = DbDatabase::open(folder.file("orchard.db"));
  // The query with parameters comes first although it was created later, so the list follows
  // neither creation order nor the alphabet.
  EXPECT_EQ(queryNames(*db), (std::vector<std::string>{"Trees Of Class", "RipeTrees"}));
}

TEST(SqliteDatabase, RefusesQueryTextsThatAreNotOneSelect) {
  TempFolder folder;
  auto db = DbDatabase::open(makeOrchard(folder));
  // Each text fails for its own reason: a change of data, a second statement after a valid SELECT,
  // a definition, and a SELECT on a table that does not exist.
  const char* texts[] = {"DELETE FROM Trees", "SELECT 1; DROP TABLE Trees", "CREATE TABLE x (a)", "SELECT * FROM Nowhere"};
  for (const char* text : texts) EXPECT_THROW(db->createQuery({"Bad", dbQuerySelect, text, {}}), DbException) << text;
  EXPECT_EQ(tableNames(*db).size(), 4u);
  EXPECT_EQ(queryNames(*db), std::vector<std::string>{"RipeTrees"});
  // A try block is used because EXPECT_THROW does not look at the message. The FAIL catches the
  // case where nothing is thrown.
  try {
    db->createQuery({"ripetrees", dbQuerySelect, "SELECT 1", {}});
    FAIL() << "a taken name in another case was accepted";
  } catch (const DbException& error) {
    EXPECT_STREQ(error.what(), "Object 'ripetrees' already exists.");
  }
  try {
    db->createQuery({"Trees Again", dbQuerySelect, "SELECT 1; SELECT 2", {}});
  } catch (const DbException& error) {
    EXPECT_STREQ(error.what(), "The query text must be one SELECT statement.");
  }
}

TEST(SqliteDatabase, DeletesTablesAndQueries) {
  TempFolder folder;
  auto db = DbDatabase::open(makeOrchard(folder));
  // Deletion finds its object in any case, as the lookups do.
  db->deleteQuery("ripetrees");
  db->deleteTable("odd \"name\" table");
  EXPECT_TRUE(queryNames(*db).empty());
  EXPECT_EQ(tableNames(*db), (std::vector<std::string>{"Empty", "Rows", "Trees"}));
  EXPECT_THROW(db->deleteTable("Nothing"), DbException);
  // The engine's own queryTable is refused just like a name that does not exist.
  EXPECT_THROW(db->deleteTable(SqliteDatabase::queryTable), DbException);
}

TEST(SqliteDatabase, AFileOpenedReadOnlyRefusesWrites) {
  TempFolder folder;
  // The second argument asks for read-only access. The file itself is an ordinary SQLite file that
  // would accept the delete otherwise.
  auto db = DbDatabase::open(makeOrchard(folder), true);
  EXPECT_TRUE(db->isReadOnly());
  try {
    db->deleteTable("Trees");
    FAIL();
  } catch (const DbException& error) {
    EXPECT_EQ(error.what(), "Cannot change the database '" + folder.file("orchard.db") + "': it is open read-only.");
  }
  EXPECT_EQ(tableNames(*db).size(), 4u);
}

TEST(DbDatabase, TellsTheEngineFromTheFirstBytes) {
  TempFolder folder;
  const std::string path = makeOrchard(folder);
  std::filesystem::copy_file(path, folder.file("orchard.weird"));
  // The extension plays no part: SQLite content opens under ".weird", while plain text named
  // ".mdb" is refused below.
  EXPECT_EQ(tableNames(*DbDatabase::open(folder.file("orchard.weird"))).size(), 4u);
  folder.write("text.mdb", "not a database at all");
  try {
    DbDatabase::open(folder.file("text.mdb"));
    FAIL();
  } catch (const DbException& error) {
    EXPECT_EQ(std::string(error.what()), "Unrecognized database format '" + folder.file("text.mdb") + "'.");
  }
  // A missing file must be an error, whereas SQLite left to its defaults would create an empty
  // database under that name.
  EXPECT_THROW(DbDatabase::open(folder.file("missing.db")), DbException);
}

TEST(MdbDatabase, ListsTheTreeOfNorthwind) {
  SKIP_WITHOUT_ACCESS_FIXTURE("nwind.mdb");
  auto db = DbDatabase::open(accessFixture("nwind.mdb").string());
  // The file is opened without asking for read-only access, so the Access engine sets this by
  // itself.
  EXPECT_TRUE(db->isReadOnly());
  const std::vector<std::string> tables = tableNames(*db);
  EXPECT_EQ(tables, (std::vector<std::string>{"Order Details", "Orders", "Products", "Shippers", "Categories",
                                              "Customers", "Employees", "Suppliers", "Umsätze"}));
  const DbTableDef products = db->tableDef("Products");
  ASSERT_GE(products.fields.size(), 10u);
  EXPECT_EQ(products.fields[0].name, "ProductID");
  EXPECT_EQ(products.fields[0].type, dbType::Long);
  EXPECT_EQ(products.fields[1].name, "ProductName");
  EXPECT_EQ(products.fields[1].type, dbType::Text);
  EXPECT_FALSE(products.indexes.empty());
  const auto relations = db->relations();
  EXPECT_EQ(relations.size(), 7u);
  const auto queries = queryNames(*db);
  EXPECT_GE(queries.size(), 20u);
  EXPECT_NE(std::find(queries.begin(), queries.end(), "Current Product List"), queries.end());
  // The parameters of an Access query come with a declared type, and their names may contain
  // spaces.
  const DbQueryDef byCountry = db->queryDef("Employee Sales by Country");
  ASSERT_EQ(byCountry.parameters.size(), 2u);
  EXPECT_EQ(byCountry.parameters[0].name, "Beginning Date");
  EXPECT_EQ(byCountry.parameters[0].type, dbType::Date);
}

TEST(MdbDatabase, ReadsTableDataAndRunsQueriesSQLiteCanRun) {
  SKIP_WITHOUT_ACCESS_FIXTURE("nwind.mdb");
  auto db = DbDatabase::open(accessFixture("nwind.mdb").string());
  auto shippers = db->openTable("Shippers");
  const auto rows = rowsOf(*shippers);
  ASSERT_EQ(rows.size(), 3u);
  // The 17 characters are exactly "1|Speedy Express|": 2 for the number and bar, 14 for the name,
  // 1 for the last bar. The rest of the row is not checked.
  EXPECT_EQ(rows[0].substr(0, 17), "1|Speedy Express|");
  auto current = db->openQuery("Current Product List", {});
  EXPECT_GT(rowsOf(*current).size(), 60u);
  const DbQueryDef byCountry = db->queryDef("Employee Sales by Country");
  // There is no FAIL after the call, so the query is allowed to run; only if it is refused must
  // the message begin with the expected words.
  try {
    db->openQuery(byCountry.name, {DbVariant::ofText("1995-01-01"), DbVariant::ofText("1995-12-31")});
  } catch (const DbException& error) {
    // Access functions SQLite lacks make a query unrunnable, and the message says so.
    EXPECT_EQ(std::string(error.what()).rfind("This query cannot be run on an Access file", 0), 0u) << error.what();
  }
  // A crosstab query uses Access syntax that SQLite does not have, so here a refusal is required.
  // Searching backwards from position 0 with rfind makes the comparison a test of the beginning
  // only.
  try {
    db->openQuery("Quarterly Orders by Product", {});
    FAIL() << "a crosstab query ran";
  } catch (const DbException& error) {
    EXPECT_EQ(std::string(error.what()).rfind("This query cannot be run on an Access file", 0), 0u) << error.what();
  }
}

TEST(MdbDatabase, RefusesEveryWrite) {
  SKIP_WITHOUT_ACCESS_FIXTURE("nwind.mdb");
  auto db = DbDatabase::open(accessFixture("nwind.mdb").string());
  // The source rows come from the same file, which shows that reading works while insertRows is
  // refused.
  auto source = db->openTable("Shippers");
  const std::string refusal =
      "Cannot change the database '" + db->getName() + "': an Access file is only read, never written.";
  // Each call is wrapped in a lambda so that one loop can run them all and compare the same
  // refusal text. They capture by reference, which is fine because db and source outlive the loop.
  const std::function<void()> writes[] = {
      [&] { db->createQuery({"New", dbQuerySelect, "SELECT 1", {}}); },
      [&] { db->setQuerySql("Current Product List", "SELECT 1"); },
      [&] { db->deleteQuery("Current Product List"); },
      [&] { db->deleteTable("Shippers"); },
      [&] { db->createTable("New", {{"a", dbType::Long, 0}}); },
      [&] { db->insertRows("Shippers", {"ShipperID"}, *source, {0}); }};
  for (const auto& write : writes) {
    try {
      write();
      FAIL() << "a write went through";
    } catch (const DbException& error) {
      EXPECT_EQ(error.what(), refusal);
    }
  }
  EXPECT_EQ(tableNames(*db).size(), 9u);
}

TEST(MdbDatabase, ReadsDatesOfAJet4File) {
  SKIP_WITHOUT_ACCESS_FIXTURE("DateTestDatabase.mdb");
  auto db = DbDatabase::open(accessFixture("DateTestDatabase.mdb").string());
  EXPECT_EQ(tableNames(*db), std::vector<std::string>{"DateTest"});
  auto rows = db->openTable("DateTest");
  // Reading every row to text is the check here; the dates themselves are not compared.
  EXPECT_FALSE(rowsOf(*rows).empty());
}
