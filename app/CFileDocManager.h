#pragma once
#include "docview/CDocManager.h"

// The workbench's document manager. Its file dialogs (DoPromptFileName) list: for Open,
// every template's file type in registration order, the first one preselected; for
// Save As, the types of every template that makes the document's own class, the
// document's own type preselected. All files come last.
class CFileDocManager : public CDocManager {
 public:
  void AppendFilters(FileDialogRequest& request, CMultiDocTemplate* docTemplate) const override;
};
