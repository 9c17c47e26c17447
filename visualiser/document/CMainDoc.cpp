/*
 * Owns the model of one knowledge base and passes instance calls on to it, doing nothing or
 * returning a default while there is none. Opening a path builds the model from the path without
 * its extension. The attribute command edits the shown flags through a dialog and then refreshes
 * the views.
 */
#include "visualiser/document/CMainDoc.h"

#include <exception>

#include "docview/UIServices.h"
#include "visualiser/dialogs/CSelectAttrDlg.h"
#include "visualiser/model/CPCModel.h"

CMainDoc::CMainDoc() {
  OnCommand(selectAttributesCommand, [this] { OnSelectAttributes(); });
  OnUpdateCommand(selectAttributesCommand, [this](CCmdUI& state) { state.Enable(model_ != nullptr); });
}

// The model stops its own weight calculation before its training set goes.
CMainDoc::~CMainDoc() = default;

void CMainDoc::DeleteContents() { model_.reset(); }

bool CMainDoc::OnNewDocument() {
  model_.reset();
  return CDocument::OnNewDocument();
}

std::optional<std::string> CMainDoc::basePath(const std::string& path) {
  const std::size_t nameAt = path.find_last_of("/\\");
  const std::size_t start = nameAt == std::string::npos ? 0 : nameAt + 1;
  const std::size_t dot = path.rfind('.');
  // A dot before the file name belongs to a directory: "a.b/data" has no base, while
  // "a.b/data.name" gives "a.b/data".
  if (dot == std::string::npos || dot < start) return std::nullopt;
  return path.substr(0, dot);
}

bool CMainDoc::OnOpenDocument(const std::string& path) {
  const std::optional<std::string> base = basePath(path);
  if (!base) return false;
  try {
    // The new model is complete before it replaces the held one, so a failed load leaves model_ as
    // it was.
    model_ = std::make_unique<CPCModel>(*base, canvasHeight);
  } catch (const std::exception& error) {
    messageBox(error.what());
    return false;
  }
  model_->clearInstance();
  return true;
}

void CMainDoc::OnSelectAttributes() {
  runCommandGuarded([this] {
    if (!model_) return;
    CSelectAttrDlg dialog;
    // The loop ends before the class attribute, so the dialog does not offer it.
    for (std::size_t i = 0; i < model_->getClassAttribute(); ++i) {
      dialog.names.push_back(model_->getAttributeName(i));
      dialog.shown.push_back(model_->isAttributeShown(i));
    }
    if (!UIServices::current().runDialog(dialog)) return;
    for (std::size_t i = 0; i < dialog.shown.size(); ++i) model_->setAttributesShown(i, dialog.shown[i]);
    UpdateAllViews(nullptr, 0);
  });
}

void CMainDoc::ClearInstance() {
  if (model_) model_->clearInstance();
}

void CMainDoc::SetInstanceValue(std::size_t attribute, double value) {
  if (model_) model_->setInstanceValue(attribute, value);
}

double CMainDoc::GetInstanceValue(std::size_t attribute) const {
  return model_ ? model_->getInstanceValue(attribute) : rtzUnknownDouble;
}

std::string CMainDoc::GetValueString(std::size_t attribute) const {
  return model_ ? model_->getValueString(attribute) : std::string();
}
