#include "app/CLDClassifyView.h"

#include "app/CClassifyOwner.h"

CLDClassifyView::~CLDClassifyView() {
  if (owner_) owner_->DetachView(*this);
}

void CLDClassifyView::OnDocumentClosing() {
  if (owner_) {
    RemoveColumns();
    owner_->ColumnsChanged();
  }
  delete this;  // detaches from the owner and leaves the document
}
