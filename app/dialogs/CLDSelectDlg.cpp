/*
 * Collects the candidates once, in the constructor, and later maps the chosen index back to a
 * document. The steps there have a fixed order: filter, sort by title, then look up the
 * preselected document, whose index counts only in the final order. GetChosen returns null for an
 * index outside the list, and this is what makes Validate refuse.
 */
#include "app/dialogs/CLDSelectDlg.h"

#include <algorithm>

#include "app/CKorvanApp.h"
#include "app/models/CLDDocument.h"
#include "learn/vekLD.h"

CLDSelectDlg::CLDSelectDlg(const vekDataSet* data, CLDDocument* preselected)
    : CDialogData(res::LDSelectDialog, "Select LD document") {
  std::vector<CDocument*> open;
  if (const CKorvanApp* app = CKorvanApp::instance()) app->GetLDDocuments(open);
  for (CDocument* document : open) {
    auto* model = dynamic_cast<CLDDocument*>(document);
    // HasModel is tested before GetLD is dereferenced.
    if (model && model->HasModel() && (!data || model->GetLD()->isCompatible(*data))) candidates.push_back(model);
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const CLDDocument* a, const CLDDocument* b) { return a->GetTitle() < b->GetTitle(); });
  const auto found = std::find(candidates.begin(), candidates.end(), preselected);
  if (preselected && found != candidates.end()) chosen = static_cast<int>(found - candidates.begin());
}

CLDDocument* CLDSelectDlg::GetChosen() const {
  return chosen >= 0 && chosen < static_cast<int>(candidates.size()) ? candidates[static_cast<std::size_t>(chosen)]
                                                                      : nullptr;
}
