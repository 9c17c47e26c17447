#include "app/CChildFrame.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "app/CMainFrame.h"
#include "app/CWindowView.h"

CChildFrame::CChildFrame(CMultiDocTemplate& docTemplate, CMainFrame& main) : CFrameWnd(docTemplate), main_(main) {
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void CChildFrame::ShowFrame() { show(); }

void CChildFrame::ActivateFrame() {
  show();
  main_.mdiArea()->setActiveSubWindow(this);
}

void CChildFrame::SetWindowText(const std::string& text) {
  setWindowTitle(QString::fromStdString(text));
  main_.OnUpdateFrameTitle();
}

std::string CChildFrame::GetWindowText() const { return windowTitle().toStdString(); }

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
