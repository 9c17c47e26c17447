#pragma once
#include <functional>

#include "docview/CMultiDocTemplate.h"

class CChildFrame;
class CMainFrame;

// A template whose document string has an id of its own, so that several templates can
// share one menu (the resource id) while each keeps its own file type.
class CMultiFileDocTemplate : public CMultiDocTemplate {
 public:
  CMultiFileDocTemplate(unsigned resourceId, unsigned docStringId, DocumentClass documentClass, ViewClass viewClass)
      : CMultiDocTemplate(resourceId, std::move(documentClass), std::move(viewClass)), docStringId_(docStringId) {}

  // A template whose documents show in a frame of their own kind makes it here; the
  // others get the plain child frame.
  using FrameClass = std::function<CChildFrame*(CMultiDocTemplate&, CMainFrame&)>;
  void SetFrameClass(FrameClass frameClass) { frameClass_ = std::move(frameClass); }
  const FrameClass& GetFrameClass() const { return frameClass_; }

  unsigned GetDocStringID() const { return docStringId_; }
  // The document string from its own id first; the base then keeps it.
  void LoadTemplate(const CResourceSet& resources) override;

 private:
  unsigned docStringId_;
  FrameClass frameClass_;
};
