#include "app/CChildFrame.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "app/CMainFrame.h"
#include "docview/CWindowView.h"

CChildFrame::CChildFrame(CMultiDocTemplate& docTemplate, CMainFrame& main) : CFrameWnd(docTemplate), main_(main) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  connect(this, &QMdiSubWindow::windowStateChanged, this, [this] { main_.OnUpdateFrameTitle(); });
}

void CChildFrame::ShowFrame() { showSized(); }

void CChildFrame::ActivateFrame() {
  showSized();
  main_.mdiArea()->setActiveSubWindow(this);
}

void CChildFrame::SetWindowText(const std::string& text) {
  setWindowTitle(QString::fromStdString(text));
  main_.OnUpdateFrameTitle();
}

std::string CChildFrame::GetWindowText() const { return windowTitle().toStdString(); }

// The view arrives after the frame joined the MDI area, which placed the frame for an
// empty widget: the main window places it again, now that it has its content.
void CChildFrame::showSized() {
  const bool placing = !sized_;
  if (placing) {
    sized_ = true;
    main_.PlaceNewChild(*this);
  }
  show();
  // The size the window asks for is known once it is shown.
  if (placing && shrinkToFit_) ShrinkToFit();
}

void CChildFrame::ShrinkToFit() {
  shrinkToFit_ = true;
  resize(size().boundedTo(sizeHint()));
}

void CChildFrame::OnViewAdded(CView& view) {
  auto* windowView = dynamic_cast<CWindowView*>(&view);
  if (windowView && !widget()) setWidget(windowView->CreateWidget(this));
}

void CChildFrame::DestroyNativeWindow() {
  // Chosen before the window hides, which makes the area activate a window of its own choice.
  CChildFrame* next = main_.NextActiveAfter(*this);
  hide();
  // Out of the area at once: a window deleted later inside it would hand the activation on
  // by its own rule.
  main_.mdiArea()->removeSubWindow(this);
  main_.OnChildFrameDestroyed(next);
  deleteLater();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!IsBeingDestroyed()) Close();
}
