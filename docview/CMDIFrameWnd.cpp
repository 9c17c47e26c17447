/*
 * Routes commands from the main window to the active child frame, then to itself, then to the
 * application, ending at the first that handles them. It also handles the commands that open
 * another frame on the active document or close the active frame.
 */
#include "docview/CMDIFrameWnd.h"

#include "docview/CDocument.h"
#include "docview/CFrameWnd.h"
#include "docview/CMultiDocTemplate.h"
#include "docview/CWinApp.h"
#include "docview/CommandIds.h"

CMDIFrameWnd::CMDIFrameWnd() {
  OnCommand(cmd::WindowNew, [this] { OnWindowNew(); });
  OnCommand(cmd::WindowClose, [this] {
    if (CFrameWnd* active = MDIGetActive()) active->Close();
  });
  for (unsigned id : {cmd::WindowNew, cmd::WindowClose})
    OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(MDIGetActive() != nullptr); });
}

bool CMDIFrameWnd::OnCmdMsg(unsigned id, CCmdUI* update) {
  if (CFrameWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, update)) return true;
  if (DispatchOwn(id, update)) return true;
  CWinApp* app = CWinApp::instance();
  return app && app->OnCmdMsg(id, update);
}

void CMDIFrameWnd::OnWindowNew() {
  CFrameWnd* active = MDIGetActive();
  CDocument* document = active ? active->GetActiveDocument() : nullptr;
  // The template supplies the view for the new frame, so a document without one cannot get a
  // second window.
  if (!document || !document->GetDocTemplate()) return;
  CMultiDocTemplate& docTemplate = *document->GetDocTemplate();
  if (CFrameWnd* frame = docTemplate.CreateNewFrame(*document)) docTemplate.InitialUpdateFrame(*frame);
}
