/*
 * Ties the application object to its profile, document manager, recent files and main window.
 * Commands enter through ExecuteCommand and menu states through UpdateCommandUI; both start at the
 * main window when there is one, otherwise at this object's own handlers. Those four members are
 * null until start-up supplies them, so methods test them before use. SetRegistryKey has to run
 * before LoadStdProfileSettings, which reads the recent files only from a profile that exists by
 * then.
 */
#include "docview/CWinApp.h"

#include <stdexcept>

#include "docview/CDocManager.h"
#include "docview/CMDIFrameWnd.h"
#include "docview/CMultiDocTemplate.h"
#include "docview/CRecentFileList.h"
#include "docview/CommandIds.h"
#include "docview/ProfileStore.h"
#include "docview/UIServices.h"
#include "runtime/PrivateRunFolder.h"

namespace {
CWinApp* theApp = nullptr;
}

CWinApp::CWinApp(std::string appName, Platform platform, CResourceSet resources)
    : appName_(std::move(appName)), platform_(std::move(platform)), resources_(std::move(resources)) {
  // Thrown before theApp is assigned, and the destructor does not run for a half-built object, so
  // the first application stays registered.
  if (theApp) throw std::logic_error("There is already an application object");
  theApp = this;
  OnCommand(cmd::FileNew, [this] {
    if (docManager_) docManager_->OnFileNew();
  });
  OnCommand(cmd::FileOpen, [this] {
    if (docManager_) docManager_->OnFileOpen();
  });
  OnCommandRange(cmd::FileMruFirst, cmd::FileMruLast, [this](unsigned id) { OpenRecentFile(id); });
  OnUpdateCommandRange(cmd::FileMruFirst, cmd::FileMruLast, [this](CCmdUI& ui) {
    // The range registration keeps the id at or above FileMruFirst, so the unsigned subtraction
    // cannot wrap. With two recent files, offsets 0 and 1 are enabled and offset 2 is disabled.
    ui.Enable(recentFiles_ && ui.GetID() - cmd::FileMruFirst < recentFiles_->GetSize());
  });
  OnCommand(cmd::AppExit, [this] { CloseMainWindow(); });
}

CWinApp::~CWinApp() {
  // Documents go before the windows that show them, the windows before the templates.
  if (docManager_) docManager_->CloseAllDocuments();
  mainWnd_.reset();
  docManager_.reset();
  // Cleared last, so instance() still answers while documents, windows and templates are being
  // destroyed.
  theApp = nullptr;
}

CWinApp* CWinApp::instance() { return theApp; }

int CWinApp::ExitInstance() {
  if (profile_) {
    if (recentFiles_) recentFiles_->WriteList(*profile_);
    if (!profile_->flush())
      messageBox("The settings could not be saved to " + profile_->flushFailure(), MessageButtons::Ok,
                 MessageIcon::Warning);
  }
  return 0;
}

void CWinApp::SetRegistryKey(const std::string& company) {
  profile_ = platform_.profiles ? platform_.profiles(company, appName_) : nullptr;
  // Without a factory, or when it returns null, an in-memory store stands in, so profile_ is never
  // null after this call.
  if (!profile_) profile_ = std::make_unique<MemoryProfileStore>();
}

void CWinApp::LoadStdProfileSettings(std::size_t recentFiles) {
  recentFiles_ = std::make_unique<CRecentFileList>(recentFiles);
  if (profile_) recentFiles_->ReadList(*profile_);
}

std::string CWinApp::GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& defaultValue) const {
  if (!profile_) return defaultValue;
  return profile_->read(section, entry).value_or(defaultValue);
}

bool CWinApp::WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) {
  return profile_ && profile_->write(section, entry, value);
}

void CWinApp::SetDocManager(std::unique_ptr<CDocManager> manager) { docManager_ = std::move(manager); }

CMultiDocTemplate* CWinApp::AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate) {
  if (!docManager_) docManager_ = std::make_unique<CDocManager>();
  // Must precede the std::move below, which leaves docTemplate null.
  docTemplate->LoadTemplate(resources_);
  return docManager_->AddDocTemplate(std::move(docTemplate));
}

void CWinApp::AddToRecentFileList(const std::string& path) {
  // Files the program wrote for itself are gone after the run.
  if (!recentFiles_ || isInPrivateRunFolder(path)) return;
  recentFiles_->Add(path);
  // Stored on every change, not just in ExitInstance.
  if (profile_) recentFiles_->WriteList(*profile_);
  if (mainWnd_) mainWnd_->OnRecentFilesChanged();
}

std::unique_ptr<CMDIFrameWnd> CWinApp::CreateMainFrame() {
  return platform_.mainFrames ? platform_.mainFrames() : nullptr;
}

void CWinApp::SetMainWnd(std::unique_ptr<CMDIFrameWnd> frame) { mainWnd_ = std::move(frame); }

CDocument* CWinApp::OpenDocumentFile(const std::string& path) {
  return docManager_ ? docManager_->OpenDocumentFile(path) : nullptr;
}

bool CWinApp::ExecuteCommand(unsigned id) {
  // If the handler throws, the assignment below is skipped and this value is what gets returned.
  bool handled = true;  // a command that failed was handled: it ran
  runCommandGuarded([&] { handled = mainWnd_ ? mainWnd_->OnCmdMsg(id, nullptr) : OnCmdMsg(id, nullptr); });
  return handled;
}

void CWinApp::UpdateCommandUI(CCmdUI& state) {
  try {
    if (!(mainWnd_ ? mainWnd_->OnCmdMsg(state.GetID(), &state) : OnCmdMsg(state.GetID(), &state)))
      state.Enable(false);
  } catch (...) {
    state.Enable(false);
  }
}

bool CWinApp::CloseMainWindow() {
  if (docManager_) {
    // Every document is asked about before any is closed, so a cancel leaves them all open.
    if (!docManager_->SaveAllModified()) return false;
    docManager_->CloseAllDocuments();
  }
  if (mainWnd_) mainWnd_->DestroyWindow();
  return true;
}

void CWinApp::OpenRecentFile(unsigned id) {
  const std::size_t index = id - cmd::FileMruFirst;
  if (!recentFiles_ || index >= recentFiles_->GetSize()) return;
  // Copied, because opening a file can reorder the list and a reference into it would then name
  // another entry.
  const std::string path = (*recentFiles_)[index];
  if (!OpenDocumentFile(path)) {
    recentFiles_->Remove(index);
    if (profile_) recentFiles_->WriteList(*profile_);
    if (mainWnd_) mainWnd_->OnRecentFilesChanged();
  }
}
