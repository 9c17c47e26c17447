#pragma once
#include "docview/CWindowView.h"
#include "gridkit/CDSBrowseCore.h"

class GridWidget;

// A grid as a document view. Its grid state lives here, so it works without a window
// too; with one, a GridWidget draws it.
class CDSBrowseView : public CWindowView, public CDSBrowseCore {
 public:
  ~CDSBrowseView() override;
  GridWidget* GetGridWidget() const;
  void OnInitialUpdate() override;
  void Invalidate() override { RedrawGrid(); }

 protected:
  QWidget* MakeWidget(QWidget* parent) override;
};
