#pragma once
#include <functional>
#include <memory>
#include <string>

#include "docview/CCmdTarget.h"
#include "docview/CResourceSet.h"

class CDocManager;
class CDocument;
class CMDIFrameWnd;
class CMultiDocTemplate;
class CRecentFileList;
class ProfileStore;

// The application object: resources, profile, document manager with its templates,
// recent files, main window, and the commands that work whichever document is active.
// One per process. The window system and the profile store are supplied from outside
// (Qt and QSettings in the program, stand-ins in tests).
class CWinApp : public CCmdTarget {
 public:
  using MainFrameFactory = std::function<std::unique_ptr<CMDIFrameWnd>()>;
  using ProfileFactory =
      std::function<std::unique_ptr<ProfileStore>(const std::string& company, const std::string& appName)>;
  struct Platform {
    MainFrameFactory mainFrames;
    ProfileFactory profiles;
  };

  CWinApp(std::string appName, Platform platform, CResourceSet resources);
  ~CWinApp() override;
  static CWinApp* instance();

  // Start-up; false ends the program.
  virtual bool InitInstance() { return true; }
  // Exit: saves the profile settings; the result is the program's exit code.
  virtual int ExitInstance();

  const std::string& GetAppName() const { return appName_; }
  const CResourceSet& GetResources() const { return resources_; }

  // Profile: the store is chosen by the company key; values keep their section names.
  void SetRegistryKey(const std::string& company);
  void LoadStdProfileSettings(std::size_t recentFiles);
  ProfileStore* GetProfile() const { return profile_.get(); }
  std::string GetProfileString(const std::string& section, const std::string& entry,
                               const std::string& defaultValue = {}) const;
  bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);

  CDocManager* GetDocManager() const { return docManager_.get(); }
  // Installs a document manager of the application's own; keeps the first one.
  void SetDocManager(std::unique_ptr<CDocManager> manager);
  CMultiDocTemplate* AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate);
  CRecentFileList* GetRecentFileList() const { return recentFiles_.get(); }
  void AddToRecentFileList(const std::string& path);

  // Makes the main window through the window system; null when it has none.
  std::unique_ptr<CMDIFrameWnd> CreateMainFrame();
  CMDIFrameWnd* GetMainWnd() const { return mainWnd_.get(); }
  void SetMainWnd(std::unique_ptr<CMDIFrameWnd> frame);

  CDocument* OpenDocumentFile(const std::string& path);
  // Runs a command through the active window's chain; a failure is shown, never thrown.
  // False when no handler took it.
  bool ExecuteCommand(unsigned id);
  // Fills a menu item's state through the same chain; no handler leaves it disabled.
  void UpdateCommandUI(CCmdUI& state);
  // Asks to save modified documents, closes every document and the main window; false
  // when the user cancelled.
  bool CloseMainWindow();

 private:
  void OpenRecentFile(unsigned id);

  std::string appName_;
  Platform platform_;
  CResourceSet resources_;
  std::unique_ptr<ProfileStore> profile_;
  std::unique_ptr<CDocManager> docManager_;
  std::unique_ptr<CRecentFileList> recentFiles_;
  std::unique_ptr<CMDIFrameWnd> mainWnd_;
};
