#pragma once
#include "docview/CWindowView.h"

class CLDDocument;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The form of a learned-model document: the read-only "Training Source :" and, for a
// document without a model, a line saying so. Derived views add their controls below.
class CLDBaseView : public CWindowView {
 public:
  CLDDocument* GetLDDocument() const;
  // The form's initial update, then the frame shrinks to fit the form.
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, long hint, CObject* hintObject) override;

 protected:
  QWidget* MakeWidget(QWidget* parent) override;
  // Adds the derived view's controls to the form's layout.
  virtual void AddControls(QWidget* form, QVBoxLayout* layout) {}
  // A form that uses the first edit for something else leaves the training source out.
  virtual bool ShowsTrainingSource() const { return true; }

 private:
  QLineEdit* source_ = nullptr;
  QLabel* noModel_ = nullptr;
};
