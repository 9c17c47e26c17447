#pragma once
#include <memory>

#include "docview/CWindowView.h"
#include "gridkit/CDSBrowseCore.h"

class GridPrinter;
class GridWidget;

// A grid as a document view. Its grid state lives here, so it works without a window
// too; with one, a GridWidget draws it, and prints it as it shows it.
class CDSBrowseView : public CWindowView, public CDSBrowseCore {
 public:
  CDSBrowseView();
  ~CDSBrowseView() override;
  GridWidget* GetGridWidget() const;
  void OnInitialUpdate() override;
  void Invalidate() override { RedrawGrid(); }

  // The grid's pages, laid out for the printer when printing begins.
  void OnBeginPrinting(QPainter& painter, CPrintInfo& info) override;
  void OnPrint(QPainter& painter, CPrintInfo& info) override;
  void OnEndPrinting(QPainter& painter, CPrintInfo& info) override;

 protected:
  QWidget* MakeWidget(QWidget* parent) override;

 private:
  std::unique_ptr<GridPrinter> printer_;
};
