#pragma once
#include <QPoint>
#include <memory>

#include "docview/CWindowView.h"
#include "visualiser/views/CPCVisualizer.h"

class CMainDoc;
class CPCModel;
class CVisualiserFrame;

// The visualiser's right pane: the model drawn as parallel coordinates in a scrolling
// window, and the mouse turned into model edits by the frame's mode. Mode 1 drags axes
// into another order, filters the lines passing a point and weights, hides and shows the
// distribution of the attribute under the context menu; mode 2 sets the new instance's
// values by clicks on the axes; mode 3 sets the current rule's bounds. Points are in
// canvas coordinates.
class CMyScrollView : public CWindowView {
 public:
  enum Command : unsigned {
    SetAttributeWeight = 32783,
    ShowFrequencyDistribution = 33100,
    RemoveAttribute = 32786,
    ClassifyInstance = 32801,
    ClearInstance = 32798,
    ShowAllInstances = 32799,
    AddRuleToList = 32802,
    ClearRule = 32803,
  };
  enum Menu : unsigned { AxisMenu = 115, RulesMenu = 164, ClassificationMenu = 165 };
  enum class Cursor { Arrow, SizeWE, Cross };

  CMyScrollView();
  ~CMyScrollView() override;

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, long hint, CObject* hintObject) override;
  void Invalidate() override;
  // The canvas as the window shows it, on one page.
  void OnPrint(QPainter& painter, CPrintInfo& info) override;

  void ShowClass(int classFilter);
  void SortAttributes(int sortMode);
  void SetMode(int mode);
  void ShowNeighbours(bool on);

  void OnLButtonDown(QPoint point);
  void OnLButtonUp(QPoint point);
  void OnMouseMove(QPoint point);
  void OnLButtonDblClk(QPoint point);
  // Shows the mode's context menu at the screen point.
  void OnContextMenu(QPoint point, QPoint screenPoint);

  // Null without a model.
  CPCVisualizer* GetVisualizer() const { return visualizer_.get(); }
  int GetMode() const { return mode_; }
  Cursor GetCursor() const { return cursor_; }
  bool IsDragging() const { return dragging_; }
  // The display position of the axis under the last context menu, or -1.
  int GetMenuAxis() const { return menuAxis_; }

 protected:
  QWidget* MakeWidget(QWidget* parent) override;

 private:
  CMainDoc* document() const;
  CPCModel* model() const;
  CVisualiserFrame* frame() const;
  void updateAll();
  void setCursor(Cursor cursor);
  void repaintCanvas();
  void repaintDragLine(int x);
  // The attribute under the last context menu; throws when there is none.
  std::size_t menuAttribute() const;
  void OnSetAttributeWeight();
  void OnShowFrequencyDistribution();
  void OnRemoveAttribute();
  void OnClearInstance();
  void OnShowAllInstances();
  void OnAddRuleToList();
  void OnClearRule();

  std::unique_ptr<CPCVisualizer> visualizer_;
  QWidget* canvasWidget_ = nullptr;
  int mode_ = 1;
  bool dragging_ = false;
  int dragAxis_ = -1;
  int menuAxis_ = -1;
  int dragX_ = -1;
  Cursor cursor_ = Cursor::Arrow;
  friend class ParallelCanvas;
};
