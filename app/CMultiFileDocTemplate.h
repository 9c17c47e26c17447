#pragma once
#include "docview/CMultiDocTemplate.h"

// A template whose document string has an id of its own, so that several templates can
// share one menu (the resource id) while each keeps its own file type.
class CMultiFileDocTemplate : public CMultiDocTemplate {
 public:
  CMultiFileDocTemplate(unsigned resourceId, unsigned docStringId, DocumentClass documentClass, ViewClass viewClass)
      : CMultiDocTemplate(resourceId, std::move(documentClass), std::move(viewClass)), docStringId_(docStringId) {}

  unsigned GetDocStringID() const { return docStringId_; }
  // The document string from its own id first; the base then keeps it.
  void LoadTemplate(const CResourceSet& resources) override;

 private:
  unsigned docStringId_;
};
