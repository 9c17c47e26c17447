/*
 * Checks how the document templates are registered and what depends on their order: the types in
 * the Open and Save As dialogs, the choices of File New and the template picked for a path. The
 * order is a contract, since tests and dialogs address templates by position. File dialogs are
 * answered with false, which cancels them, so their requests can be examined without opening or
 * saving anything.
 */
#include "app/CFileDocManager.h"

#include "AppFixture.h"
#include "app/CMultiFileDocTemplate.h"
#include "docview/CommandIds.h"
#include "views3d/CPavorView.h"

TEST_F(AppTest, NineTemplatesWithTheirResourcesAndDocumentStrings) {
  start();
  const auto& templates = app->GetDocManager()->GetTemplates();
  ASSERT_EQ(templates.size(), 9u);
  // The two ids differ where templates share something. The KNN and RISE templates use resource
  // 137 like SNMC but have their own strings, 172 and 173; the test template has its own resource,
  // 143, and shares strings 131 with the storage template.
  const struct {
    unsigned resource, strings;
    const char* newName;
  } expected[] = {{129, 129, "Database"}, {127, 127, "Pavor"},  {130, 130, "DataFile"},
                  {130, 131, "TesraFile"}, {143, 131, "TesraFile"},  {137, 137, "SNMC"},
                  {137, 172, "KNN"},       {137, 173, "RISE"},  {7, 7, "Morwen Document"}};
  for (std::size_t i = 0; i < 9; ++i) {
    auto* t = dynamic_cast<CMultiFileDocTemplate*>(templates[i].get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetResourceID(), expected[i].resource) << i;
    EXPECT_EQ(t->GetDocStringID(), expected[i].strings) << i;
    std::string name;
    t->GetDocString(name, CMultiDocTemplate::fileNewName);
    EXPECT_EQ(name, expected[i].newName) << i;
  }
  // The application's named accessors must give the same objects as positions 2, 3 and 4, so a new
  // template in front of them would break these checks.
  EXPECT_EQ(templates[2].get(), app->GetTextTemplate());
  EXPECT_EQ(templates[3].get(), app->GetStorageTemplate());
  EXPECT_EQ(templates[4].get(), app->GetTestTemplate());
}

TEST_F(AppTest, TheOpenDialogListsEveryTypeInRegistrationOrder) {
  start();
  ui.scriptFile([](FileDialogRequest&) { return false; });
  app->ExecuteCommand(cmd::FileOpen);
  ASSERT_EQ(ui.fileRequests().size(), 1u);
  const FileDialogRequest& request = ui.fileRequests()[0];
  EXPECT_EQ(request.title, "Open");
  // Pavor, KNN and RISE add no entry, so six of the nine templates are listed, and "All Files"
  // makes seven. The dataset type appears twice because the storage and test templates have the
  // same strings.
  EXPECT_EQ(request.filters, (std::vector<FileFilter>{{"Access Database (*.mdb)", "*.mdb"},
                                                      {"Data files (*.name)", "*.name"},
                                                      {"Tesra dataset(*.tsrds)", "*.tsrds"},
                                                      {"Tesra dataset(*.tsrds)", "*.tsrds"},
                                                      {"SNMC files(*.snmc)", "*.snmc"},
                                                      {"name Files (*.name)", "*.name"},
                                                      {"All Files (*.*)", "*.*"}}));
  EXPECT_EQ(request.initialFilter, 0);
  // Follows from the initial filter: entry 0 is the database type, so "mdb" is the default.
  EXPECT_EQ(request.defaultExtension, "mdb");
  EXPECT_EQ(app->GetDocManager()->GetOpenDocumentCount(), 0);
}

TEST_F(AppTest, SaveAsOffersTheTypesOfTheDocumentsOwnClass) {
  start();
  CDSDocument* text = open(copyExample("pair"));
  ASSERT_NE(text, nullptr);
  auto data = std::make_unique<vekDataSet>();
  CDSDocument* made = CDSDocument::CreateDataSetDocument("made", data, false);
  auto more = std::make_unique<vekDataSet>();
  CDSDocument* test = CDSDocument::CreateDataSetDocument("test", more, true);
  ASSERT_TRUE(made && test);
  for (CDSDocument* document : {text, made, test}) {
    ui.scriptFile([](FileDialogRequest&) { return false; });
    // An empty path makes DoSave ask for a name. The scripted cancel makes it return false, and
    // the request stays on record.
    EXPECT_FALSE(document->DoSave({}));
  }
  const auto& requests = ui.fileRequests();
  ASSERT_EQ(requests.size(), 3u);
  // Text and storage documents can be saved as each other, so both get this list; a test document
  // is offered only its own type.
  const std::vector<FileFilter> both{
      {"Data files (*.name)", "*.name"}, {"Tesra dataset(*.tsrds)", "*.tsrds"}, {"All Files (*.*)", "*.*"}};
  EXPECT_EQ(requests[0].title, "Save As");
  EXPECT_EQ(requests[0].filters, both);
  EXPECT_EQ(requests[0].initialFilter, 0);
  EXPECT_EQ(requests[0].fileName, path("pair.name"));
  EXPECT_EQ(requests[1].filters, both);
  // The preselected filter is the document's own type, so it is 0 for the text pair and 1 for the
  // document made in memory.
  EXPECT_EQ(requests[1].initialFilter, 1);
  EXPECT_EQ(requests[1].defaultExtension, "tsrds");
  // Without a path the suggestion is built from the title and the default extension: "made" gives
  // "made.tsrds".
  EXPECT_EQ(requests[1].fileName, "made.tsrds");
  EXPECT_EQ(requests[2].filters,
            (std::vector<FileFilter>{{"Tesra dataset(*.tsrds)", "*.tsrds"}, {"All Files (*.*)", "*.*"}}));
}

TEST_F(AppTest, TheFinalExtensionChoosesTheTemplateInAnyCase) {
  start();
  CDocManager& manager = *app->GetDocManager();
  const auto& templates = manager.GetTemplates();
  // The index is the expected position in the template list. Only the last extension of the file
  // name counts: "/d/x.name/a.tsrds" gives 3 and "/d/a.tsrds.name" gives 2. What no template
  // claims, such as ".data" or no extension, falls to 0, the database. ".knn" and ".rise" are
  // recognised although the Open dialog does not list them.
  const struct {
    const char* path;
    std::size_t index;
  } cases[] = {{"/d/a.name", 2},     {"/d/A.NAME", 2},   {"/d/a.tsrds", 3}, {"/d/a.TSRDS", 3}, {"/d/a.snmc", 5},
               {"/d/a.knn", 6},      {"/d/a.rise", 7},   {"/d/a.mdb", 0},   {"/d/a.data", 0},  {"/d/noext", 0},
               {"/d/x.name/a.tsrds", 3}, {"/d/a.tsrds.name", 2}};
  for (const auto& c : cases) EXPECT_EQ(manager.ChooseTemplate(c.path, nullptr), templates[c.index].get()) << c.path;
}

TEST_F(AppTest, AFileOfNoTemplateThatIsNoDatabaseIsRefused) {
  start();
  // A path that no template claims goes to the database document, which reads the file's
  // first bytes: a file that is no database is refused (and read-only does not help).
  writeBytes(path("base.unknown"), "x");
  // Yes to the read-only question leads to a second attempt, which fails as well. That is why the
  // refusal appears twice, first with the question and then alone.
  ui.answerMessage(MessageAnswer::Yes);
  EXPECT_EQ(app->OpenDocumentFile(path("base.unknown")), nullptr);
  const std::string refusal = "Unrecognized database format '" + path("base.unknown") + "'.";
  EXPECT_EQ(ui.messageTexts(), (std::vector<std::string>{refusal + "\n\nDo You want to try in READ-ONLY Mode?", refusal}));
}

TEST_F(AppTest, FileNewPavorOpensAnEmpty3DView) {
  start();
  ui.scriptChoice([](const std::string&, const std::vector<std::string>& names) {
    // File New offers all nine templates, including those that have no filter in the file dialogs.
    EXPECT_EQ(names.size(), 9u);
    return 1;  // Pavor
  });
  app->ExecuteCommand(cmd::FileNew);
  EXPECT_TRUE(ui.messages().empty());
  ASSERT_EQ(main().GetChildFrames().size(), 1u);
  CFrameWnd& frame = *main().GetChildFrames().front();
  EXPECT_EQ(&frame.GetTemplate(), app->Get3DViewTemplate());
  const auto* view = dynamic_cast<CPavorView*>(frame.GetActiveView());
  ASSERT_NE(view, nullptr);
  // The view's document is a dataset document without a dataset, so the 3D view must be able to
  // open with nothing to show.
  EXPECT_EQ(dynamic_cast<CDSDocument*>(view->GetDocument())->GetDataSet(), nullptr);
}
