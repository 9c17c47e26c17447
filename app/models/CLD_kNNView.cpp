/*
 * Shows the k of a nearest-neighbour model and lets the user change it. OnUpdate copies k from the
 * model into the edit, and OnApply goes the other way after checking the text against the size of
 * the training set. Without a model the controls are disabled and nothing is stored.
 */
#include "app/models/CLD_kNNView.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/models/CLD_kNNDoc.h"
#include "dataset/vekDataSet.h"
#include "docview/UIServices.h"
#include "learn/vekKNNLD.h"

CLD_kNNDoc* CLD_kNNView::GetKNNDocument() const { return dynamic_cast<CLD_kNNDoc*>(GetDocument()); }

std::string CLD_kNNView::RangeMessage(std::size_t trainingSize) {
  return "k must be a whole number from 1 to " + std::to_string(trainingSize) + ".";
}

void CLD_kNNView::AddControls(QWidget* form, QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  auto* fields = new QFormLayout;
  k_ = new QLineEdit(form);
  k_->setObjectName("k");
  // Keeps out signs, points and letters but allows an empty text; the range is checked in OnApply,
  // where the size is known.
  k_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), k_));
  fields->addRow("k :", k_);
  row->addLayout(fields);
  apply_ = new QPushButton("Apply", form);
  apply_->setObjectName("apply");
  QObject::connect(apply_, &QPushButton::clicked, form, [this] { runCommandGuarded([this] { OnApply(); }); });
  row->addWidget(apply_);
  layout->addLayout(row);
  layout->addStretch(1);
}

void CLD_kNNView::OnUpdate(CView* sender, long hint, CObject* hintObject) {
  CLDBaseView::OnUpdate(sender, hint, hintObject);
  // An update may come before the controls exist; both are made together, so one test is enough.
  if (!k_) return;
  const CLD_kNNDoc* document = GetKNNDocument();
  const vekKNNLD* learned = document ? document->GetKNNLD() : nullptr;
  k_->setText(learned ? QString::number(learned->getK()) : QString());
  k_->setEnabled(learned != nullptr);
  apply_->setEnabled(learned != nullptr);
}

void CLD_kNNView::OnApply() {
  CLD_kNNDoc* document = GetKNNDocument();
  vekKNNLD* learned = document ? document->GetKNNLD() : nullptr;
  if (!learned || !k_) return;
  const std::size_t size = learned->getTrainingSet().getItemCount();
  bool number = false;
  const qulonglong k = k_->text().toULongLong(&number);
  // An empty text or a number too large for 64 bits leaves number false. With 150 examples, "",
  // "0" and "151" are refused and "150" is accepted.
  if (!number || k < 1 || k > size) {
    messageBox(RangeMessage(size), MessageButtons::Ok, MessageIcon::Error);
    // Puts back the k still in force, so the edit does not go on showing a refused value.
    k_->setText(QString::number(learned->getK()));
    return;
  }
  learned->setK(static_cast<int>(k));
  document->UpdateAllViews(this, 1);
}
