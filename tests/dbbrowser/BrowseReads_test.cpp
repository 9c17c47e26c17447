// What the user gets from Show Data and Run Query when a read cannot be completed, when it
// takes long, and from views of any name.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "dbbrowser/BrowseFixture.h"
#include "dbbrowser/CVEKDaoRecordset.h"
#include "dbbrowser/dialogs/CDlgSQL.h"
#include "dbbrowser/dialogs/CRenameDlg.h"
#include "dbbrowser/engine/DbDatabase.h"
#include "dbbrowser/engine/SqliteTableScan.h"

using Texts = std::vector<std::string>;

namespace {

// A table "t" of n rows (n LONG, label TEXT) on small pages, so that it spans many.
std::string makeRows(const TempFolder& folder, int rows, const std::string& name = "rows.db") {
  const std::string path = folder.file(name);
  // The page size takes effect only while the database is empty, so it is set before the table is
  // made. damageLeaf counts on these 1024 bytes.
  runSql(path, "PRAGMA page_size = 1024; CREATE TABLE t (n LONG, label TEXT(40));"
               "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " +
                   std::to_string(rows) + ") INSERT INTO t SELECT i, 'the label of row ' || i FROM k;");
  return path;
}

// Overwrites the header of a leaf page three quarters into a table's b-tree, as a damaged
// disk would.
void damageLeaf(const std::string& path, const char* table) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // dbstat lists the pages of a b-tree, but only in SQLite builds that include it; without it the
  // prepare fails here with SQLite's message. Ordering by path puts the leaves in the order of the
  // rows.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path", -1,
                               &stmt, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
  std::vector<long> leaves;
  while (sqlite3_step(stmt) == SQLITE_ROW) leaves.push_back(sqlite3_column_int64(stmt, 0));
  sqlite3_finalize(stmt);
  // Closed before the file is changed behind SQLite's back, so that this connection holds no page
  // of it.
  sqlite3_close(db);
  // With few leaves the damage would lie near the start, and the read would not fail part way.
  ASSERT_GT(leaves.size(), 10u);
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  // Pages count from 1, so page 5 starts at byte 4 * 1024 = 4096. Of 12 leaves, number 9 counted
  // from 0 is taken.
  file.seekp((leaves[leaves.size() * 3 / 4] - 1) * 1024);
  // The first byte of a page tells its type, and 0xff is none that SQLite knows, so it reports the
  // database as malformed on reaching the page.
  file.write("\xff\xff\xff\xff\xff\xff\xff\xff", 8);
}

}  // namespace

TEST_F(BrowseTest, AReadThatFailsPartWayGivesTheEnginesMessageAndNoDataSet) {
  // A damaged page in a table read by one statement, and in one read by blocks; a view
  // whose seventh row cannot be computed.
  for (const int rows : {3000, 60000}) {
    const std::string path = makeRows(folder, rows, "rows" + std::to_string(rows) + ".db");
    damageLeaf(path, "t");
    // Makes sure that the two sizes do take the two ways of reading: 3000 rows stay below the
    // bound of 32768 for the block scan, 60000 lie above it.
    EXPECT_EQ(dynamic_cast<SqliteTableScan*>(DbDatabase::open(path)->openTable("t").get()) != nullptr, rows > 32768);
    BrowseWindow window(path);
    ASSERT_TRUE(window.opened);
    window.doc.ShowTableData("t");
  }
  // abs() of the smallest 64-bit integer has no 64-bit result, so SQLite stops with an overflow at
  // i = 7, after six good rows.
  runSql(folder.file("view.db"), R"sql(
    CREATE TABLE n (i LONG);
    WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 20) INSERT INTO n SELECT i FROM k;
    CREATE VIEW failing AS SELECT i, abs(CASE WHEN i = 7 THEN -9223372036854775807 - 1 ELSE i END) AS a FROM n;
  )sql");
  BrowseWindow view(folder.file("view.db"));
  view.doc.RunQuery("failing");
  // The rows read before a failure are thrown away: no dataset arrives, not even a shortened one.
  EXPECT_TRUE(titles.empty());
  EXPECT_EQ(ui.messageTexts(), (Texts{"Error reading the files:\ndatabase disk image is malformed",
                                      "Error reading the files:\ndatabase disk image is malformed",
                                      "Error reading the files:\ninteger overflow"}));
}

TEST_F(BrowseTest, ALockedDatabaseIsNamedAsSuch) {
  const std::string path = makeOrchard(folder);
  BrowseWindow window(path);
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
  // The window is already open, so the lock hits the read and not the opening. An exclusive
  // transaction on a second connection keeps the window's own connection from reading.
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  window.doc.ShowTableData("Trees");
  sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(writer);
  EXPECT_TRUE(titles.empty());
  EXPECT_EQ(ui.messageTexts(),
            Texts{"The database '" + path + "' is locked by another program; try again when it has finished.   (3146)"});
}

TEST_F(BrowseTest, ALongReadShowsProgressAndCanBeCancelled) {
  // A hundred million rows, made as they are read; and a sort of as many before the first.
  runSql(folder.file("long.db"), R"sql(
    CREATE VIEW counting AS WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 100000000) SELECT i FROM k;
    CREATE VIEW sorted AS SELECT i FROM counting ORDER BY -i;
    CREATE VIEW some AS SELECT i FROM counting LIMIT 50000;
  )sql");
  BrowseWindow window(folder.file("long.db"));
  for (const char* view : {"counting", "sorted"}) {
    // Set anew for each view. "counting" delivers rows at once, but "sorted" gives none until all
    // are sorted, so the cancel must also work while the engine is still busy with the first row.
    ui.cancelProgressAfter(3);
    window.doc.RunQuery(view);
  }
  EXPECT_TRUE(titles.empty());
  // Cancelling is no error: there is neither a message nor a dataset.
  EXPECT_TRUE(ui.messages().empty());
  // Not cancelled, a read reports how far it is and ends with its dataset.
  window.doc.RunQuery("some");
  EXPECT_EQ(ui.progressShown(), (Texts{"Reading \"counting\"", "Reading \"sorted\"", "Reading \"some\""}));
  // No step follows the third, so the read stops as soon as it is told to.
  EXPECT_EQ(ui.progressSteps()[0], 3);
  EXPECT_EQ(ui.progressSteps()[1], 3);
  // At least one step for every progressRows rows; there may be more, since progress is also
  // reported while no row arrives.
  EXPECT_GE(ui.progressSteps()[2], 50000 / CVEKDaoRecordset::progressRows);
  ASSERT_EQ(titles, Texts{"some data"});
  EXPECT_EQ(datasets[0]->getItemCount(), 50000u);
}

TEST_F(BrowseTest, AViewWithASInItsNameIsEditedRunAndCopied) {
  const std::string path = makeOrchard(folder);
  // Places where a search for the first AS would cut wrongly: in quoted, bracketed and backquoted
  // names, with a column list, a schema name and comments around the real keyword.
  runSql(path, R"sql(
    CREATE VIEW "v AS w" AS SELECT Name FROM Trees WHERE Age > 10;
    CREATE VIEW [x as y] (label) AS SELECT class FROM Trees;
    CREATE VIEW IF NOT EXISTS main.`p "AS" q` -- a note
      AS /* its text */ SELECT 1 AS one;
  )sql");
  BrowseWindow window(path);
  const DbQueryDef views[] = {window.doc.GetDatabase()->queryDef("v AS w"), window.doc.GetDatabase()->queryDef("x as y"),
                              window.doc.GetDatabase()->queryDef("p \"AS\" q")};
  // The text of a query starts after the AS that belongs to CREATE VIEW. The column list and the
  // comments on both sides of it are dropped, while the AS inside the last statement stays.
  EXPECT_EQ(views[0].sql, "SELECT Name FROM Trees WHERE Age > 10");
  EXPECT_EQ(views[1].sql, "SELECT class FROM Trees");
  EXPECT_EQ(views[2].sql, "SELECT 1 AS one");
  // Edit shows that statement; a copy into another database runs it there.
  window.select({"QueryDefs", "v AS w"});
  ui.scriptDialogOf<CDlgSQL>([](CDlgSQL& dialog) {
    EXPECT_EQ(dialog.sql, "SELECT Name FROM Trees WHERE Age > 10");
    // False leaves the dialog without accepting it, so the view is the same when it is copied
    // below.
    return false;
  });
  window.run(CDaoTreeView::EditQuery);
  BrowseWindow target(makeOrchard(folder, "target.db"));
  // The statement reads Trees, which makeOrchard puts into the target as well, so the copy can run
  // there.
  target.view.OnDrop(*window.view.BeginDrag(window.node({"QueryDefs", "v AS w"})));
  target.doc.RunQuery("v AS w");
  ASSERT_EQ(titles, Texts{"v AS w data"});
  EXPECT_EQ(datasets[0]->getItemCount(), 1u);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(BrowseTest, ARefusedNewQueryKeepsTheDialogOpenWithItsText) {
  BrowseWindow window(makeOrchard(folder));
  std::vector<std::pair<std::string, std::string>> seen;
  // Queues one answer to the dialog. It first records what the dialog shows, then fills in the new
  // values; name and sql are captured by value because the answer is used after enter has
  // returned.
  const auto enter = [&](std::string name, std::string sql) {
    ui.scriptDialogOf<CDlgSQL>([&seen, name, sql](CDlgSQL& dialog) {
      seen.emplace_back(dialog.name, dialog.sql);
      dialog.name = name;
      dialog.sql = sql;
      return true;
    });
  };
  // All three answers are queued before the command runs, since one run asks again after each
  // refusal: first two statements, then a name already taken, then a valid query.
  enter("Two", "SELECT 1; SELECT 2");
  enter("RipeTrees", "SELECT 1");
  enter("Two", "SELECT 1");
  window.run(CDaoTreeView::NewQuery);
  // What is seen lags one answer behind: the dialog opens empty, then shows the name and text just
  // refused.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                      {"", ""}, {"Two", "SELECT 1; SELECT 2"}, {"RipeTrees", "SELECT 1"}}));
  // The field tells where the fault lies, the text for the first answer and the name for the
  // second. The third adds no failure.
  EXPECT_EQ(ui.validationFailures(),
            (std::vector<ScriptedUIServices::ValidationFailure>{
                {CDlgSQL::templateId, CDlgSQL::sqlField, "The query text must be one SELECT statement.   (3129)"},
                {CDlgSQL::templateId, CDlgSQL::nameField, "Object 'RipeTrees' already exists.   (3010)"}}));
  EXPECT_EQ(window.childTexts({"QueryDefs"}), (Texts{"RipeTrees", "Two"}));
  // An edit the engine refuses stays open too.
  window.select({"QueryDefs", "Two"});
  ui.scriptDialogOf<CDlgSQL>([](CDlgSQL& dialog) {
    dialog.sql = "DELETE FROM Trees";
    return true;
  });
  window.run(CDaoTreeView::EditQuery);
  // The failures add up over the test: two from the new query and one from this edit, which is
  // therefore at index 2.
  ASSERT_EQ(ui.validationFailures().size(), 3u);
  EXPECT_EQ(ui.validationFailures()[2].field, CDlgSQL::sqlField);
  // The refused text must not reach the database, where the query keeps its old statement.
  EXPECT_EQ(window.doc.GetDatabase()->queryDef("Two").sql, "SELECT 1");
}
