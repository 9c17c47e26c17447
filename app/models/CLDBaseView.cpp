/*
 * Builds the form of a learned-model view and refreshes it from the document. MakeWidget creates
 * the controls, and OnUpdate later fills in the source and shows or hides the line about the
 * missing model.
 */
#include "app/models/CLDBaseView.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/CChildFrame.h"
#include "app/models/CLDDocument.h"

// Null both without a document and for a document of another type.
CLDDocument* CLDBaseView::GetLDDocument() const { return dynamic_cast<CLDDocument*>(GetDocument()); }

QWidget* CLDBaseView::MakeWidget(QWidget* parent) {
  auto* form = new QWidget(parent);
  auto* layout = new QVBoxLayout(form);
  // When the field is left out source_ stays null, which is why OnUpdate tests it.
  if (ShowsTrainingSource()) {
    auto* fields = new QFormLayout;
    source_ = new QLineEdit(form);
    source_->setObjectName("trainingSource");
    source_->setReadOnly(true);
    fields->addRow("Training Source :", source_);
    layout->addLayout(fields);
  }
  noModel_ = new QLabel("This document holds no model.", form);
  layout->addWidget(noModel_);
  AddControls(form, layout);
  return form;
}

void CLDBaseView::OnInitialUpdate() {
  CWindowView::OnInitialUpdate();
  if (auto* frame = dynamic_cast<CChildFrame*>(GetParentFrame())) frame->ShrinkToFit();
}

void CLDBaseView::OnUpdate(CView* sender, long hint, CObject* hintObject) {
  const CLDDocument* document = GetLDDocument();
  // An update may arrive before MakeWidget has run, when noModel_ is still null.
  if (!document || !GetWidget()) return;
  if (source_) source_->setText(QString::fromStdString(document->GetTrainingSource()));
  noModel_->setVisible(!document->HasModel());
}
