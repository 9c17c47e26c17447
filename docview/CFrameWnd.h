#pragma once
#include <memory>
#include <string>
#include <vector>

#include "docview/CCmdTarget.h"
#include "docview/CView.h"

class CDocument;
class CMultiDocTemplate;

// A child window on one document: it owns the views it shows. The window itself belongs
// to the window system (a Qt sub-window, or a stand-in in tests); subclasses supply it.
// Commands go to the active view (and so to the document), then to the frame.
class CFrameWnd : public CCmdTarget {
 public:
  explicit CFrameWnd(CMultiDocTemplate& docTemplate) : template_(docTemplate) {}
  ~CFrameWnd() override;

  CMultiDocTemplate& GetTemplate() const { return template_; }
  CDocument* GetActiveDocument() const;
  CView* GetActiveView() const { return activeView_; }
  void SetActiveView(CView* view) { activeView_ = view; }
  const std::vector<std::unique_ptr<CView>>& GetViews() const { return views_; }

  // Places the view in this frame on the document; the first view becomes the active one.
  CView* AddView(std::unique_ptr<CView> view, CDocument& document);
  // Gives every view its initial update, then shows and activates the frame.
  void InitialUpdateFrame(bool makeVisible);

  // Asks the document whether this frame may close, then destroys it; false when not.
  bool Close();
  // Destroys the views now and the window as soon as the window system can.
  void DestroyWindow();
  bool IsBeingDestroyed() const { return destroying_; }

  int GetWindowNumber() const { return windowNumber_; }
  void SetWindowNumber(int number) { windowNumber_ = number; }
  // The document's title, followed by ":n" when the document has several frames.
  std::string ComposeTitle() const;
  void OnUpdateFrameTitle() { SetWindowText(ComposeTitle()); }

  virtual void ShowFrame() = 0;
  virtual void ActivateFrame() = 0;
  virtual void SetWindowText(const std::string& text) = 0;
  virtual std::string GetWindowText() const = 0;

  bool OnCmdMsg(unsigned id, CCmdUI* update) override;

 protected:
  // The window takes the view in (a widget view embeds its widget); the view knows its
  // document by then.
  virtual void OnViewAdded(CView& view) {}
  // The window goes away; called once, after the views are gone.
  virtual void DestroyNativeWindow() = 0;

 private:
  void DestroyViews();

  CMultiDocTemplate& template_;
  std::vector<std::unique_ptr<CView>> views_;
  CView* activeView_ = nullptr;
  int windowNumber_ = 0;
  bool destroying_ = false;
};
