#include "app/CDSBrowseView.h"

#include "gridkit/GridWidget.h"

CDSBrowseView::~CDSBrowseView() {
  // The widget may outlive the view until Qt deletes it: it must not ask the view.
  if (GridWidget* grid = GetGridWidget()) grid->attach(nullptr);
}

GridWidget* CDSBrowseView::GetGridWidget() const { return qobject_cast<GridWidget*>(GetWidget()); }

QWidget* CDSBrowseView::MakeWidget(QWidget* parent) {
  auto* grid = new GridWidget(parent);
  grid->attach(this);
  return grid;
}

void CDSBrowseView::OnInitialUpdate() { SetUpGrid(); }
