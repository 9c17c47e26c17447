#include "app/CDSBrowseView.h"

#include "gridkit/GridPrinter.h"
#include "gridkit/GridWidget.h"

CDSBrowseView::CDSBrowseView() { EnablePrinting({PrintMode::Dialog, PrintMode::Direct, PrintMode::Preview}); }

CDSBrowseView::~CDSBrowseView() {
  // The widget may outlive the view until Qt deletes it: it must not ask the view.
  if (GridWidget* grid = GetGridWidget()) grid->attach(nullptr);
}

GridWidget* CDSBrowseView::GetGridWidget() const { return qobject_cast<GridWidget*>(GetWidget()); }

QWidget* CDSBrowseView::MakeWidget(QWidget* parent) {
  auto* grid = new GridWidget(parent);
  grid->attach(this);
  return grid;
}

void CDSBrowseView::OnInitialUpdate() { SetUpGrid(); }

void CDSBrowseView::OnBeginPrinting(QPainter& painter, CPrintInfo& info) {
  // Without a window there is nothing shown to print: one empty page.
  GridWidget* shown = GetGridWidget();
  printer_ = shown ? std::make_unique<GridPrinter>(*this, *shown, painter) : nullptr;
  info.maxPage = printer_ ? printer_->GetPageCount() : 1;
}

void CDSBrowseView::OnPrint(QPainter& painter, CPrintInfo& info) {
  if (printer_) printer_->PrintPage(painter, info.currentPage);
}

void CDSBrowseView::OnEndPrinting(QPainter& painter, CPrintInfo& info) { printer_.reset(); }
