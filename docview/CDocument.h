#pragma once
#include <string>
#include <vector>

#include "docview/CCmdTarget.h"

class CFrameWnd;
class CMultiDocTemplate;
class CObject;
class CView;

// A document: owns its data, knows its views, its title, its path and whether it has
// unsaved changes. It is owned by its template; when the last view that keeps it open goes,
// it closes.
class CDocument : public CCmdTarget {
 public:
  CDocument();
  ~CDocument() override;

  const std::string& GetTitle() const { return title_; }
  virtual void SetTitle(const std::string& title);
  const std::string& GetPathName() const { return pathName_; }
  // Sets the path, the title (the file's name) and, when asked, the recent-file entry.
  virtual void SetPathName(const std::string& path, bool addToRecentFiles = true);
  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  CMultiDocTemplate* GetDocTemplate() const { return template_; }

  const std::vector<CView*>& GetViews() const { return views_; }
  // The frames that show this document, each once, in the order of their first view.
  std::vector<CFrameWnd*> GetFrames() const;
  void AddView(CView* view);
  void RemoveView(CView* view);
  // Calls OnUpdate of every view except the sender.
  void UpdateAllViews(CView* sender, long hint = 0, CObject* hintObject = nullptr);
  // Numbers the frames ":1", ":2"... when there is more than one and refreshes their titles.
  void UpdateFrameCounts();

  virtual bool OnNewDocument();
  virtual bool OnOpenDocument(const std::string& path);
  // Writes the document; the base cannot save and says so.
  virtual bool OnSaveDocument(const std::string& path);
  // Destroys the frames, then the document itself when it closes by itself (the default).
  virtual void OnCloseDocument();
  // Asks to save unsaved changes; false when the user cancels or the save fails.
  virtual bool SaveModified();
  // Whether the frame may close: the last frame of a modified document asks first.
  virtual bool CanCloseFrame(CFrameWnd* frame);

  // Save (to the current path, or through Save As when there is none).
  bool DoFileSave();
  // Save As when path is empty, otherwise a save to that path; replace: the document
  // takes the new path.
  bool DoSave(const std::string& path, bool replace = true);

  bool GetAutoDelete() const { return autoDelete_; }
  void SetAutoDelete(bool autoDelete) { autoDelete_ = autoDelete; }

 protected:
  // Frees what the document holds; the base has nothing.
  virtual void DeleteContents() {}
  // The name proposed by Save As: the path, else the title with the template's extension.
  std::string ProposedSaveName() const;

 private:
  friend class CMultiDocTemplate;
  void OnFileClose();

  CMultiDocTemplate* template_ = nullptr;
  std::string title_;
  std::string pathName_;
  bool modified_ = false;
  bool autoDelete_ = true;
  bool closing_ = false;
  std::vector<CView*> views_;
};
