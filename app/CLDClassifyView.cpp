#include "app/CLDClassifyView.h"

#include "app/CClassifyOwner.h"

CLDClassifyView::~CLDClassifyView() {
  if (owner_) owner_->DetachView(*this);
}
