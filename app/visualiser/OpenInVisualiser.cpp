/*
 * Passes a dataset to the visualiser by way of disk: it is written under a base path, and the
 * ".name" file of that path is then opened as a document. The window is looked up separately, from
 * the document's first view.
 */
#include "app/visualiser/OpenInVisualiser.h"

#include "app/CKorvanApp.h"
#include "app/visualiser/C3WaySplitterFrame.h"
#include "dataset/vekDataSet.h"
#include "dataset/vekFileDSIO.h"
#include "docview/CMultiDocTemplate.h"
#include "runtime/PrivateRunFolder.h"
#include "visualiser/document/CMainDoc.h"

CMainDoc* openInVisualiser(const vekDataSet& dataset, const std::string& baseName, const std::string& sourceTitle) {
  const std::string base = privateRunFolder() + "/" + baseName;
  // The writer takes a dataset it could also read into; the copy shares the example bodies.
  vekDataSet written(dataset);
  vekFileDSIO(written, base).write();
  const CKorvanApp* app = CKorvanApp::instance();
  CMultiDocTemplate* visualiser = app ? app->GetVisualiserTemplate() : nullptr;
  // A dynamic_cast of null is null, so this one result covers no application, no template, a
  // failed open and a document of another type.
  auto* document = dynamic_cast<CMainDoc*>(visualiser ? visualiser->OpenDocumentFile(base + ".name") : nullptr);
  if (document) document->SetTitle("Visualisation of " + sourceTitle);
  return document;
}

C3WaySplitterFrame* showVisualiserFrame(const CMainDoc& document) {
  const std::vector<CView*>& views = document.GetViews();
  auto* frame = views.empty() ? nullptr : dynamic_cast<C3WaySplitterFrame*>(views.front()->GetParentFrame());
  if (!frame) return nullptr;
  frame->showMaximized();
  frame->FillClassCombo();
  return frame;
}
