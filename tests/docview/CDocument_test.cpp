/*
 * Follows documents from opening to closing: updates to their views, numbered window titles, the
 * question about unsaved changes, saving to a new path and leaving the application. The tests
 * close windows or run commands, then read the result from the template's document list, because a
 * closed document drops out of it. Answers to questions are queued before the close or save that
 * asks. A last test checks finalExtension by itself.
 */
#include "docview/CDocument.h"

#include "DocviewFixture.h"
#include "docview/CDocManager.h"
#include "docview/CFrameWnd.h"
#include "docview/CommandIds.h"

namespace {
// The cast is unchecked; it holds because the fixture's templates all create a RecordingView.
RecordingView& viewOf(CFrameWnd* frame) { return static_cast<RecordingView&>(*frame->GetActiveView()); }
}  // namespace

TEST_F(DocviewTest, UpdatesReachEveryViewButTheSender) {
  NoteDocument* document = openNote("/d/a.note");
  ASSERT_NE(document, nullptr);
  // Opens a second window with its own view on the same document.
  app.ExecuteCommand(cmd::WindowNew);
  auto frames = document->GetFrames();
  ASSERT_EQ(frames.size(), 2u);
  RecordingView& first = viewOf(frames[0]);
  RecordingView& second = viewOf(frames[1]);
  RecordingView observer;  // a view without a window
  document->AddView(&observer);
  // Hints that came in while the windows were opening would upset the exact lists compared below.
  first.hints.clear();
  second.hints.clear();

  document->UpdateAllViews(&first, 7);
  EXPECT_TRUE(first.hints.empty());
  EXPECT_EQ(second.hints, std::vector<long>{7});
  EXPECT_EQ(observer.hints, std::vector<long>{7});
  // The observer lives on the stack and the document outlives it, so it has to be taken off before
  // the test returns.
  document->RemoveView(&observer);
}

namespace {
// A view that shows the document inside another window: it does not keep it open, and
// goes when the document closes.
class BorrowingView : public CView {
 public:
  // The flag belongs to the test, so it can still be read after the view has deleted itself.
  explicit BorrowingView(bool& told) : told_(told) {}
  bool KeepsDocumentOpen() const override { return false; }
  void OnDocumentClosing() override {
    // The flag is set first, because no member may be touched after delete this. For the same
    // reason the view must be made with new.
    told_ = true;
    delete this;
  }

 private:
  bool& told_;
};
}  // namespace

TEST_F(DocviewTest, AViewThatDoesNotKeepTheDocumentOpenHearsItClose) {
  NoteDocument* document = openNote("/d/a.note");
  ASSERT_NE(document, nullptr);
  bool told = false;
  document->AddView(new BorrowingView(told));
  RecordingView observer;  // an observer keeps it open
  document->AddView(&observer);
  // The only window goes, but the observer still keeps the document open, so the borrowing view
  // hears nothing yet.
  document->GetFrames()[0]->Close();
  EXPECT_FALSE(told);
  ASSERT_EQ(app.notes->GetDocuments().size(), 1u);
  // Only the borrowing view is left after this, so the document closes inside the call, and the
  // pointer must not be used afterwards.
  document->RemoveView(&observer);  // the last view that keeps it open
  EXPECT_TRUE(told);
  EXPECT_TRUE(app.notes->GetDocuments().empty());
}

TEST_F(DocviewTest, SeveralWindowsOnOneDocumentAreNumbered) {
  NoteDocument* document = openNote("/d/a.note");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(app.main().MDIGetActive()->GetWindowText(), "a.note");
  // A single window shows the bare title; with three the titles run from a.note:1 to a.note:3.
  app.ExecuteCommand(cmd::WindowNew);
  app.ExecuteCommand(cmd::WindowNew);
  auto frames = document->GetFrames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[2]->GetWindowText(), "a.note:3");
  // Closing the first window renumbers the other two as 1 and 2, and the number disappears when
  // one is left.
  frames[0]->Close();
  frames = document->GetFrames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0]->GetWindowText(), "a.note:1");
  EXPECT_EQ(frames[1]->GetWindowText(), "a.note:2");
  frames[0]->Close();
  EXPECT_EQ(document->GetFrames()[0]->GetWindowText(), "a.note");
}

TEST_F(DocviewTest, ClosingTheLastWindowOfAModifiedDocumentAsksToSave) {
  NoteDocument* document = openNote("/d/a.note");
  ASSERT_NE(document, nullptr);
  document->SetModifiedFlag();
  CFrameWnd* frame = document->GetFrames()[0];

  // Cancel makes Close return false and keeps the document. Yes saves first and then closes.
  ui.answerMessage(MessageAnswer::Cancel);
  EXPECT_FALSE(frame->Close());
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Save changes to a.note?"});
  EXPECT_EQ(app.notes->GetDocuments().size(), 1u);

  ui.answerMessage(MessageAnswer::Yes);
  EXPECT_TRUE(frame->Close());
  EXPECT_TRUE(app.notes->GetDocuments().empty());
  EXPECT_TRUE(app.main().GetChildFrames().empty());
}

TEST_F(DocviewTest, OnlyTheLastWindowAsks) {
  NoteDocument* document = openNote("/d/a.note");
  ASSERT_NE(document, nullptr);
  app.ExecuteCommand(cmd::WindowNew);
  document->SetModifiedFlag();
  // Another window still shows the document, so nothing can be lost and no question is asked. Only
  // the next close uses the queued No.
  EXPECT_TRUE(document->GetFrames()[0]->Close());
  EXPECT_TRUE(ui.messages().empty());
  ui.answerMessage(MessageAnswer::No);
  EXPECT_TRUE(document->GetFrames()[0]->Close());
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(app.notes->GetDocuments().empty());
}

TEST_F(DocviewTest, SaveAsProposesTheTitleWithTheTemplateExtensionAndTakesTheNewPath) {
  // Index 0 picks the notes template. The new document has no path, which is why the plain
  // FileSave below opens a dialog.
  ui.scriptChoice([](const std::string&, const std::vector<std::string>&) { return 0; });
  app.ExecuteCommand(cmd::FileNew);
  auto* document = static_cast<NoteDocument*>(app.notes->GetDocuments().at(0));
  document->SetModifiedFlag();
  // The proposed name is the title Note1 plus .note, and only the document's own filter and All
  // Files are offered. Writing fileName and returning true plays the part of a user who accepts a
  // path.
  ui.scriptFile([](FileDialogRequest& request) {
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.title, "Save As");
    EXPECT_EQ(request.fileName, "Note1.note");
    EXPECT_EQ(request.filters, (std::vector<FileFilter>{{"Notes (*.note)", "*.note"}, {"All Files (*.*)", "*.*"}}));
    request.fileName = "/d/kept.note";
    return true;
  });
  app.ExecuteCommand(cmd::FileSave);
  EXPECT_EQ(document->saved, std::vector<std::string>{"/d/kept.note"});
  EXPECT_EQ(document->GetPathName(), "/d/kept.note");
  EXPECT_EQ(document->GetTitle(), "kept.note");
  EXPECT_FALSE(document->IsModified());
  app.ExecuteCommand(cmd::FileSave);  // has a path now: no dialog
  EXPECT_EQ(ui.fileRequests().size(), 1u);
  EXPECT_EQ(document->saved.size(), 2u);
}

TEST_F(DocviewTest, AFailedSaveKeepsPathAndModifiedMark) {
  NoteDocument* document = openNote("/d/a.note");
  ASSERT_NE(document, nullptr);
  document->SetModifiedFlag();
  document->failSaves = true;
  ui.chooseFileName("/d/other.note");
  // The empty path makes DoSave ask for a name. The path and the modified mark may change only
  // once the save has succeeded.
  EXPECT_FALSE(document->DoSave({}));
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(document->GetPathName(), "/d/a.note");
  // Closing then asks again; a failed save there keeps the window open.
  ui.answerMessage(MessageAnswer::Yes);
  EXPECT_FALSE(document->GetFrames()[0]->Close());
  EXPECT_EQ(app.notes->GetDocuments().size(), 1u);
}

TEST_F(DocviewTest, FileCloseGoesToTheActiveDocument) {
  openNote("/d/a.note");
  NoteDocument* second = openNote("/d/b.note");
  app.ExecuteCommand(cmd::FileClose);
  const auto left = app.notes->GetDocuments();
  ASSERT_EQ(left.size(), 1u);
  // The pointer is only compared here, not followed, since its document has been closed.
  EXPECT_NE(left[0], second);
  EXPECT_EQ(left[0]->GetPathName(), "/d/a.note");
}

TEST_F(DocviewTest, ExitAsksForEveryModifiedDocumentAndStopsOnCancel) {
  NoteDocument* first = openNote("/d/a.note");
  NoteDocument* second = openNote("/d/b.note");
  first->SetModifiedFlag();
  second->SetModifiedFlag();
  // The first question gets No and the second Cancel. Both documents stay open, so none may be
  // closed before all the questions are answered.
  ui.answerMessage(MessageAnswer::No);
  ui.answerMessage(MessageAnswer::Cancel);
  EXPECT_FALSE(app.CloseMainWindow());
  EXPECT_EQ(app.GetDocManager()->GetOpenDocumentCount(), 2);
  EXPECT_FALSE(app.main().IsDestroyed());
  // Both documents are asked about again: the earlier No is not remembered.
  ui.answerMessage(MessageAnswer::No);
  ui.answerMessage(MessageAnswer::No);
  EXPECT_TRUE(app.CloseMainWindow());
  EXPECT_EQ(app.GetDocManager()->GetOpenDocumentCount(), 0);
  EXPECT_TRUE(app.main().IsDestroyed());
}

TEST(finalExtension, OnlyTheLastDotOfTheFileNameCounts) {
  // The dot is part of the result. Dots in folder names do not count, a leading dot as in .profile
  // starts no extension, and a backslash separates folders too.
  EXPECT_EQ(finalExtension("/a.names/b.name"), ".name");
  EXPECT_EQ(finalExtension("/a.names/b"), "");
  EXPECT_EQ(finalExtension("/a/.profile"), "");
  EXPECT_EQ(finalExtension("x.tar.gz"), ".gz");
  EXPECT_EQ(finalExtension("C:\\x.dir\\iris"), "");
}
