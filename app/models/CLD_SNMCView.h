#pragma once
#include <QPointer>

#include "app/models/CLDBaseView.h"
#include "app/models/CPrototypesGrid.h"

#include "gridkit/GridWidget.h"

class QTreeWidget;

// The form of an SNMC model: the training source, the per-class table and the prototypes
// grid.
class CLD_SNMCView : public CLDBaseView {
 public:
  ~CLD_SNMCView() override;
  CPrototypesGrid& GetPrototypesGrid() { return grid_; }
  // The grid takes the document's model.
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, long hint, CObject* hintObject) override;
  // Per class: size, prototypes, right, wrong; then the totals as "Accuracy".
  void FillClassTable();

 protected:
  void AddControls(QWidget* form, QVBoxLayout* layout) override;

 private:
  CPrototypesGrid grid_;
  QPointer<GridWidget> gridWidget_;
  QTreeWidget* classes_ = nullptr;
};
