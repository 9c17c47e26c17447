#pragma once
#include <QPointer>

#include "app/models/CLDBaseView.h"
#include "app/models/CPrototypesGrid.h"

#include "gridkit/GridWidget.h"

// The form of an SNMC model: the training source and the prototypes grid.
class CLD_SNMCView : public CLDBaseView {
 public:
  ~CLD_SNMCView() override;
  CPrototypesGrid& GetPrototypesGrid() { return grid_; }
  // The grid takes the document's model.
  void OnInitialUpdate() override;

 protected:
  void AddControls(QWidget* form, QVBoxLayout* layout) override;

 private:
  CPrototypesGrid grid_;
  QPointer<GridWidget> gridWidget_;
};
