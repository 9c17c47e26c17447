/*
 * Keeps a document's title, path, modified mark and views in step, and decides when it is saved
 * and when it closes. Saving goes through DoSave, which settles the name, refuses a file that
 * another document holds, writes through OnSaveDocument and then takes over the path. Closing
 * starts from the close command or from RemoveView once no view that keeps the document open is
 * left, and both lead to OnCloseDocument. That call may delete the document, so the caller must
 * not touch it afterwards.
 */
#include "docview/CDocument.h"

#include <algorithm>

#include "docview/CDocManager.h"
#include "docview/CFrameWnd.h"
#include "docview/CMDIFrameWnd.h"
#include "docview/CMultiDocTemplate.h"
#include "docview/CView.h"
#include "docview/CWinApp.h"
#include "docview/CommandIds.h"
#include "docview/UIServices.h"

CDocument::CDocument() {
  OnCommand(cmd::FileClose, [this] { OnFileClose(); });
  OnCommand(cmd::FileSave, [this] { DoFileSave(); });
  // The empty path makes DoSave prompt for a name even when the document already has one.
  OnCommand(cmd::FileSaveAs, [this] { DoSave({}); });
}

CDocument::~CDocument() {
  // Views may outlive the document, so their pointers back to it are cleared.
  for (CView* view : views_) view->document_ = nullptr;
}

void CDocument::SetTitle(const std::string& title) {
  title_ = title;
  UpdateFrameCounts();
}

void CDocument::SetPathName(const std::string& path, bool addToRecentFiles) {
  pathName_ = normalisedPath(path);
  // "/data/iris.csv" gives the title "iris.csv"; without a slash the whole path is the title.
  const std::size_t slash = pathName_.find_last_of('/');
  SetTitle(slash == std::string::npos ? pathName_ : pathName_.substr(slash + 1));
  if (addToRecentFiles)
    if (CWinApp* app = CWinApp::instance()) app->AddToRecentFileList(pathName_);
}

std::vector<CFrameWnd*> CDocument::GetFrames() const {
  std::vector<CFrameWnd*> frames;
  for (CView* view : views_) {
    CFrameWnd* frame = view->GetParentFrame();
    if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
  }
  return frames;
}

void CDocument::AddView(CView* view) {
  views_.push_back(view);
  view->document_ = this;
  UpdateFrameCounts();
}

void CDocument::RemoveView(CView* view) {
  const auto found = std::find(views_.begin(), views_.end(), view);
  if (found == views_.end()) return;
  views_.erase(found);
  view->document_ = nullptr;
  // The leaving view is already out of the list and does not count itself. Views that do not keep
  // the document open may remain; OnCloseDocument detaches them. The closing_ test stops views
  // that leave during a close from starting a second one.
  const bool kept = std::any_of(views_.begin(), views_.end(), [](const CView* v) { return v->KeepsDocumentOpen(); });
  if (!kept && autoDelete_ && !closing_)
    OnCloseDocument();  // may delete this document
  else
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* sender, long hint, CObject* hintObject) {
  const std::vector<CView*> views = views_;  // a view may rebuild while others are told
  for (CView* view : views)
    if (view != sender) view->OnUpdate(sender, hint, hintObject);
}

void CDocument::UpdateFrameCounts() {
  const std::vector<CFrameWnd*> frames = GetFrames();
  // A single frame gets 0, which ComposeTitle shows without a suffix; two frames get 1 and 2. When
  // one of the two goes, the other returns to 0 and loses its ":n".
  int number = frames.size() > 1 ? 1 : 0;
  for (CFrameWnd* frame : frames) {
    frame->SetWindowNumber(number);
    if (number) ++number;
    frame->OnUpdateFrameTitle();
  }
  if (CWinApp* app = CWinApp::instance())
    if (CMDIFrameWnd* main = app->GetMainWnd()) main->OnUpdateFrameTitle();
}

bool CDocument::OnNewDocument() {
  DeleteContents();
  pathName_.clear();
  SetModifiedFlag(false);
  return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
  messageBox("This kind of document cannot be read from a file:\n" + path, MessageButtons::Ok, MessageIcon::Error);
  return false;
}

bool CDocument::OnSaveDocument(const std::string& path) {
  messageBox("This kind of document cannot be saved.", MessageButtons::Ok, MessageIcon::Error);
  return false;
}

void CDocument::OnCloseDocument() {
  if (closing_) return;
  closing_ = true;
  const std::vector<CView*> views = views_;  // a view may leave while it is told
  for (CView* view : views) view->OnDocumentClosing();
  // GetFrames returns its own list, so views may leave views_ while the frames are destroyed.
  for (CFrameWnd* frame : GetFrames()) frame->DestroyWindow();
  // Observers outside frames outlive the document: they are told by a null document.
  for (CView* view : views_) view->document_ = nullptr;
  views_.clear();
  DeleteContents();
  closing_ = false;
  // Deletes this document when the template owns it, so it has to stay the last statement. Without
  // autoDelete_ the object lives on, emptied, with closing_ reset so that it can be closed again.
  if (autoDelete_ && template_) template_->RemoveDocument(this);
}

// True means the caller may go on and close. A cancelled Save As or a failed write comes back as
// false, just like Cancel, so the changes are not lost; No leaves the modified mark set.
bool CDocument::SaveModified() {
  if (!IsModified()) return true;
  switch (messageBox("Save changes to " + title_ + "?", MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes: return DoFileSave();
    case MessageAnswer::No: return true;
    default: return false;
  }
}

bool CDocument::CanCloseFrame(CFrameWnd* frame) {
  const std::vector<CFrameWnd*> frames = GetFrames();
  // With a second frame still showing the document nothing would be lost, so the question is left
  // to the last one.
  const bool lastFrame = frames.size() == 1 && frames.front() == frame;
  return !lastFrame || SaveModified();
}

bool CDocument::DoFileSave() { return DoSave(pathName_); }

std::string CDocument::ProposedSaveName() const {
  if (!pathName_.empty()) return pathName_;
  // Cut at the first slash, which would otherwise read as a directory: the title "Fit a/b" with
  // the extension ".dat" proposes "Fit a.dat".
  std::string name = title_.substr(0, title_.find('/'));
  std::string extension;
  if (template_ && template_->GetDocString(extension, CMultiDocTemplate::filterExt)) name += extension;
  return name;
}

bool CDocument::DoSave(const std::string& path, bool replace) {
  std::string name = path;
  CWinApp* app = CWinApp::instance();
  CDocManager* manager = app ? app->GetDocManager() : nullptr;
  // DoFileSave passes the current path, so a document that has none ends up here and is prompted
  // for a name.
  if (name.empty()) {
    name = ProposedSaveName();
    if (!manager || !manager->DoPromptFileName(name, cmd::StringSaveFile, 0, false, template_)) return false;
  }
  // Two documents on one file would overwrite each other's saves.
  if (const CDocument* holder = manager ? manager->FindDocument(name) : nullptr; holder && holder != this) {
    messageBox(normalisedPath(name) + "\nis open in another window. Save under another name, or close that window first.",
               MessageButtons::Ok, MessageIcon::Warning);
    return false;
  }
  {
    CWaitCursor wait;
    // A failed save has said why; the document keeps its path and its modified mark.
    if (!OnSaveDocument(name)) return false;
  }
  if (replace) SetPathName(name);
  SetModifiedFlag(false);
  return true;
}

void CDocument::OnFileClose() {
  if (SaveModified()) OnCloseDocument();
}
