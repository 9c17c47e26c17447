/*
 * Holds the attached views in the order they came and passes each bulk column call to them in that
 * order; on destruction every view forgets its owner before it is deleted.
 */
#include "app/CClassifyOwner.h"

#include <algorithm>

#include "app/CLDClassifyView.h"

CClassifyOwner::~CClassifyOwner() {
  for (auto& view : views_) view->ForgetOwner();
  views_.clear();
}

void CClassifyOwner::DetachView(CLDClassifyView& view) {
  const auto found = std::find_if(views_.begin(), views_.end(), [&view](const auto& held) { return held.get() == &view; });
  if (found == views_.end()) return;
  found->release();  // NOLINT: the caller deletes it
  // The entry is already empty here; erasing it while it still held the view would delete the
  // view.
  views_.erase(found);
}

void CClassifyOwner::AttachView(std::unique_ptr<CLDClassifyView> view) { views_.push_back(std::move(view)); }

void CClassifyOwner::AddColumnsToAll(CDSGridRow& rows) {
  for (auto& view : views_) view->AddColumns(rows);
}

void CClassifyOwner::ForgetColumnsOfAll() {
  for (auto& view : views_) view->ForgetColumns();
}

void CClassifyOwner::RemoveColumnsOfAll() {
  for (auto& view : views_) view->RemoveColumns();
}
