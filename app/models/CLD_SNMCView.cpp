#include "app/models/CLD_SNMCView.h"

#include <QVBoxLayout>

#include "app/models/CLD_SNMCDoc.h"
#include "gridkit/GridWidget.h"

CLD_SNMCView::~CLD_SNMCView() {
  // The widget may outlive the view until Qt deletes it: it must not ask the grid.
  if (gridWidget_) gridWidget_->attach(nullptr);
}

void CLD_SNMCView::AddControls(QWidget* form, QVBoxLayout* layout) {
  gridWidget_ = new GridWidget(form);
  gridWidget_->setObjectName("prototypes");
  gridWidget_->attach(&grid_);
  layout->addWidget(gridWidget_, 1);
}

void CLD_SNMCView::OnInitialUpdate() {
  const auto* document = dynamic_cast<CLD_SNMCDoc*>(GetDocument());
  grid_.SetLearnedData(document ? document->GetSNMCLD() : nullptr);
  grid_.SetUpGrid();
  // A browser but for the prototypes' weights, which the user may edit.
  grid_.SetReadOnly(false);
  CLDBaseView::OnInitialUpdate();
}
