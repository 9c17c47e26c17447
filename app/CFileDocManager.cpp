#include "app/CFileDocManager.h"

#include "app/CMultiFileDocTemplate.h"

void CFileDocManager::AppendFilters(FileDialogRequest& request, CMultiDocTemplate* docTemplate) const {
  // Open, and a template of another kind, as the base does.
  if (!docTemplate || !dynamic_cast<CMultiFileDocTemplate*>(docTemplate)) {
    CDocManager::AppendFilters(request, docTemplate);
    return;
  }
  for (const auto& each : GetTemplates())
    if (each->GetDocumentClass() == docTemplate->GetDocumentClass())
      AppendTemplateFilter(request, *each, each.get() == docTemplate);
}
