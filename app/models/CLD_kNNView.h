#pragma once
#include <string>

#include "app/models/CLDBaseView.h"

class CLD_kNNDoc;
class QLineEdit;
class QPushButton;

// The form of a kNN model: the training source, k and "Apply", which stores k into the
// model. k is refused outside 1 .. the training set's size (the old k stays).
class CLD_kNNView : public CLDBaseView {
 public:
  CLD_kNNDoc* GetKNNDocument() const;
  // Shows the model's k; without a model, no k and Apply disabled.
  void OnUpdate(CView* sender, long hint, CObject* hintObject) override;
  // "Apply": k from the edit into the model, then hint 1 to the document's other views.
  void OnApply();
  // The text of a refused k for a training set of this size.
  static std::string RangeMessage(std::size_t trainingSize);

 protected:
  void AddControls(QWidget* form, QVBoxLayout* layout) override;

 private:
  QLineEdit* k_ = nullptr;
  QPushButton* apply_ = nullptr;
};
