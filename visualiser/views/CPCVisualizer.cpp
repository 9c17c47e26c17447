/*
 * Draws the model as parallel coordinates into an off-screen image and answers hit tests in the
 * same pixel coordinates. SetupDC creates the image, and until then Redraw does nothing. The
 * filters choose the instances in toDraw_, and Invalidate sets dirty_ so that Redraw clears the
 * image and draws axes and instances again. Heights from the model count upwards from the
 * baseline, so a height h lies at y = baseline_ - h throughout.
 */
#include "visualiser/views/CPCVisualizer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "runtime/NumberText.h"
#include "visualiser/model/CPCModel.h"
#include "visualiser/model/VisualiserText.h"

namespace {

const QColor white(255, 255, 255);
const QColor silver(192, 192, 192);
const QColor grey(128, 128, 128);
constexpr std::size_t nameLength = 15;

QColor toQColor(CPCColour colour) { return QColor(colour.red, colour.green, colour.blue); }

// A pen one pixel wide is cosmetic, which takes the raster engine's fast path for thin lines.
QPen pen(const QColor& colour, int width, Qt::PenStyle style = Qt::SolidLine) {
  QPen result(colour, width <= 1 ? 0 : width, style);
  // Flat caps keep the thick lines from reaching past their end points.
  result.setCapStyle(Qt::FlatCap);
  return result;
}

// A solid line one pixel wide written straight into the canvas, one pixel per step along
// its longer side with the other coordinate in 16.16 fixed point: the many instance lines
// cost a nanosecond or two a pixel instead of the painter's span fill. Both ends lie inside
// the image.
void drawThinLine(QRgb* bits, qsizetype stride, QPoint from, QPoint to, QRgb colour) {
  const int dx = to.x() - from.x(), dy = to.y() - from.y();
  const int steps = std::max(std::abs(dx), std::abs(dy));
  // A single point is written directly, since the slopes below divide by steps.
  if (steps == 0) {
    bits[from.y() * stride + from.x()] = colour;
    return;
  }
  // The 64-bit type keeps the shift by 16 from overflowing for large coordinates. From (0,0) to
  // (4,2) there are 4 steps of 1 in x and 0.5 in y.
  const std::int64_t xStep = (std::int64_t{dx} << 16) / steps, yStep = (std::int64_t{dy} << 16) / steps;
  // Starting half a pixel in turns the later shift into rounding: the line above writes (0,0),
  // (1,1), (2,1), (3,2), (4,2). Nothing is clipped, so the caller must make sure that both ends
  // lie in the image.
  std::int64_t x = (std::int64_t{from.x()} << 16) + 0x8000, y = (std::int64_t{from.y()} << 16) + 0x8000;
  for (int i = 0; i <= steps; ++i, x += xStep, y += yStep) bits[(y >> 16) * stride + (x >> 16)] = colour;
}

// A name of 15 characters stays whole; one of 20 becomes its first 15 and three dots.
std::string shortName(const std::string& name) {
  return name.size() > nameLength ? name.substr(0, nameLength) + "..." : name;
}

std::vector<std::size_t> everyInstance(const CPCModel& model) {
  std::vector<std::size_t> all(model.getInstanceCount());
  std::iota(all.begin(), all.end(), std::size_t{0});
  return all;
}

}  // namespace

// The width is reckoned from all attributes, hidden ones included, so the canvas keeps its size
// when axes are removed from the display. The 80 pixels beyond the axis height leave room for the
// labels above and below.
CPCVisualizer::CPCVisualizer(CPCModel& model)
    : model_(model),
      baseline_(model.getHeight() + top),
      axisHeight_(model.getHeight()),
      canvasWidth_(static_cast<int>(model.getAttributeCount() - 1) * spacing + 2 * margin),
      canvasHeight_(model.getHeight() + 80),
      toDraw_(everyInstance(model)) {
  labelFont_.setFamily("Times New Roman");
  labelFont_.setStyleHint(QFont::SansSerif);
  labelFont_.setPixelSize(15);
  labelFont_.setWeight(QFont::Normal);
}

void CPCVisualizer::SetupDC(const QFont& viewFont) {
  const QFontMetrics metrics(viewFont);
  textWidth_ = metrics.horizontalAdvance('m');
  textHeight_ = metrics.height() - 1;
  // The image is made once; a later call only measures the font again and redraws.
  if (canvas_.isNull()) canvas_ = QImage(canvasWidth_, canvasHeight_, QImage::Format_RGB32);
  Redraw();
}

void CPCVisualizer::Redraw() {
  if (canvas_.isNull()) return;
  if (dirty_) ClearBitmap();
  // The painter and the direct writes of the instance lines share one unshared buffer.
  canvas_.bits();
  QPainter painter(&canvas_);
  // The rule's band goes in first so that axes and instance lines stay visible on top of it, and
  // the new instance comes last so that nothing covers it. Without dirty_ only these overlays are
  // drawn, over the picture already there.
  if (mode_ == 3) DrawRule(painter);
  if (dirty_) {
    DrawAxes(painter);
    DrawInstances(painter);
  }
  if (mode_ == 2) DrawNewInstance(painter);
  dirty_ = false;
}

void CPCVisualizer::Invalidate() {
  dirty_ = true;
  Redraw();
}

void CPCVisualizer::ClearBitmap() {
  if (!canvas_.isNull()) canvas_.fill(Qt::black);
}

std::vector<std::size_t> CPCVisualizer::filteredInstances() const {
  // Filter 0 means all classes; otherwise the filter is the class index plus one, so filter 2
  // picks label 1. Instances with an unknown label appear under filter 0 only.
  if (classFilter_ == 0) return everyInstance(model_);
  std::vector<std::size_t> chosen;
  for (std::size_t j = 0; j < model_.getInstanceCount(); ++j) {
    const rtzLabel label = model_.getInstanceClass(j);
    if (!rtzIsUnknownLabel(label) && static_cast<long long>(label) + 1 == classFilter_) chosen.push_back(j);
  }
  return chosen;
}

void CPCVisualizer::ShowClass(int k) {
  // Choosing the class already shown returns here and so leaves a selection of passing lines in
  // place.
  if (k == classFilter_) return;
  ClearBitmap();
  classFilter_ = k;
  toDraw_ = filteredInstances();
  passingFilter_ = false;
  Invalidate();
}

void CPCVisualizer::SortAttributes(int sortMode) {
  model_.setSortMode(sortMode);
  Invalidate();
}

// Draws nothing itself; the new mode shows with the next Redraw.
void CPCVisualizer::SetMode(int mode) {
  mode_ = mode;
  toDraw_ = everyInstance(model_);
  passingFilter_ = false;
}

void CPCVisualizer::ShowNeighbours(bool on) {
  ClearBitmap();
  toDraw_ = on ? model_.getNeighbours() : everyInstance(model_);
  passingFilter_ = false;
  Invalidate();
}

void CPCVisualizer::SwapAttributes(std::size_t first, std::size_t second) {
  model_.swapAttributes(first, second);
  Invalidate();
}

bool CPCVisualizer::OnAxisDoubleClick(int x, int y) { return SelectPassingInstances(x, y); }

// Returns the display position, not the attribute index. Where two axes are in reach, the lower
// position wins.
int CPCVisualizer::HitTestAxis(int x) const {
  const std::size_t shown = model_.getShownAttributes().size();
  for (std::size_t i = 0; i < shown; ++i)
    if (std::abs(axisX(i) - x) <= axisReach) return static_cast<int>(i);
  return -1;
}

std::optional<CPCVisualizer::ValueHit> CPCVisualizer::HitTestValue(int x, int y) const {
  const int axis = HitTestAxis(x);
  if (axis < 0) return std::nullopt;
  const std::size_t attribute = model_.getShownAttributes()[static_cast<std::size_t>(axis)];
  // Image rows grow downwards, so this turns y into a height above the baseline.
  const int height = baseline_ - y;
  if (model_.isNominalAttribute(attribute)) {
    // The unknown position is tested before the values and reported as -1, which no value index
    // can be.
    if (std::abs(height - model_.getUnknownPosition(attribute)) <= valueReach) return ValueHit{attribute, -1.0};
    for (std::size_t v = 0; v < model_.getValueCount(attribute); ++v)
      if (std::abs(height - model_.getNCPos(attribute, v)) <= valueReach)
        return ValueHit{attribute, static_cast<double>(v)};
    return std::nullopt;
  }
  // The weight scales the used part of the axis. With weight 0.5 and an axis height of 400 the
  // span is 200; a click at height 50 between a minimum of 10 and a maximum of 30 gives 10 + 20 *
  // 50 / 200 = 15. Points on the baseline or above the span hit nothing.
  const double span = model_.getWeight(attribute) * axisHeight_;
  if (height <= 0 || height > span) return std::nullopt;
  const double min = model_.getMinValue(attribute), max = model_.getMaxValue(attribute);
  return ValueHit{attribute, min + (max - min) * height / span};
}

CPCVisualizer::PointText CPCVisualizer::DescribePoint(int x, int y) const {
  const std::optional<ValueHit> hit = HitTestValue(x, y);
  if (!hit) return {};
  const std::size_t attribute = hit->attribute;
  PointText text{model_.getAttributeName(attribute), {}, {}};
  // Tested before the value is formatted, because on a continuous axis HitTestValue returns a
  // number even close to the unknown position.
  if (std::abs(baseline_ - y - model_.getUnknownPosition(attribute)) <= valueReach) {
    text.value = "Unknown";
    text.count = std::to_string(model_.getUnknownFrequency(attribute));
    return text;
  }
  text.value = model_.isNominalAttribute(attribute) ? model_.getNCName(attribute, hit->value) : crt::gcvt(hit->value, 10);
  text.count = std::to_string(model_.getFrequency(attribute, hit->value));
  return text;
}

bool CPCVisualizer::SelectPassingInstances(int x, int y) {
  const int axis = HitTestAxis(x);
  std::vector<std::size_t> passing;
  if (axis >= 0) {
    const std::size_t attribute = model_.getShownAttributes()[static_cast<std::size_t>(axis)];
    const int height = baseline_ - y;
    // Searches all instances of the class filter and not those now drawn, so a second double-click
    // makes a fresh choice instead of narrowing the first.
    for (std::size_t j : filteredInstances())
      if (std::abs(model_.getExampleValue(j, attribute) - height) <= axisReach) passing.push_back(j);
  }
  // A point with lines passing it selects them; a point with none lifts an earlier selection. With
  // neither, false tells the caller that the picture has not changed.
  if (!passing.empty()) {
    toDraw_ = std::move(passing);
    passingFilter_ = true;
  } else if (passingFilter_) {
    toDraw_ = filteredInstances();
    passingFilter_ = false;
  } else {
    return false;
  }
  Invalidate();
  return true;
}

void CPCVisualizer::DrawAxes(QPainter& painter) {
  const std::vector<std::size_t>& shown = model_.getShownAttributes();
  if (shown.empty()) return;
  painter.setFont(labelFont_);
  painter.setPen(pen(white, 1));
  painter.drawLine(left, baseline_, axisX(shown.size() - 1), baseline_);
  const QFontMetrics metrics(labelFont_);
  const auto centred = [&](int x, int y, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    const int width = metrics.horizontalAdvance(shown);
    painter.drawText(QRect(LabelLeft(x, width), y, width + 1, 2 * textHeight_), Qt::AlignLeft | Qt::AlignTop, shown);
  };
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::size_t attribute = shown[i];
    const int x = axisX(i);
    painter.drawLine(x, baseline_, x, top);
    painter.drawLine(x - 3, top, x + 3, top);
    // Continuous axes show their minimum below the baseline and their maximum above the top;
    // nominal ones have no range to show. The name goes one text line further down, clear of the
    // minimum.
    if (!model_.isNominalAttribute(attribute)) {
      centred(x, baseline_ + 3, gcvtTrimmed(model_.getMinValue(attribute), 5));
      centred(x, top - textHeight_, gcvtTrimmed(model_.getMaxValue(attribute), 5));
    }
    centred(x, baseline_ + textHeight_ + 3, shortName(model_.getAttributeName(attribute)));
  }
}

void CPCVisualizer::DrawInstances(QPainter& painter) {
  // Comes before the early return, so the counts are reset even when no axis is shown.
  model_.resetFrequencies();
  if (model_.getShownAttributes().empty()) return;
  for (std::size_t j : toDraw_) DrawInstance(painter, j);
}

// Splits a segment at its middle so that each half shows whether its own end is known. From (0,0)
// to (100,40) with only the first end known, the known pen draws to (50,20) and the unknown pen
// the rest.
template <class Known, class Unknown>
void CPCVisualizer::drawHalves(QPainter& painter, QPoint from, QPoint to, bool fromKnown, bool toKnown, Known known,
                               Unknown unknown) {
  if (fromKnown && toKnown) {
    painter.setPen(known);
    painter.drawLine(from, to);
    return;
  }
  const QPoint middle((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
  painter.setPen(fromKnown ? known : unknown);
  painter.drawLine(from, middle);
  painter.setPen(toKnown ? known : unknown);
  painter.drawLine(middle, to);
}

void CPCVisualizer::DrawInstance(QPainter& painter, std::size_t instance) {
  const std::vector<CPCLinePoint> line = model_.instanceLine(instance);
  if (line.empty()) return;
  const QColor colour = toQColor(classColour(model_.getInstanceClass(instance)));
  bool allKnown = true;
  // points_ is a member so that its memory is reused from one instance to the next.
  points_.resize(static_cast<int>(line.size()));
  for (std::size_t i = 0; i < line.size(); ++i) {
    points_[static_cast<int>(i)] = QPoint(axisX(i), baseline_ - line[i].position);
    allKnown = allKnown && line[i].known;
  }
  // drawThinLine does not clip, so it is used only when the whole line lies inside the canvas.
  // Lines that reach outside go to the painter, which clips them, as do lines with unknown values,
  // which need dotted halves.
  if (allKnown && canvas_.rect().contains(points_.boundingRect())) {
    auto* bits = reinterpret_cast<QRgb*>(canvas_.bits());
    // The stride is counted in pixels, because bits is indexed as QRgb and not as bytes.
    const qsizetype stride = canvas_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    for (int i = 0; i + 1 < points_.size(); ++i) drawThinLine(bits, stride, points_[i], points_[i + 1], colour.rgb());
    return;
  }
  const QPen solid = pen(colour, 1);
  if (allKnown) {
    painter.setPen(solid);
    painter.drawPolyline(points_);
    return;
  }
  const QPen dotted = pen(colour, 1, Qt::DotLine);
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    drawHalves(painter, points_[static_cast<int>(i)], points_[static_cast<int>(i + 1)], line[i].known, line[i + 1].known,
               solid, dotted);
}

void CPCVisualizer::DrawNewInstance(QPainter& painter) {
  const std::vector<std::size_t>& shown = model_.getShownAttributes();
  const std::vector<int> positions = model_.instancePositions();
  // There must be one position for each shown axis; otherwise nothing is drawn.
  if (shown.empty() || positions.size() != shown.size()) return;
  const std::size_t classAttribute = model_.getClassAttribute();
  // When the class axis is not among the shown ones, the last axis takes its place in the test
  // below.
  std::size_t classAt = shown.size() - 1;
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i] == classAttribute) classAt = i;
  const auto point = [&](std::size_t i) { return QPoint(axisX(i), baseline_ - positions[i]); };

  // While the class has no position, only the values set so far are drawn, in white. Positions 30,
  // 60, -1, 80, -1 give a line between the first two axes, a dot on the second and a dot on the
  // fourth.
  if (positions[classAt] < 0) {
    painter.setPen(pen(white, 4));
    painter.setBrush(white);
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
      if (positions[i] < 0) continue;
      if (positions[i + 1] >= 0)
        painter.drawLine(point(i), point(i + 1));
      else
        painter.drawEllipse(QRect(point(i) - QPoint(1, 1), QSize(3, 3)));
    }
    painter.setBrush(Qt::NoBrush);
    return;
  }
  // With a class position the line takes the class colour, and its halves are 4 pixels wide at
  // known values and 2 at unknown ones.
  const QColor colour = toQColor(classColour(static_cast<std::uint64_t>(model_.getInstanceValue(classAttribute))));
  const auto known = [&](std::size_t i) { return !rtzIsUnknownValue(model_.getInstanceValue(shown[i])); };
  for (std::size_t i = 0; i + 1 < shown.size(); ++i)
    drawHalves(painter, point(i), point(i + 1), known(i), known(i + 1), pen(colour, 4), pen(colour, 2));
}

void CPCVisualizer::DrawRule(QPainter& painter) {
  const std::vector<std::size_t>& shown = model_.getShownAttributes();
  const std::vector<int> lower = model_.ruleLowerPositions();
  const std::vector<int> upper = model_.ruleUpperPositions();
  if (shown.empty() || lower.size() != shown.size() || upper.size() != shown.size()) return;
  const std::size_t last = shown.size() - 1;
  const int ruleClass = model_.ruleClass();
  // The class colour is used only when both bounds on the last shown axis meet and the rule has a
  // class; otherwise the edges are silver.
  const QColor edge = lower[last] == upper[last] && ruleClass >= 0 ? toQColor(classColour(ruleClass)) : silver;
  const auto at = [&](std::size_t i, const std::vector<int>& heights) { return QPoint(axisX(i), baseline_ - heights[i]); };
  for (std::size_t i = 0; i < last; ++i) {
    // A negative lower position on either axis leaves out the band between the two.
    if (lower[i] < 0 || lower[i + 1] < 0) continue;
    // The corners run around the band, lower edge forwards and upper edge back; in another order
    // the sides would cross.
    const QPoint band[4] = {at(i, lower), at(i + 1, lower), at(i + 1, upper), at(i, upper)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey);
    painter.drawPolygon(band, 4, Qt::WindingFill);
    painter.setBrush(Qt::NoBrush);
    // The edges are drawn after the fill, which would otherwise cover half their width.
    painter.setPen(pen(edge, 3));
    painter.drawLine(band[0], band[1]);
    painter.drawLine(band[3], band[2]);
  }
}
