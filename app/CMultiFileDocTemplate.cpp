/*
 * Sets the document string from docStringId_ before the base class's load runs.
 */
#include "app/CMultiFileDocTemplate.h"

#include "docview/CResourceSet.h"

void CMultiFileDocTemplate::LoadTemplate(const CResourceSet& resources) {
  SetDocString(resources.LoadString(docStringId_));
  CMultiDocTemplate::LoadTemplate(resources);
}
