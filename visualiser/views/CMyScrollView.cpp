/*
 * Shows the visualizer's picture in a scroll area and routes guarded mouse events to handlers that
 * act by mode_. Edits to the model end in updateAll, which comes back through OnUpdate to redraw
 * the picture, while changes to the display alone only repaint the widget. The visualizer exists
 * once OnInitialUpdate has found a model, so the mouse handlers check for it first. Commands from
 * the axis menu act on menuAxis_, which OnContextMenu records before the menu opens.
 */
#include "visualiser/views/CMyScrollView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include "docview/CFrameWnd.h"
#include "docview/CResourceSet.h"
#include "docview/CWinApp.h"
#include "docview/UIServices.h"
#include "visualiser/dialogs/CEnterWeightDlg.h"
#include "visualiser/dialogs/ShowValueDistribution.h"
#include "visualiser/dialogs/VisualiserWarning.h"
#include "visualiser/document/CMainDoc.h"
#include "visualiser/model/CPCModel.h"
#include "visualiser/model/VisualiserText.h"
#include "visualiser/views/CVisualiserFrame.h"

// The canvas on the screen: it copies the drawing object's canvas and hands the mouse to
// the view, each event guarded so that a failure is shown and goes no further.
class ParallelCanvas : public QWidget {
 public:
  ParallelCanvas(CMyScrollView& view, QWidget* parent) : QWidget(parent), view_(view) {
    // Without tracking, moves would arrive only while a button is held, and the text and cursor
    // for the point under the mouse would not follow it.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to fill its whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, Qt::black);
    if (const CPCVisualizer* visualizer = view_.GetVisualizer()) {
      // The canvas fills the view; beyond the picture it stays black.
      const QRect picture = area.intersected(visualizer->canvas().rect());
      painter.drawImage(picture, visualizer->canvas(), picture);
    }
    // The drag line is painted over the copied picture and not into the canvas, so repainting its
    // strip is enough to erase it.
    if (view_.dragging_ && view_.visualizer_) {
      painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
      painter.drawLine(view_.dragX_, view_.visualizer_->baseline(), view_.dragX_, CPCVisualizer::top);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    runCommandGuarded([&] { view_.OnLButtonDown(event->position().toPoint()); });
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) runCommandGuarded([&] { view_.OnLButtonUp(event->position().toPoint()); });
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    runCommandGuarded([&] { view_.OnMouseMove(event->position().toPoint()); });
  }
  // Qt sends press, release, double-click, release. In mode 1 the first pair starts and ends a
  // drag on the same axis, which swaps nothing, and the last release finds no drag under way.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) runCommandGuarded([&] { view_.OnLButtonDblClk(event->position().toPoint()); });
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    runCommandGuarded([&] { view_.OnContextMenu(event->pos(), event->globalPos()); });
  }

 private:
  CMyScrollView& view_;
};

CMyScrollView::CMyScrollView() {
  OnCommand(SetAttributeWeight, [this] { OnSetAttributeWeight(); });
  OnCommand(ShowFrequencyDistribution, [this] { OnShowFrequencyDistribution(); });
  OnCommand(RemoveAttribute, [this] { OnRemoveAttribute(); });
  // Classifying is the frame's work; outside a visualiser frame the command does nothing.
  OnCommand(ClassifyInstance, [this] {
    if (CVisualiserFrame* owner = frame()) owner->classifyNewInstance();
  });
  OnCommand(ClearInstance, [this] { OnClearInstance(); });
  OnCommand(ShowAllInstances, [this] { OnShowAllInstances(); });
  OnCommand(AddRuleToList, [this] { OnAddRuleToList(); });
  OnCommand(ClearRule, [this] { OnClearRule(); });
  EnablePrinting({PrintMode::Dialog, PrintMode::Preview});
}

CMyScrollView::~CMyScrollView() = default;

QWidget* CMyScrollView::MakeWidget(QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setBackgroundRole(QPalette::Dark);
  area->setStyleSheet("QScrollArea { background: black; }");
  canvasWidget_ = new ParallelCanvas(*this, area);
  // The canvas takes the whole view, so the mouse and the context menus work beyond the
  // picture too; a view smaller than the picture scrolls.
  area->setWidgetResizable(true);
  // The scroll area takes ownership of the widget; canvasWidget_ is only a pointer to it.
  area->setWidget(canvasWidget_);
  return area;
}

CMainDoc* CMyScrollView::document() const { return dynamic_cast<CMainDoc*>(GetDocument()); }

CPCModel* CMyScrollView::model() const {
  const CMainDoc* doc = document();
  return doc ? doc->GetModel() : nullptr;
}

CVisualiserFrame* CMyScrollView::frame() const { return dynamic_cast<CVisualiserFrame*>(GetParentFrame()); }

// SetMode may have been called before there was a visualizer, so the stored mode is handed over
// before SetupDC draws the first picture. The minimum size is what makes the scroll bars appear in
// a smaller view.
void CMyScrollView::OnInitialUpdate() {
  CPCModel* data = model();
  if (!data) return;
  visualizer_ = std::make_unique<CPCVisualizer>(*data);
  visualizer_->SetMode(mode_);
  visualizer_->SetupDC(canvasWidget_ ? canvasWidget_->font() : QFont());
  if (canvasWidget_) canvasWidget_->setMinimumSize(visualizer_->canvasWidth(), visualizer_->canvasHeight());
  repaintCanvas();
}

void CMyScrollView::OnUpdate(CView*, long, CObject*) {
  if (visualizer_) visualizer_->Invalidate();
  repaintCanvas();
}

void CMyScrollView::Invalidate() { repaintCanvas(); }

void CMyScrollView::OnPrint(QPainter& painter, CPrintInfo& info) {
  if (visualizer_) CPrintJob::PrintImage(painter, visualizer_->canvas());
}

void CMyScrollView::repaintCanvas() {
  // repaint() paints at once, where update() would only queue the work.
  if (canvasWidget_) canvasWidget_->repaint();
}

void CMyScrollView::updateAll() {
  if (CDocument* doc = GetDocument()) doc->UpdateAllViews(nullptr);
}

// Called on nearly every mouse move, so an unchanged cursor returns early. The choice is recorded
// even without a widget.
void CMyScrollView::setCursor(Cursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  if (!canvasWidget_) return;
  canvasWidget_->setCursor(cursor == Cursor::Cross    ? Qt::CrossCursor
                           : cursor == Cursor::SizeWE ? Qt::SizeHorCursor
                                                      : Qt::ArrowCursor);
}

void CMyScrollView::ShowClass(int classFilter) {
  if (!visualizer_) return;
  CWaitCursor wait;
  visualizer_->ShowClass(classFilter);
  repaintCanvas();
}

void CMyScrollView::SortAttributes(int sortMode) {
  if (!visualizer_) return;
  CWaitCursor wait;
  visualizer_->SortAttributes(sortMode);
}

// The mode is kept even without a visualizer, for OnInitialUpdate to pass on.
void CMyScrollView::SetMode(int mode) {
  mode_ = mode;
  if (visualizer_) visualizer_->SetMode(mode);
}

// Redraws the canvas but does not repaint the window; the handlers below follow it with updateAll,
// which does.
void CMyScrollView::ShowNeighbours(bool on) {
  if (visualizer_) visualizer_->ShowNeighbours(on);
}

// In mode 1 a press near an axis starts a drag, at any height. The other modes need a hit on a
// value of the axis, which becomes the instance's value in mode 2 or a rule bound in mode 3.
void CMyScrollView::OnLButtonDown(QPoint point) {
  if (!visualizer_) return;
  if (mode_ == 1) {
    dragAxis_ = visualizer_->HitTestAxis(point.x());
    if (dragAxis_ < 0) return;
    dragging_ = true;
    dragX_ = point.x();
    setCursor(Cursor::SizeWE);
    repaintDragLine(dragX_);
    return;
  }
  const std::optional<CPCVisualizer::ValueHit> hit = visualizer_->HitTestValue(point.x(), point.y());
  if (!hit) return;
  if (mode_ == 2) {
    // The class of the new instance is not set by a click.
    if (hit->attribute == model()->getClassAttribute()) return;
    document()->SetInstanceValue(hit->attribute, hit->value);
    updateAll();
  } else if (mode_ == 3) {
    model()->setRuleBound(hit->attribute, hit->value);
    updateAll();
  }
}

void CMyScrollView::OnLButtonUp(QPoint point) {
  if (!dragging_) return;
  // Cleared before the strip is repainted, so that paintEvent no longer draws the line there.
  dragging_ = false;
  repaintDragLine(dragX_);
  setCursor(Cursor::Arrow);
  const int dropAxis = visualizer_->HitTestAxis(point.x());
  // Both numbers are display positions. Dropping axis 0 on axis 2 exchanges the two and leaves
  // axis 1 in place; a drop beside the axes or on the starting axis changes nothing.
  if (dropAxis >= 0 && dropAxis != dragAxis_) {
    visualizer_->SwapAttributes(static_cast<std::size_t>(dragAxis_), static_cast<std::size_t>(dropAxis));
    repaintCanvas();
  }
}

void CMyScrollView::repaintDragLine(int x) {
  // Three pixels wide around the line: for x = 100 the columns 99 to 101, down to the baseline.
  if (canvasWidget_ && visualizer_)
    canvasWidget_->update(QRect(x - 1, 0, 3, visualizer_->baseline() + 1));
}

void CMyScrollView::OnMouseMove(QPoint point) {
  if (!visualizer_) return;
  if (dragging_) {
    // The old strip has to be marked before dragX_ changes, or the previous line would stay on the
    // screen.
    repaintDragLine(dragX_);
    dragX_ = point.x();
    repaintDragLine(dragX_);
    return;
  }
  const CPCVisualizer::PointText text = visualizer_->DescribePoint(point.x(), point.y());
  CVisualiserFrame* owner = frame();
  // An empty name means no value was hit. The point can still be near an axis, and then the cursor
  // shows that it can be dragged.
  if (text.name.empty()) {
    if (owner) owner->setPointText({});
    setCursor(visualizer_->HitTestAxis(point.x()) >= 0 ? Cursor::SizeWE : Cursor::Arrow);
    return;
  }
  setCursor(Cursor::Cross);
  std::string description = text.name + " = " + text.value;
  // Gives, for example, "width = 2.5 3 instances"; a count of zero is left out.
  if (text.count != "0") description += " " + text.count + " instances";
  if (owner) owner->setPointText(description);
}

void CMyScrollView::OnLButtonDblClk(QPoint point) {
  if (mode_ != 1 || !visualizer_) return;
  CWaitCursor wait;
  if (visualizer_->OnAxisDoubleClick(point.x(), point.y())) repaintCanvas();
}

void CMyScrollView::OnContextMenu(QPoint point, QPoint screenPoint) {
  if (!visualizer_) return;
  unsigned menuId;
  if (mode_ == 1) {
    // Remembered because the command that follows carries no position. Menus of the other modes
    // leave it as it was.
    menuAxis_ = visualizer_->HitTestAxis(point.x());
    if (menuAxis_ < 0) return;
    menuId = AxisMenu;
  } else {
    menuId = mode_ == 2 ? ClassificationMenu : RulesMenu;
  }
  const CWinApp* app = CWinApp::instance();
  const CMenuDef* menu = app ? app->GetResources().FindMenu(menuId) : nullptr;
  if (!menu || menu->items.empty()) return;
  showPopupMenu(menu->items.front(), screenPoint.x(), screenPoint.y(), *this);
}

// Turns the display position into an attribute index: with attributes 0, 2 and 3 shown, position 1
// is attribute 2. The range is checked again on each call because the shown attributes may have
// changed since the menu opened.
std::size_t CMyScrollView::menuAttribute() const {
  const std::vector<std::size_t>& shown = model()->getShownAttributes();
  if (menuAxis_ < 0 || static_cast<std::size_t>(menuAxis_) >= shown.size())
    throw std::runtime_error("Illegal attribute index:" + std::to_string(menuAxis_));
  return shown[static_cast<std::size_t>(menuAxis_)];
}

void CMyScrollView::OnSetAttributeWeight() {
  const std::size_t attribute = menuAttribute();
  CEnterWeightDlg dialog;
  dialog.weightText = gcvtTrimmed(model()->getWeight(attribute), 15);
  if (!UIServices::current().runDialog(dialog)) return;
  model()->setWeight(attribute, dialog.weight());
  updateAll();
}

void CMyScrollView::OnShowFrequencyDistribution() {
  showValueDistribution(model()->getTrainingSet(), menuAttribute());
}

void CMyScrollView::OnRemoveAttribute() {
  CWaitCursor wait;
  // Called only for its range check, which throws before the model is touched; removeAttribute
  // takes the display position, not the attribute index.
  menuAttribute();
  model()->removeAttribute(static_cast<std::size_t>(menuAxis_));
  updateAll();
}

void CMyScrollView::OnClearInstance() {
  document()->ClearInstance();
  // Brings all instances back into the picture before updateAll redraws the views.
  ShowNeighbours(false);
  updateAll();
}

void CMyScrollView::OnShowAllInstances() {
  ShowNeighbours(false);
  updateAll();
}

void CMyScrollView::OnAddRuleToList() {
  // A refused rule keeps its bounds, so the user can go on correcting it; only an accepted one is
  // reset to make room for the next.
  if (!model()->addRule()) {
    visualiserWarning("The rule is not correct!");
    return;
  }
  model()->resetRules();
  updateAll();
}

void CMyScrollView::OnClearRule() {
  model()->resetRules();
  updateAll();
}
