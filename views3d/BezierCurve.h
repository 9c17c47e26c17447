#pragma once
#include <vector>

#include "views3d/Point3D.h"

// A piecewise cubic Bezier curve through a row of heights, with flat tangents at the data
// points, laid along the X axis (through one feature's bins) or the Z axis (across the
// features). A point is found by the position along that axis, not by the curve's own
// parameter, so the samples of every curve line up.
class BezierCurve {
 public:
  enum class Axis { X, Z };

  // The curve through (k d, h[k], z); each tangent reaches tangent along X.
  static BezierCurve fromRowX(const std::vector<double>& heights, double spacing, double z, double tangent,
                              double precision);
  // The curve through (x, h[k], k d); the tangents lie along Z.
  static BezierCurve fromRowZ(const std::vector<double>& heights, double x, double spacing, double tangent,
                              double precision);

  // The point at the axis position start + t (end - start); false (point untouched) for
  // a t outside [0, 1].
  bool evaluate(double t, Point3D& point) const;
  bool sample(int i, int n, Point3D& point) const { return evaluate(static_cast<double>(i) / n, point); }

  const std::vector<Point3D>& controlPoints() const { return points_; }
  double start() const { return start_; }
  double end() const { return end_; }

 private:
  BezierCurve(Axis axis, double precision) : axis_(axis), precision_(precision) {}
  static BezierCurve fromRow(Axis axis, const std::vector<double>& heights, double spacing, double across,
                             double tangent, double precision);
  double along(const Point3D& point) const { return axis_ == Axis::X ? point.x : point.z; }
  Point3D settle(double target, Point3D p0, Point3D p1, Point3D p2, Point3D p3) const;

  Axis axis_;
  double precision_;
  std::vector<Point3D> points_;
  double start_ = 0.0;
  double end_ = 0.0;
};
