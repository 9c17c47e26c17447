/*
 * Drives the browser's document and tree view without drawing them: a BrowseWindow opens a
 * database file, commands and key presses go to the view, and the results are read back from the
 * tree nodes. The fixture gathers the rest: titles and datasets record the data sets opened, and
 * ui records messages and plays the user. Answers and dialog scripts must be queued before the
 * command that asks for them. Files are built or copied into the test's own folder, so a test can
 * change them freely.
 */
#include "dbbrowser/CDbBrowseDoc.h"

#include <gtest/gtest.h>

#include "dbbrowser/BrowseFixture.h"
#include "dbbrowser/dialogs/CDlgParams.h"
#include "dbbrowser/dialogs/CDlgSQL.h"
#include "dbbrowser/dialogs/CRenameDlg.h"
#include "dbbrowser/engine/DbDatabase.h"
#include "docview/CommandIds.h"

using Path = std::vector<std::string>;

TEST_F(BrowseTest, TheTreeShowsTablesWithFieldsAndIndexesRelationsAndQueries) {
  BrowseWindow window(makeOrchard(folder));
  ASSERT_TRUE(window.opened);
  EXPECT_EQ(window.view.GetTreeCtrl().GetRootItem()->text, "orchard.db");
  EXPECT_EQ(window.childTexts({}), (Path{"Tables", "Relations", "QueryDefs"}));
  // Tables are expected in alphabetical order, and the quotes inside a name must reach the tree
  // unchanged.
  EXPECT_EQ(window.childTexts({"Tables"}), (Path{"Empty", "Odd \"Name\" Table", "Rows", "Trees"}));
  EXPECT_EQ(window.childTexts({"Tables", "Trees", "Fields"}), (Path{"Name", "Age", "Count", "Healthy", "Tag", "class"}));
  EXPECT_EQ(window.childTexts({"Tables", "Trees", "Indexes"}), Path{"ByName"});
  EXPECT_EQ(window.childTexts({"Relations"}), Path{"TreesRows"});
  EXPECT_EQ(window.childTexts({"QueryDefs"}), Path{"RipeTrees"});
  EXPECT_EQ(window.node({"Tables"})->image, CDaoTreeView::TablesImage);
  EXPECT_EQ(window.node({"Tables", "Trees"})->image, CDaoTreeView::TableImage);
  EXPECT_EQ(window.node({"QueryDefs", "RipeTrees"})->image, CDaoTreeView::QueryImage);
}

TEST_F(BrowseTest, ShowDataMakesADataSetWithTheClassField) {
  BrowseWindow window(makeOrchard(folder));
  window.select({"Tables", "Trees"});
  EXPECT_TRUE(window.run(CDaoTreeView::ShowData));
  ASSERT_EQ(titles, Path{"Trees data"});
  const vekDataSet& data = *datasets[0];
  ASSERT_EQ(data.getFeatureCount(), 6);
  // Indexes count from 0 in field order: Name 0, Age 1, Count 2, Healthy 3, Tag 4, class 5.
  EXPECT_EQ(data.getClassIndex(), 5);
  EXPECT_TRUE(data.getFeatures().getFeature(1)->isContinuous());  // Age, a double
  EXPECT_TRUE(data.getFeatures().getFeature(2)->isNominal());     // Count, a long
  ASSERT_EQ(data.getItemCount(), 3u);
  // The second row, pear, has a null Age. It must arrive as a missing value and not as 0, which
  // would pass for a real age.
  EXPECT_TRUE(vekValue::isMissing(data.getItem(1).sample[1]));
  // 4000000000 is above 2147483647, the largest signed 32-bit integer, so a conversion through
  // such a type anywhere on the way would change the text.
  EXPECT_EQ(data.getFeatures().getFeature(2)->formatValue(data.getItem(2).sample[2]), "4000000000");
  EXPECT_EQ(data.getItem(0).sample[1], 12.5);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(BrowseTest, RunQueryAsksForParametersAndRunsWithTheValuesEntered) {
  const std::string path = makeOrchard(folder);
  // The query is stored through a separate connection before the window opens the file, so the
  // tree already has a node for it to select.
  DbDatabase::open(path)->createQuery({"Of Class", dbQuerySelect, "SELECT Name, Age FROM Trees WHERE class = :wanted", {}});
  BrowseWindow window(path);
  window.select({"QueryDefs", "RipeTrees"});
  window.run(CDaoTreeView::RunQueryCommand);  // no parameters: no dialog
  EXPECT_TRUE(ui.dialogsShown().empty());
  // The script stands for the user: it edits the value of row 0, and returning true confirms the
  // dialog, while returning false cancels it.
  ui.scriptDialogOf<CDlgParams>([](CDlgParams& dialog) {
    EXPECT_EQ(dialog.GetRows().size(), 1u);
    EXPECT_EQ(dialog.GetRows()[0].name, "wanted");
    dialog.OnEndLabelEdit(0, "green");
    EXPECT_EQ(dialog.GetRows()[0].value, "green");
    return true;
  });
  window.select({"QueryDefs", "Of Class"});
  window.run(CDaoTreeView::RunQueryCommand);
  ASSERT_EQ(titles, (Path{"RipeTrees data", "Of Class data"}));
  // Apple and plum are the ripe trees, and pear is the only green one, so the two queries give 2
  // rows and 1 row.
  EXPECT_EQ(datasets[0]->getItemCount(), 2u);
  ASSERT_EQ(datasets[1]->getItemCount(), 1u);
  EXPECT_EQ(datasets[1]->getFeatures().getFeature(0)->formatValue(datasets[1]->getItem(0).sample[0]), "pear");
  // Cancel runs nothing.
  ui.scriptDialogOf<CDlgParams>([](CDlgParams&) { return false; });
  // "Of Class" is still selected, so the command asks for its parameter again. The count of titles
  // stays at 2 because the cancelled dialog ends the command before any data set is made.
  window.run(CDaoTreeView::RunQueryCommand);
  EXPECT_EQ(titles.size(), 2u);
}

TEST_F(BrowseTest, FailuresAndEmptyResultsOpenNothingAndSaySo) {
  BrowseWindow window(makeOrchard(folder));
  // The document is called directly because two of these names have no node to select. An existing
  // table without rows gets its own message, while an unknown name reports the database error with
  // its number.
  window.doc.ShowTableData("Empty");
  window.doc.ShowTableData("Nowhere");
  window.doc.RunQuery("Nothing");
  EXPECT_TRUE(titles.empty());
  EXPECT_EQ(ui.messageTexts(), (Path{"\"Empty\" has no rows: there is no data to show.",
                                     "Item not found in this collection: table 'Nowhere'.   (3265)",
                                     "Item not found in this collection: query 'Nothing'.   (3265)"}));
}

TEST_F(BrowseTest, AValueThatIsNotANumberInARealFieldFailsTheRead) {
  const std::string path = makeOrchard(folder);
  // SQLite keeps text that it cannot convert even in a column declared as a double, so 'abc' is
  // stored as it stands and only fails when the rows are read.
  runSql(path, "INSERT INTO Trees VALUES ('fig', 'abc', 1, 1, 1, 'ripe');");
  BrowseWindow window(path);
  window.doc.ShowTableData("Trees");
  // The three good rows are not shown on their own: one unreadable value gives up the whole data
  // set.
  EXPECT_TRUE(titles.empty());
  EXPECT_EQ(ui.messageTexts(),
            Path{"Error reading the files:\nwrong digital value: abc  at position Age was found"});
}

TEST_F(BrowseTest, CommandsWithoutADatabaseAreDisabledAndTheDocumentIsNeverSaved) {
  CDbBrowseDoc empty;
  // The document lives on the stack, so it must not delete itself when its last view goes away.
  empty.SetAutoDelete(false);
  CDaoTreeView view;
  empty.AddView(&view);
  ASSERT_TRUE(empty.OnNewDocument());
  view.OnInitialUpdate();
  // Handing a CCmdUI to OnCmdMsg asks for the state of the command, which is then read from the
  // object with IsEnabled.
  CCmdUI newQuery(CDaoTreeView::NewQuery);
  view.OnCmdMsg(CDaoTreeView::NewQuery, &newQuery);
  EXPECT_FALSE(newQuery.IsEnabled());
  BrowseWindow window(makeOrchard(folder));
  // The same view reports NewQuery as enabled once a database is open, while both save commands
  // stay disabled.
  CCmdUI enabled(CDaoTreeView::NewQuery), save(cmd::FileSave), saveAs(cmd::FileSaveAs);
  window.view.OnCmdMsg(CDaoTreeView::NewQuery, &enabled);
  window.view.OnCmdMsg(cmd::FileSave, &save);
  window.view.OnCmdMsg(cmd::FileSaveAs, &saveAs);
  EXPECT_TRUE(enabled.IsEnabled());
  EXPECT_FALSE(save.IsEnabled());
  EXPECT_FALSE(saveAs.IsEnabled());
  // The size is taken before the call because the path given to OnSaveDocument is the open
  // database itself: a save that wrote anything there would replace the data.
  const auto size = std::filesystem::file_size(folder.file("orchard.db"));
  EXPECT_FALSE(window.doc.OnSaveDocument(folder.file("orchard.db")));
  EXPECT_EQ(std::filesystem::file_size(folder.file("orchard.db")), size);
}

TEST_F(BrowseTest, NewAndEditedQueriesAreStored) {
  BrowseWindow window(makeOrchard(folder));
  ui.scriptDialogOf<CDlgSQL>([](CDlgSQL& dialog) {
    EXPECT_FALSE(dialog.readOnly);
    dialog.name = "Old Trees";
    dialog.sql = "SELECT * FROM Trees WHERE Age > 10";
    return true;
  });
  window.run(CDaoTreeView::NewQuery);
  // "Old Trees" comes after "RipeTrees", so unlike the tables the queries are not sorted by name.
  EXPECT_EQ(window.childTexts({"QueryDefs"}), (Path{"RipeTrees", "Old Trees"}));
  ui.scriptDialogOf<CDlgSQL>([](CDlgSQL& dialog) {
    dialog.name = "Bad";
    dialog.sql = "DROP TABLE Trees";
    return true;
  });
  window.run(CDaoTreeView::NewQuery);
  // The list holds every message so far, so this also proves that storing the first query raised
  // none.
  EXPECT_EQ(ui.messageTexts(), Path{"The query text must be one SELECT statement.   (3129)"});
  window.select({"QueryDefs", "Old Trees"});
  ui.scriptDialogOf<CDlgSQL>([](CDlgSQL& dialog) {
    // The flag is true for a stored query and false for a new one. It does not cover the SQL text,
    // since the text changed below is the one that gets stored.
    EXPECT_TRUE(dialog.readOnly);
    EXPECT_EQ(dialog.name, "Old Trees");
    EXPECT_EQ(dialog.sql, "SELECT * FROM Trees WHERE Age > 10");
    dialog.sql = "SELECT * FROM Trees WHERE Age > 1";
    return true;
  });
  window.run(CDaoTreeView::EditQuery);
  EXPECT_EQ(window.doc.GetDatabase()->queryDef("Old Trees").sql, "SELECT * FROM Trees WHERE Age > 1");
  EXPECT_EQ(window.childTexts({"Tables"}).size(), 4u);  // the browser's own table stays hidden
}

TEST_F(BrowseTest, DeleteAsksAndActsOnTheSelectedNode) {
  BrowseWindow window(makeOrchard(folder));
  // The "Tables" group is not an object that can be deleted, so the key must do nothing, not even
  // ask.
  window.select({"Tables"});
  window.view.OnDeleteKey();
  EXPECT_TRUE(ui.messages().empty());
  window.select({"Tables", "Rows"});
  // After a No the table stays and remains selected, which is why the second key press below asks
  // the same question without a new select.
  ui.answerMessage(MessageAnswer::No);
  window.view.OnDeleteKey();
  EXPECT_EQ(window.childTexts({"Tables"}).size(), 4u);
  ui.answerMessage(MessageAnswer::Yes);
  window.view.OnDeleteKey();
  window.select({"QueryDefs", "RipeTrees"});
  ui.answerMessage(MessageAnswer::Yes);
  window.view.OnDeleteKey();
  EXPECT_EQ(ui.messageTexts(),
            (Path{"Delete the table \"Rows\"?", "Delete the table \"Rows\"?", "Delete the query \"RipeTrees\"?"}));
  EXPECT_EQ(window.childTexts({"Tables"}), (Path{"Empty", "Odd \"Name\" Table", "Trees"}));
  EXPECT_TRUE(window.childTexts({"QueryDefs"}).empty());
  // A new connection counts the tables, so "Rows" must be gone from the file and not just from the
  // tree.
  EXPECT_EQ(DbDatabase::open(folder.file("orchard.db"))->tables().size(), 3u);
}

TEST_F(BrowseTest, ARefusedDeleteIsAWarningOfTheTreeAndKeepsTheNode) {
  const std::string path = makeOrchard(folder);
  BrowseWindow window(path);
  // The tree was filled before this, so it still shows a node whose view no longer exists in the
  // file.
  runSql(path, "DROP VIEW RipeTrees;");  // by another program
  window.select({"QueryDefs", "RipeTrees"});
  ui.answerMessage(MessageAnswer::Yes);
  window.view.OnDeleteKey();
  // The first message is the question and the second is the warning. Unlike the messages of
  // ShowTableData and RunQuery, the warning text carries no error number.
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].text, "Item not found in this collection: query 'RipeTrees'.");
  EXPECT_EQ(ui.messages()[1].caption, "DaoView - Warning");
  // The node goes only when the delete succeeds, so a refusal leaves the tree as it was.
  EXPECT_EQ(window.childTexts({"QueryDefs"}), Path{"RipeTrees"});
}

TEST_F(BrowseTest, DroppedTablesAreCopiedByFieldNameUnderAFreeName) {
  const std::string source = makeOrchard(folder);
  const std::string target = folder.file("target.db");
  // SQLite compares these names without regard to case, and tables and views share one set of
  // names, so both "Trees" and "copy" collide here.
  runSql(target, "CREATE TABLE trees (x DOUBLE); CREATE VIEW \"COPY\" AS SELECT 1;");
  BrowseWindow from(source), to(target);
  auto item = from.view.BeginDrag(from.node({"Tables", "Trees"}));
  ASSERT_TRUE(item);
  EXPECT_FALSE(from.view.BeginDrag(from.node({"Tables"})));
  // "trees" is taken as a table, "copy" as a query: the name is asked again each time.
  std::vector<std::string> asked;
  // Scripts are used up in the order they are queued, one for each dialog. The first is offered
  // "Trees", the source name; the second is offered "copy", the refused answer; "Trees Copy" is
  // then free and ends the asking.
  ui.scriptDialogOf<CRenameDlg>([&](CRenameDlg& d) { asked.push_back(d.name); d.name = "copy"; return true; });
  ui.scriptDialogOf<CRenameDlg>([&](CRenameDlg& d) { asked.push_back(d.name); d.name = "Trees Copy"; return true; });
  to.view.OnDrop(*item);
  EXPECT_EQ(asked, (Path{"Trees", "copy"}));
  EXPECT_EQ(to.childTexts({"Tables"}), (Path{"trees", "Trees Copy"}));
  EXPECT_EQ(to.childTexts({"Tables", "Trees Copy", "Fields"}), (Path{"Name", "Age", "Count", "Healthy", "Tag", "class"}));
  to.doc.ShowTableData("Trees Copy");
  ASSERT_EQ(datasets.size(), 1u);
  EXPECT_EQ(datasets[0]->getItemCount(), 3u);
  // The values and the class field are checked as well as the row count, so a copy that put values
  // under the wrong field names would be noticed.
  EXPECT_EQ(datasets[0]->getItem(0).sample[1], 12.5);
  EXPECT_EQ(datasets[0]->getClassIndex(), 5);
  // Cancel copies nothing.
  ui.scriptDialogOf<CRenameDlg>([](CRenameDlg&) { return false; });
  // A drop does not use up the dragged item, so the same one can be dropped again. "Trees" is
  // still taken, so the dialog appears once more.
  to.view.OnDrop(*item);
  EXPECT_EQ(to.childTexts({"Tables"}).size(), 2u);
}

TEST_F(BrowseTest, ADropOnItsOwnDatabaseCopiesRowsAndQueries) {
  BrowseWindow window(makeOrchard(folder));
  ui.scriptDialogOf<CRenameDlg>([](CRenameDlg& d) { d.name = "Odd \"Name\" Table 2"; return true; });
  // The object returned by BeginDrag is a temporary that lives until the end of this statement,
  // which covers the whole drop. Here the rows are read from and written to the same database.
  window.view.OnDrop(*window.view.BeginDrag(window.node({"Tables", "Odd \"Name\" Table"})));
  ui.scriptDialogOf<CRenameDlg>([](CRenameDlg& d) { d.name = "Ripe Again"; return true; });
  window.view.OnDrop(*window.view.BeginDrag(window.node({"QueryDefs", "RipeTrees"})));
  EXPECT_EQ(window.childTexts({"QueryDefs"}), (Path{"RipeTrees", "Ripe Again"}));
  auto rows = window.doc.GetDatabase()->openTable("Odd \"Name\" Table 2");
  // A fetched row proves that the rows were copied and not just the table definition. A value can
  // be read only after fetch has moved to a row.
  ASSERT_TRUE(rows->fetch());
  EXPECT_EQ(rows->value(1).text, "x");
  auto again = window.doc.GetDatabase()->openQuery("Ripe Again", {});
  EXPECT_TRUE(again->fetch());
}

TEST_F(BrowseTest, AccessFilesShowTheirDataCopyOutAndRefuseWrites) {
  SKIP_WITHOUT_ACCESS_FIXTURE("nwind.mdb");
  BrowseWindow nwind(accessFixture("nwind.mdb").string());
  ASSERT_TRUE(nwind.opened);
  EXPECT_EQ(nwind.childTexts({"Tables"}).size(), 9u);
  EXPECT_EQ(nwind.childTexts({"Relations"}).size(), 7u);
  nwind.select({"Tables", "Shippers"});
  nwind.run(CDaoTreeView::ShowData);
  ASSERT_EQ(titles, Path{"Shippers data"});
  EXPECT_EQ(datasets[0]->getItemCount(), 3u);
  ui.answerMessage(MessageAnswer::Yes);
  // "Shippers" is still selected from the ShowData step. The user agrees, but the database
  // refuses, so the question is followed by a warning and all 9 tables remain.
  nwind.view.OnDeleteKey();
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].caption, "DaoView - Warning");
  EXPECT_EQ(nwind.childTexts({"Tables"}).size(), 9u);
  BrowseWindow target(makeOrchard(folder));
  // The table has to be copied before the query, because a SELECT on a table missing from the
  // target is refused when it is stored. Neither name is taken in the target, so no rename dialog
  // is scripted.
  target.view.OnDrop(*nwind.view.BeginDrag(nwind.node({"Tables", "Products"})));
  target.view.OnDrop(*nwind.view.BeginDrag(nwind.node({"QueryDefs", "Current Product List"})));
  EXPECT_EQ(target.childTexts({"QueryDefs"}), (Path{"RipeTrees", "Current Product List"}));
  auto products = target.doc.GetDatabase()->openQuery("Current Product List", {});
  int count = 0;
  while (products->fetch()) ++count;
  EXPECT_GT(count, 60);
}

TEST_F(BrowseTest, TheSampleDatabaseOpensWithItsQueries) {
  const auto sample = std::filesystem::path(TESRA_TEST_SOURCE_DIR) / "examples" / "orchard.db";
  // The test works on a copy so that the sample in the source tree stays untouched.
  std::filesystem::copy_file(sample, folder.file("orchard.db"));
  BrowseWindow window(folder.file("orchard.db"));
  EXPECT_EQ(window.childTexts({"Tables"}), Path{"orchard"});
  EXPECT_EQ(window.childTexts({"QueryDefs"}), (Path{"Fruit Of Colour", "Ripe Fruit"}));
  window.doc.ShowTableData("orchard");
  ui.scriptDialogOf<CDlgParams>([](CDlgParams& dialog) {
    dialog.OnEndLabelEdit(0, "red");
    return true;
  });
  window.doc.RunQuery("Fruit Of Colour");
  ASSERT_EQ(datasets.size(), 2u);
  EXPECT_EQ(datasets[0]->getItemCount(), 30u);
  EXPECT_EQ(datasets[0]->getClassIndex(), 4);
  // The bounds only show that the parameter filters: some of the 30 rows match "red", but not all.
  EXPECT_GT(datasets[1]->getItemCount(), 0u);
  EXPECT_LT(datasets[1]->getItemCount(), 30u);
}
