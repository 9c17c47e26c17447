/*
 * Places cubic Bezier control points through evenly spaced heights and finds curve points by their
 * position on the chosen axis. fromRow lays out three control points per segment plus one closing
 * point, and evaluate relies on that layout to pick the segment for t. settle then narrows that
 * segment until one of its ends is close enough to the target.
 */
#include "views3d/BezierCurve.h"

namespace {

Point3D lerp(const Point3D& a, const Point3D& b, double s) { return a * (1.0 - s) + b * s; }

// Splitting converges within a few dozen rounds for every tangent the options allow; the
// cap keeps a degenerate segment from looping.
constexpr int maxSplits = 200;

}  // namespace

BezierCurve BezierCurve::fromRow(Axis axis, const std::vector<double>& heights, double spacing, double across,
                                 double tangent, double precision) {
  BezierCurve curve(axis, precision);
  const auto point = [&](double position, double height) {
    return axis == Axis::X ? Point3D{position, height, across} : Point3D{across, height, position};
  };
  const std::size_t m = heights.size();
  // Heights 2 and 5 with spacing 1 and tangent 0.3 give positions 0, 0.3, 0.7 and, from the
  // closing point, 1, at heights 2, 2, 5 and 5. Each segment ends on the first point of the next,
  // so m heights make 3(m - 1) + 1 points; an empty row makes none, and evaluate then returns
  // false.
  for (std::size_t k = 0; k + 1 < m; ++k) {
    const double here = static_cast<double>(k) * spacing;
    const double next = static_cast<double>(k + 1) * spacing;
    curve.points_.push_back(point(here, heights[k]));
    curve.points_.push_back(point(here + tangent, heights[k]));
    curve.points_.push_back(point(next - tangent, heights[k + 1]));
  }
  if (m > 0) curve.points_.push_back(point(static_cast<double>(m - 1) * spacing, heights[m - 1]));
  curve.end_ = m > 0 ? static_cast<double>(m - 1) * spacing : 0.0;
  return curve;
}

BezierCurve BezierCurve::fromRowX(const std::vector<double>& heights, double spacing, double z, double tangent,
                                  double precision) {
  return fromRow(Axis::X, heights, spacing, z, tangent, precision);
}

BezierCurve BezierCurve::fromRowZ(const std::vector<double>& heights, double x, double spacing, double tangent,
                                  double precision) {
  return fromRow(Axis::Z, heights, spacing, x, tangent, precision);
}

bool BezierCurve::evaluate(double t, Point3D& point) const {
  if (t < 0.0 || t > 1.0 || points_.empty()) return false;
  const std::size_t segments = (points_.size() - 1) / 3;
  // Four heights make three segments: t = 0.5 gives 1.5, cut to segment 1, whose control points
  // are 3 to 6.
  const std::size_t first = segments == 0 ? 0 : 3 * static_cast<std::size_t>(t / (1.0 / static_cast<double>(segments)));
  // At t = 1, or with a single height, no segment starts here, so the last point is the answer.
  if (first >= 3 * segments) {
    point = points_.back();
    return true;
  }
  const double target = (1.0 - t) * start_ + t * end_;
  point = settle(target, points_[first], points_[first + 1], points_[first + 2], points_[first + 3]);
  return true;
}

// De Casteljau splitting at the chord's guess of the target, keeping the half that holds
// it, until an end of the segment lies within the precision of the target.
Point3D BezierCurve::settle(double target, Point3D p0, Point3D p1, Point3D p2, Point3D p3) const {
  for (int round = 0; round < maxSplits; ++round) {
    if (target - along(p0) < precision_) return p0;
    if (along(p3) - target < precision_) return p3;
    // Both ends are now at least the precision away from the target, on opposite sides, so with a
    // positive precision the divisor is not zero and s lies between 0 and 1.
    const double s = (target - along(p0)) / (along(p3) - along(p0));
    // After three levels of interpolation m is on the curve; p0, b, g, m control the part before
    // it and m, j, g2, p3 the part after.
    const Point3D b = lerp(p0, p1, s), a = lerp(p1, p2, s), g2 = lerp(p2, p3, s);
    const Point3D g = lerp(b, a, s), j = lerp(a, g2, s);
    const Point3D m = lerp(g, j, s);
    if (target <= along(m)) {
      if (along(m) <= along(p0)) {
        p1 = g, p2 = b, p3 = p0, p0 = m;
      } else {
        p1 = b, p2 = g, p3 = m;
      }
    } else if (along(m) >= along(p3)) {
      p0 = p3, p1 = g2, p2 = j, p3 = m;
    } else {
      p0 = m, p1 = j, p2 = g2;
    }
  }
  return p0;
}
