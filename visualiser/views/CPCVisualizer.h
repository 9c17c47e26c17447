#pragma once
#include <QFont>
#include <QImage>
#include <QPolygon>
#include <optional>
#include <string>
#include <vector>

#include "visualiser/model/CPCPalette.h"

class CPCModel;
class QPainter;

// Draws a visualiser model as parallel coordinates into a canvas that the view copies to
// the screen: one axis per shown attribute in display order, one line per training
// instance in its class colour, the new instance (classification mode) and the current
// rule as a band (rules mode). It answers the view's hit tests and keeps the list of
// instances to draw (class filter, neighbours, instances passing through a point).
// The whole picture is drawn again only when dirty; the band and the new instance are
// drawn over the canvas in their modes.
class CPCVisualizer {
 public:
  static constexpr int left = 40;
  static constexpr int top = 20;
  static constexpr int spacing = 130;
  static constexpr int margin = 40;
  static constexpr int axisReach = 2;   // px either side of an axis that hit it
  static constexpr int valueReach = 4;  // px around a nominal value's place

  explicit CPCVisualizer(CPCModel& model);

  // Measures "m" in the view's font, makes the canvas when there is none, then draws.
  void SetupDC(const QFont& viewFont);
  void Redraw();
  void Invalidate();
  void ClearBitmap();

  // 0 every class, k the instances of class index k - 1.
  void ShowClass(int k);
  void SortAttributes(int sortMode);
  // Every instance is drawn again; nothing is redrawn yet.
  void SetMode(int mode);
  void ShowNeighbours(bool on);
  void SwapAttributes(std::size_t first, std::size_t second);
  // The passing filter at the point; true when the list of instances to draw changed.
  bool OnAxisDoubleClick(int x, int y);

  // The display position of the first shown axis within 2 px of x, or -1.
  int HitTestAxis(int x) const;
  struct ValueHit {
    std::size_t attribute;
    double value;  // in the attribute's own units; -1 for a nominal attribute's unknown value
  };
  std::optional<ValueHit> HitTestValue(int x, int y) const;
  struct PointText {
    std::string name, value, count;
  };
  // Empty texts where nothing is hit.
  PointText DescribePoint(int x, int y) const;

  static CPCColour GetClassColor(std::uint64_t classIndex) { return classColour(classIndex); }

  const QImage& canvas() const { return canvas_; }
  int canvasWidth() const { return canvasWidth_; }
  int canvasHeight() const { return canvasHeight_; }
  int baseline() const { return baseline_; }
  int axisX(std::size_t displayPosition) const { return left + spacing * static_cast<int>(displayPosition); }
  // The left edge of a text centred on an axis; a text wider than the room left of the
  // first axis starts at the canvas's edge instead of being cut there.
  static int LabelLeft(int axis, int textWidth) { return axis - textWidth / 2 < 0 ? 0 : axis - textWidth / 2; }
  int mode() const { return mode_; }
  bool isDirty() const { return dirty_; }
  int classFilter() const { return classFilter_; }
  bool hasPassingFilter() const { return passingFilter_; }
  const std::vector<std::size_t>& instancesToDraw() const { return toDraw_; }
  int textWidth() const { return textWidth_; }
  int textHeight() const { return textHeight_; }

 private:
  void DrawAxes(QPainter& painter);
  void DrawInstances(QPainter& painter);
  void DrawInstance(QPainter& painter, std::size_t instance);
  void DrawNewInstance(QPainter& painter);
  void DrawRule(QPainter& painter);
  bool SelectPassingInstances(int x, int y);
  // The instances of the class filter.
  std::vector<std::size_t> filteredInstances() const;
  // A line between two points drawn as two halves where a value is unknown: each half
  // in the style of the value at its own end.
  template <class Known, class Unknown>
  void drawHalves(QPainter& painter, QPoint from, QPoint to, bool fromKnown, bool toKnown, Known known, Unknown unknown);

  CPCModel& model_;
  QImage canvas_;
  QFont labelFont_;
  int classFilter_ = 0;
  int baseline_;
  int axisHeight_;
  int canvasWidth_;
  int canvasHeight_;
  int textWidth_ = 12;
  int textHeight_ = 16;
  int mode_ = 1;
  bool dirty_ = true;
  bool passingFilter_ = false;
  std::vector<std::size_t> toDraw_;
  QPolygon points_;  // one instance's line, kept between instances
};
