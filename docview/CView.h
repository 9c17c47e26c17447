#pragma once
#include "docview/CCmdTarget.h"

class CDocument;
class CFrameWnd;
class CObject;

// An observer of one document. A view placed in a frame is a window (the frame owns it);
// a view attached to a document directly is an invisible observer owned by whoever
// attached it. Commands not handled by the view go to its document.
class CView : public CCmdTarget {
 public:
  CView() = default;
  ~CView() override;

  CDocument* GetDocument() const { return document_; }
  CFrameWnd* GetParentFrame() const { return frame_; }

  // First showing: the base behaves as an update from nobody.
  virtual void OnInitialUpdate();
  // A change made by the sender (null: the document itself); the base repaints.
  virtual void OnUpdate(CView* sender, long hint, CObject* hintObject);
  // Asks for a repaint; views without a window have nothing to paint.
  virtual void Invalidate() {}
  // Whether the document stays open while this view is attached; a view that only shows
  // the document's data inside another window does not keep it open.
  virtual bool KeepsDocumentOpen() const { return true; }
  // The document is closing: a view outside its frames lets go of it (it may delete itself).
  virtual void OnDocumentClosing() {}

  bool OnCmdMsg(unsigned id, CCmdUI* update) override;

 private:
  friend class CDocument;
  friend class CFrameWnd;
  CDocument* document_ = nullptr;
  CFrameWnd* frame_ = nullptr;
};
