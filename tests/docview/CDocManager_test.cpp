/*
 * Covers how a path finds its template, how an open document is reused, what the Open and New
 * dialogs offer, and how the recent file list changes. The tests act through the fixture's
 * application, by command or by path, and its scripted services answer the dialogs. An answer has
 * to be queued before the command that needs it.
 */
#include "docview/CDocManager.h"

#include "DocviewFixture.h"
#include "docview/CFrameWnd.h"
#include "docview/CRecentFileList.h"
#include "docview/CommandIds.h"

TEST_F(DocviewTest, OpensAPathWithTheFirstTemplateOfItsFinalExtensionInAnyCase) {
  // Only the last extension of the file name decides: /d/dir.oth/x.note goes to notes and
  // /d/x.note.txt to plain. A path with no extension, or with an unknown one, falls back to notes,
  // the first template added.
  const struct {
    const char* path;
    CMultiDocTemplate* expected;
  } cases[] = {
      {"/d/a.note", app.notes},      {"/d/A.NOTE", app.notes},  {"/d/b.TxT", app.plain},
      {"/d/c.oth", app.others},      {"/d/dir.oth/x.note", app.notes},
      {"/d/x.note.txt", app.plain},  {"/d/noextension", app.notes}, {"/d/y.unknown", app.notes},
  };
  for (const auto& c : cases) {
    CDocument* document = app.OpenDocumentFile(c.path);
    ASSERT_NE(document, nullptr) << c.path;
    EXPECT_EQ(document->GetDocTemplate(), c.expected) << c.path;
    EXPECT_EQ(document->GetPathName(), c.path);
  }
}

TEST_F(DocviewTest, AnOpenPathIsActivatedInsteadOfReadAgain) {
  NoteDocument* first = openNote("/d/a.note");
  NoteDocument* second = openNote("/d/b.note");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(app.main().MDIGetActive()->GetActiveDocument(), second);
  // OnOpenDocument sets this text on each call, so if it is still empty after the second open, the
  // path was not read again. The path with ".." must also be recognised as the same file.
  first->opened.clear();
  EXPECT_EQ(openNote("/d/../d/a.note"), first);
  EXPECT_TRUE(first->opened.empty());
  EXPECT_EQ(app.main().MDIGetActive()->GetActiveDocument(), first);
  EXPECT_EQ(app.GetDocManager()->GetOpenDocumentCount(), 2);
}

TEST_F(DocviewTest, AFailedOpenLeavesNoDocumentAndNoFrame) {
  // NoteDocument refuses a path that contains "bad". The document and frame begun for it must be
  // gone, and the path must not enter the recent files.
  EXPECT_EQ(app.OpenDocumentFile("/d/bad.note"), nullptr);
  EXPECT_EQ(app.GetDocManager()->GetOpenDocumentCount(), 0);
  EXPECT_TRUE(app.main().GetChildFrames().empty());
  EXPECT_EQ(app.GetRecentFileList()->GetSize(), 0u);
}

TEST_F(DocviewTest, OpenDialogListsEveryTemplateThenAllFilesWithTheFirstPreselected) {
  // The picked file ends in .oth, so it opens with the others template although the notes filter
  // was preselected.
  ui.chooseFileName("/d/picked.oth");
  app.ExecuteCommand(cmd::FileOpen);
  ASSERT_EQ(ui.fileRequests().size(), 1u);
  const FileDialogRequest& request = ui.fileRequests()[0];
  EXPECT_TRUE(request.open);
  EXPECT_EQ(request.title, "Open");
  EXPECT_EQ(request.filters, (std::vector<FileFilter>{{"Notes (*.note)", "*.note"},
                                                      {"Plain texts (*.txt)", "*.txt"},
                                                      {"Others (*.oth)", "*.oth"},
                                                      {"All Files (*.*)", "*.*"}}));
  EXPECT_EQ(request.initialFilter, 0);
  // The template string has ".note"; the dialog gets the extension without its dot.
  EXPECT_EQ(request.defaultExtension, "note");
  ASSERT_EQ(app.GetDocManager()->GetOpenDocumentCount(), 1);
  EXPECT_EQ(app.others->GetDocuments().size(), 1u);
}

TEST_F(DocviewTest, FileNewOffersTheTemplatesAndTitlesTheNewDocument) {
  // Three answers are queued, one for each FileNew below. Index 1 is "Plain File", and -1 cancels,
  // so three commands make only two documents.
  ui.scriptChoice([](const std::string&, const std::vector<std::string>& items) {
    EXPECT_EQ(items, (std::vector<std::string>{"Note File", "Plain File", "Other File"}));
    return 1;
  });
  ui.scriptChoice([](const std::string&, const std::vector<std::string>&) { return 1; });
  ui.scriptChoice([](const std::string&, const std::vector<std::string>&) { return -1; });
  app.ExecuteCommand(cmd::FileNew);
  app.ExecuteCommand(cmd::FileNew);
  app.ExecuteCommand(cmd::FileNew);
  const auto documents = app.plain->GetDocuments();
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_EQ(documents[0]->GetTitle(), "Plain1");
  EXPECT_EQ(documents[1]->GetTitle(), "Plain2");
  EXPECT_TRUE(documents[1]->GetPathName().empty());
  EXPECT_EQ(app.GetDocManager()->GetOpenDocumentCount(), 2);
}

TEST_F(DocviewTest, RecentFilesKeepTheLastFourAndDropOnesThatNoLongerOpen) {
  // The fixture keeps four entries, newest first, so opening a fifth path drops /d/1.note.
  for (const char* path : {"/d/1.note", "/d/2.note", "/d/3.note", "/d/4.note", "/d/5.note"}) openNote(path);
  const CRecentFileList& recent = *app.GetRecentFileList();
  EXPECT_EQ(recent.files(), (std::vector<std::string>{"/d/5.note", "/d/4.note", "/d/3.note", "/d/2.note"}));
  EXPECT_GT(app.main().GetRecentFileNotices(), 0);
  EXPECT_EQ(app.GetProfile()->read("Recent File List", "File1").value_or(""), "/d/5.note");

  // With the documents closed, a recent entry has to be opened again instead of just activating an
  // open window. Adding bad.note makes the list bad, 5, 4, 3.
  app.GetDocManager()->CloseAllDocuments();
  app.AddToRecentFileList("/d/bad.note");
  app.ExecuteCommand(cmd::FileMruFirst);  // bad.note fails to open
  EXPECT_EQ(recent[0], "/d/5.note");
  // The failed entry has been removed, leaving 5, 4, 3, so the second command now means 4.note.
  // Opening it moves it to the front.
  app.ExecuteCommand(cmd::FileMruFirst + 1);
  EXPECT_EQ(app.GetDocManager()->GetOpenDocumentCount(), 1);
  EXPECT_EQ(app.notes->GetDocuments()[0]->GetPathName(), "/d/4.note");

  EXPECT_EQ(recent.files(), (std::vector<std::string>{"/d/4.note", "/d/5.note", "/d/3.note"}));
  // Three entries are left: offset 2 is the last one in use, and offset 3 has no file and is
  // disabled.
  CCmdUI last(cmd::FileMruFirst + 2);
  app.UpdateCommandUI(last);
  EXPECT_TRUE(last.IsEnabled());
  CCmdUI empty(cmd::FileMruFirst + 3);
  app.UpdateCommandUI(empty);
  EXPECT_FALSE(empty.IsEnabled());
}

TEST_F(DocviewTest, ACommandThatThrowsShowsItsText) {
  class Thrower : public CCmdTarget {};
  struct FailingView : RecordingView {
    FailingView() {
      OnCommand(4242, [] { throw std::runtime_error("It broke"); });
    }
  };
  NoteDocument* document = openNote("/d/a.note");
  ASSERT_NE(document, nullptr);
  CFrameWnd* frame = app.main().MDIGetActive();
  // The new view becomes the active one, so the application's command reaches its handler by way
  // of the active frame.
  frame->SetActiveView(frame->AddView(std::make_unique<FailingView>(), *document));
  // A handler that throws still counts as having handled the command; 4343 has no handler and
  // gives false.
  EXPECT_TRUE(app.ExecuteCommand(4242));
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"It broke"});
  EXPECT_FALSE(app.ExecuteCommand(4343));
}
