/*
 * Detaches a view from its document on destruction, repaints on updates, and offers commands to
 * the view before its document.
 */
#include "docview/CView.h"

#include "docview/CDocument.h"

CView::~CView() {
  if (document_) document_->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView* sender, long hint, CObject* hintObject) { Invalidate(); }

bool CView::OnCmdMsg(unsigned id, CCmdUI* update) {
  return DispatchOwn(id, update) || (document_ && document_->OnCmdMsg(id, update));
}
