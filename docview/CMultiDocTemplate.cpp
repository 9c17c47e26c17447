/*
 * Creates documents of one kind with their frames and views, and owns those documents until they
 * are removed. OpenDocumentFile builds document and frame first, then loads or initialises the
 * contents, and updates the views last, when there is something to show. The names and the
 * extension of the kind come from one resource string, split by GetDocString. MatchDocType tells
 * the document manager how well a path fits.
 */
#include "docview/CMultiDocTemplate.h"

#include <algorithm>
#include <cctype>

#include "docview/CDocManager.h"
#include "docview/CDocument.h"
#include "docview/CFrameWnd.h"
#include "docview/CMDIFrameWnd.h"
#include "docview/CResourceSet.h"
#include "docview/CView.h"
#include "docview/CWinApp.h"
#include "docview/UIServices.h"

std::string finalExtension(const std::string& path) {
  const std::size_t nameAt = path.find_last_of("/\\");
  const std::size_t start = nameAt == std::string::npos ? 0 : nameAt + 1;
  // The last dot of the whole path may sit in a directory name: in "/data/v1.2/readme" it lies
  // before start, so the result is empty. "a.tar.gz" gives ".gz".
  const std::size_t dot = path.rfind('.');
  // A name that only starts with a dot (".profile") has no extension.
  if (dot == std::string::npos || dot <= start) return {};
  return path.substr(dot);
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts are needed because std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

CMultiDocTemplate::CMultiDocTemplate(unsigned resourceId, DocumentClass documentClass, ViewClass viewClass)
    : resourceId_(resourceId), documentClass_(std::move(documentClass)), viewClass_(std::move(viewClass)) {}

CMultiDocTemplate::~CMultiDocTemplate() = default;

void CMultiDocTemplate::LoadTemplate(const CResourceSet& resources) {
  if (docString_.empty()) docString_ = resources.LoadString(resourceId_);
}

// Fields are separated by newlines and counted from 0. In "A\nB\n\nD" index 1 gives "B", index 2
// is empty and index 7 lies past the end; the last two clear field and return false.
bool CMultiDocTemplate::GetDocString(std::string& field, DocStringIndex index) const {
  std::size_t start = 0;
  for (int i = 0; i < index && start != std::string::npos; ++i) {
    const std::size_t end = docString_.find('\n', start);
    start = end == std::string::npos ? end : end + 1;
  }
  if (start == std::string::npos) {
    field.clear();
  } else {
    const std::size_t end = docString_.find('\n', start);
    field = docString_.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
  return !field.empty();
}

// An open document outranks the extension, so a file opened earlier through a template of another
// type is found again there.
CMultiDocTemplate::Confidence CMultiDocTemplate::MatchDocType(const std::string& path, CDocument*& match) const {
  match = nullptr;
  const std::string full = normalisedPath(path);
  for (const auto& document : documents_)
    if (document->GetPathName() == full) {
      match = document.get();
      return yesAlreadyOpen;
    }
  std::string extension;
  if (GetDocString(extension, filterExt) && equalsIgnoringCase(finalExtension(path), extension))
    return yesAttemptNative;
  return yesAttemptForeign;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible) {
  CDocument* document = CreateNewDocument();
  CFrameWnd* frame = CreateNewFrame(*document);
  if (!frame) {
    // No view was attached, so no departing view would close the document; it has to be removed by
    // hand.
    RemoveDocument(document);
    if (!HasView())
      messageBox("This kind of window is not available in this version of the workbench.", MessageButtons::Ok,
                 MessageIcon::Information);
    return nullptr;
  }
  // From here the frame owns the way out: destroying it closes the document.
  if (path.empty()) {
    // Set before OnNewDocument, so an override of that can still replace the title.
    SetDefaultTitle(*document);
    if (!document->OnNewDocument()) {
      frame->DestroyWindow();
      return nullptr;
    }
  } else {
    bool opened;
    {
      CWaitCursor wait;
      opened = document->OnOpenDocument(path);
    }
    if (!opened) {
      frame->DestroyWindow();
      return nullptr;
    }
    // The path is taken over after a successful read, so a file that failed to open does not enter
    // the recent files.
    document->SetPathName(path);
  }
  InitialUpdateFrame(*frame, makeVisible);
  return document;
}

CDocument* CMultiDocTemplate::CreateNewDocument() {
  std::unique_ptr<CDocument> document = documentClass_.create();
  document->template_ = this;
  documents_.push_back(std::move(document));
  return documents_.back().get();
}

// Returns null without a view class, a main window or a child frame. On success the view is
// already attached, but InitialUpdateFrame is still to be called.
CFrameWnd* CMultiDocTemplate::CreateNewFrame(CDocument& document) {
  CWinApp* app = CWinApp::instance();
  CMDIFrameWnd* main = app ? app->GetMainWnd() : nullptr;
  if (!HasView() || !main) return nullptr;
  CFrameWnd* frame = main->CreateChildFrame(*this);
  if (!frame) return nullptr;
  frame->AddView(viewClass_.create(), document);
  return frame;
}

void CMultiDocTemplate::InitialUpdateFrame(CFrameWnd& frame, bool makeVisible) { frame.InitialUpdateFrame(makeVisible); }

void CMultiDocTemplate::SetDefaultTitle(CDocument& document) {
  std::string name;
  if (!GetDocString(name, docName)) name = "Untitled";
  // The count goes up before use and does not go down when a document closes: after 2 comes
  // "Untitled3" if the template has no docName.
  document.SetTitle(name + std::to_string(++untitledCount_));
}

// Returns a separate list, so callers can close documents while they walk through it.
std::vector<CDocument*> CMultiDocTemplate::GetDocuments() const {
  std::vector<CDocument*> documents;
  for (const auto& document : documents_) documents.push_back(document.get());
  return documents;
}

void CMultiDocTemplate::RemoveDocument(CDocument* document) {
  const auto found = std::find_if(documents_.begin(), documents_.end(),
                                  [document](const auto& owned) { return owned.get() == document; });
  if (found == documents_.end()) return;
  // Moved out and erased first, so the destructor, which runs at the end of this method, finds the
  // list already without the document.
  std::unique_ptr<CDocument> leaving = std::move(*found);
  documents_.erase(found);
}

bool CMultiDocTemplate::SaveAllModified() {
  for (CDocument* document : GetDocuments())
    if (!document->SaveModified()) return false;
  return true;
}

void CMultiDocTemplate::CloseAllDocuments() {
  for (CDocument* document : GetDocuments()) {
    document->OnCloseDocument();
    // The document may be deleted by now. RemoveDocument compares the address without
    // dereferencing it, and does nothing when it is no longer listed.
    RemoveDocument(document);  // when it did not go by itself
  }
}
