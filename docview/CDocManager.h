#pragma once
#include <memory>
#include <string>
#include <vector>

#include "docview/UIServices.h"

class CDocument;
class CMultiDocTemplate;

// Holds the templates in registration order, chooses the template for a path and runs
// the Open and Save As dialogs.
class CDocManager {
 public:
  CDocManager() = default;
  CDocManager(const CDocManager&) = delete;
  CDocManager& operator=(const CDocManager&) = delete;
  virtual ~CDocManager();

  CMultiDocTemplate* AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate);
  const std::vector<std::unique_ptr<CMultiDocTemplate>>& GetTemplates() const { return templates_; }

  // Runs the file dialog; true on OK with the chosen path in fileName. Open when
  // openDialog, with every template's filter; Save As with the given template's.
  virtual bool DoPromptFileName(std::string& fileName, unsigned titleId, unsigned flags, bool openDialog,
                                CMultiDocTemplate* docTemplate);
  // The template for a path: one that has it open (the document is then activated and
  // returned in alreadyOpen), else the first whose extension matches, else the first one.
  CMultiDocTemplate* ChooseTemplate(const std::string& path, CDocument** alreadyOpen) const;
  virtual CDocument* OpenDocumentFile(const std::string& path);

  void OnFileNew();
  void OnFileOpen();
  bool SaveAllModified();
  void CloseAllDocuments();
  int GetOpenDocumentCount() const;
  // The open document whose file is at the path, or null.
  CDocument* FindDocument(const std::string& path) const;

  // The type list of the dialog: Open (no template) every template's type, the first
  // one preselected; Save As the given template's type.
  virtual void AppendFilters(FileDialogRequest& request, CMultiDocTemplate* docTemplate) const;
  // The filter entry a template contributes: none without both a filter name and an
  // extension. With defaultExtension, the template becomes the dialog's initial filter.
  static void AppendTemplateFilter(FileDialogRequest& request, const CMultiDocTemplate& docTemplate,
                                   bool defaultExtension);

 private:
  std::vector<std::unique_ptr<CMultiDocTemplate>> templates_;
};

// The absolute, normalised form of a path, as documents keep it.
std::string normalisedPath(const std::string& path);
