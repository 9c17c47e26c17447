/*
 * Finds the template for a path and drives File New, File Open and the file dialogs. The manager
 * owns the templates and the templates own the documents, so questions about open documents are
 * passed down in registration order. A path is normalised before it is looked up, because
 * documents are found by comparing path strings. Opening goes through ChooseTemplate, which either
 * finds the document already open or names the template that is to read the file.
 */
#include "docview/CDocManager.h"

#include <filesystem>

#include "docview/CDocument.h"
#include "docview/CFrameWnd.h"
#include "docview/CMultiDocTemplate.h"
#include "docview/CWinApp.h"
#include "docview/CommandIds.h"

// Works on the text of the path: "/data/a/../b.csv" becomes "/data/b.csv", the file need not exist
// and symbolic links are not followed. When the absolute form cannot be had, the path as given is
// normalised instead.
std::string normalisedPath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

CDocManager::~CDocManager() = default;

CMultiDocTemplate* CDocManager::AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate) {
  templates_.push_back(std::move(docTemplate));
  return templates_.back().get();
}

void CDocManager::AppendTemplateFilter(FileDialogRequest& request, const CMultiDocTemplate& docTemplate,
                                       bool defaultExtension) {
  std::string extension, name;
  if (!docTemplate.GetDocString(extension, CMultiDocTemplate::filterExt) ||
      !docTemplate.GetDocString(name, CMultiDocTemplate::filterName))
    return;
  if (defaultExtension) {
    // GetDocString returned true, so the extension has at least one character for front(). ".csv"
    // gives "csv" here and the pattern "*.csv" below.
    request.defaultExtension = extension.front() == '.' ? extension.substr(1) : extension;
    // The index the entry is about to get from the push_back below, so it has to be taken before
    // the list grows.
    request.initialFilter = static_cast<int>(request.filters.size());
  }
  request.filters.push_back({name, "*" + extension});
}

void CDocManager::AppendFilters(FileDialogRequest& request, CMultiDocTemplate* docTemplate) const {
  if (docTemplate) {
    AppendTemplateFilter(request, *docTemplate, true);
    return;
  }
  for (std::size_t i = 0; i < templates_.size(); ++i) AppendTemplateFilter(request, *templates_[i], i == 0);
}

bool CDocManager::DoPromptFileName(std::string& fileName, unsigned titleId, unsigned flags, bool openDialog,
                                   CMultiDocTemplate* docTemplate) {
  const CWinApp* app = CWinApp::instance();
  FileDialogRequest request;
  request.open = openDialog;
  request.title = app ? app->GetResources().LoadString(titleId) : std::string();
  request.fileName = fileName;
  request.flags = flags;
  AppendFilters(request, docTemplate);
  // The catch-all entry goes last, so the filter index set by AppendFilters still points at its
  // template.
  const std::string allFiles = app ? app->GetResources().LoadString(cmd::StringAllFilter) : std::string();
  request.filters.push_back({allFiles.empty() ? "All Files (*.*)" : allFiles, "*.*"});
  if (!UIServices::current().chooseFile(request)) return false;
  fileName = request.fileName;
  return true;
}

// MatchDocType answers yesAttemptForeign at the least, so a path with an unknown extension still
// gets the first template; with the answers foreign, native, native the second one wins. Nothing
// is activated here: OpenDocumentFile does that with the document it gets back.
CMultiDocTemplate* CDocManager::ChooseTemplate(const std::string& path, CDocument** alreadyOpen) const {
  CMultiDocTemplate* best = nullptr;
  CDocument* bestMatch = nullptr;
  auto bestConfidence = CMultiDocTemplate::noAttempt;
  for (const auto& docTemplate : templates_) {
    CDocument* match = nullptr;
    const auto confidence = docTemplate->MatchDocType(path, match);
    // Strictly better only: among equals the one registered first wins.
    if (confidence > bestConfidence) {
      bestConfidence = confidence;
      best = docTemplate.get();
      bestMatch = match;
    }
    if (confidence == CMultiDocTemplate::yesAlreadyOpen) break;
  }
  if (alreadyOpen) *alreadyOpen = bestConfidence == CMultiDocTemplate::yesAlreadyOpen ? bestMatch : nullptr;
  return best;
}

CDocument* CDocManager::OpenDocumentFile(const std::string& path) {
  const std::string full = normalisedPath(path);
  CDocument* open = nullptr;
  CMultiDocTemplate* docTemplate = ChooseTemplate(full, &open);
  // An open file is not read a second time, so its unsaved changes survive a repeated Open.
  if (open) {
    const std::vector<CFrameWnd*> frames = open->GetFrames();
    if (!frames.empty()) frames.front()->ActivateFrame();
    return open;
  }
  return docTemplate ? docTemplate->OpenDocumentFile(full) : nullptr;
}

void CDocManager::OnFileNew() {
  // Both lists grow together, so an index chosen from names is also valid in offered.
  std::vector<CMultiDocTemplate*> offered;
  std::vector<std::string> names;
  for (const auto& docTemplate : templates_) {
    std::string name;
    if (docTemplate->GetDocString(name, CMultiDocTemplate::fileNewName)) {
      offered.push_back(docTemplate.get());
      names.push_back(name);
    }
  }
  if (offered.empty()) return;
  int chosen = 0;
  if (offered.size() > 1) chosen = UIServices::current().chooseItem("New", names);
  // An answer outside the list creates nothing. The empty path asks the template for a new
  // document.
  if (chosen >= 0 && chosen < static_cast<int>(offered.size())) offered[static_cast<std::size_t>(chosen)]->OpenDocumentFile({});
}

void CDocManager::OnFileOpen() {
  std::string name;
  if (!DoPromptFileName(name, cmd::StringOpenFile, 0, true, nullptr)) return;
  if (CWinApp* app = CWinApp::instance())
    app->OpenDocumentFile(name);
  else
    OpenDocumentFile(name);
}

// Stops at the first refusal; documents saved before it stay saved.
bool CDocManager::SaveAllModified() {
  for (const auto& docTemplate : templates_)
    if (!docTemplate->SaveAllModified()) return false;
  return true;
}

// Asks nothing about unsaved changes itself; a caller that cares needs a true from SaveAllModified
// first.
void CDocManager::CloseAllDocuments() {
  for (const auto& docTemplate : templates_) docTemplate->CloseAllDocuments();
}

int CDocManager::GetOpenDocumentCount() const {
  int count = 0;
  for (const auto& docTemplate : templates_) count += static_cast<int>(docTemplate->GetDocuments().size());
  return count;
}

CDocument* CDocManager::FindDocument(const std::string& path) const {
  const std::string full = normalisedPath(path);
  for (const auto& docTemplate : templates_)
    for (CDocument* document : docTemplate->GetDocuments())
      if (document->GetPathName() == full) return document;
  return nullptr;
}
