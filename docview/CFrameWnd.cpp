/*
 * Owns the views of one child window and tears them down in a fixed order. AddView links view,
 * frame and document before the window sees the view, and InitialUpdateFrame later lets the views
 * fill themselves. Close asks the document first, while DestroyWindow does not ask.
 */
#include "docview/CFrameWnd.h"

#include "docview/CDocument.h"
#include "docview/CView.h"

CFrameWnd::~CFrameWnd() { DestroyViews(); }

CDocument* CFrameWnd::GetActiveDocument() const {
  if (activeView_) return activeView_->GetDocument();
  return views_.empty() ? nullptr : views_.front()->GetDocument();
}

CView* CFrameWnd::AddView(std::unique_ptr<CView> view, CDocument& document) {
  CView* raw = view.get();
  raw->frame_ = this;
  views_.push_back(std::move(view));
  if (!activeView_) activeView_ = raw;
  // The window takes the view in knowing its document.
  document.AddView(raw);
  OnViewAdded(*raw);
  return raw;
}

void CFrameWnd::InitialUpdateFrame(bool makeVisible) {
  for (const auto& view : views_) view->OnInitialUpdate();
  OnUpdateFrameTitle();
  if (makeVisible) {
    ShowFrame();
    ActivateFrame();
  }
}

bool CFrameWnd::Close() {
  CDocument* document = GetActiveDocument();
  if (document && !document->CanCloseFrame(this)) return false;
  DestroyWindow();
  return true;
}

void CFrameWnd::DestroyWindow() {
  // Destroying the views can close the document, which calls DestroyWindow on its frames again;
  // the flag ends that loop.
  if (destroying_) return;
  destroying_ = true;
  DestroyViews();
  DestroyNativeWindow();
}

void CFrameWnd::DestroyViews() {
  activeView_ = nullptr;
  // One at a time: the last view's departure closes the document.
  while (!views_.empty()) {
    // Taken out of the list before it is destroyed, so code reached from its destructor does not
    // find it in views_.
    std::unique_ptr<CView> view = std::move(views_.back());
    views_.pop_back();
    view.reset();
  }
}

std::string CFrameWnd::ComposeTitle() const {
  const CDocument* document = GetActiveDocument();
  if (!document) return {};
  return windowNumber_ > 0 ? document->GetTitle() + ":" + std::to_string(windowNumber_) : document->GetTitle();
}

bool CFrameWnd::OnCmdMsg(unsigned id, CCmdUI* update) {
  return (activeView_ && activeView_->OnCmdMsg(id, update)) || DispatchOwn(id, update);
}
