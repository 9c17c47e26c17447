#include "app/CChildFrame.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMdiArea>

#include "app/CMainFrame.h"
#include "docview/CWindowView.h"

CChildFrame::CChildFrame(CMultiDocTemplate& docTemplate, CMainFrame& main) : CFrameWnd(docTemplate), main_(main) {
  setAttribute(Qt::WA_DeleteOnClose, false);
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

// The view arrives after the frame joined the MDI area, which sized the frame for an empty
// widget: give a new window two thirds of the area, as the MDI cascade does.
void CChildFrame::showSized() {
  if (!sized_) {
    sized_ = true;
    const QSize area = main_.mdiArea()->viewport()->size();
    resize(std::max(area.width() * 2 / 3, 320), std::max(area.height() * 2 / 3, 200));
  }
  show();
}

void CChildFrame::OnViewAdded(CView& view) {
  auto* windowView = dynamic_cast<CWindowView*>(&view);
  if (windowView && !widget()) setWidget(windowView->CreateWidget(this));
}

void CChildFrame::DestroyNativeWindow() {
  hide();
  main_.OnChildFrameDestroyed(this);
  deleteLater();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!IsBeingDestroyed()) Close();
}
