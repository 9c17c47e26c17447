#pragma once
#include "gridkit/CDSBrowseCore.h"
#include "gridkit/GridWidget.h"

// A grid placed in a dialog or a form as a widget of its own. Subclasses bind it; it sets
// itself up when the form calls SetUp.
class CDSBrowseGrid : public GridWidget, public CDSBrowseCore {
 public:
  explicit CDSBrowseGrid(QWidget* parent = nullptr) : GridWidget(parent) {}
  ~CDSBrowseGrid() override { attach(nullptr); }

  void SetUp() {
    attach(this);
    SetUpGrid();
  }
};
