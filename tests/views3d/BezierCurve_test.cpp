/*
 * Checks smooth curves laid through a row of heights at equal spacing, along x or along z. A curve
 * is built from the heights, then asked for a point at a parameter from 0 to 1 that covers its
 * whole length. Data points at the ends are compared exactly; points in between are found by
 * splitting and so get a tolerance.
 */
#include "views3d/BezierCurve.h"

#include <gtest/gtest.h>

namespace {

constexpr double precision = 0.001;
// The splitting stops within the precision along the axis; the height may be off by the
// curve's slope times that.
constexpr double near = 0.003;

Point3D at(const BezierCurve& curve, double t) {
  // The filling of -1 makes a coordinate that evaluate did not set stand out.
  Point3D p{-1, -1, -1};
  EXPECT_TRUE(curve.evaluate(t, p)) << t;
  return p;
}

}  // namespace

TEST(BezierCurveTest, ControlPointsHaveFlatTangentsAtTheDataPoints) {
  // The data points lie at x = 0, 2 and 4. Each handle is 0.5 away along x at the height of its
  // own data point, which makes the tangent flat there: the point at 2 has handles at 1.5 and 2.5,
  // both at height 1.
  const BezierCurve curve = BezierCurve::fromRowX({0.5, 1.0, 0.0}, 2.0, 0.25, 0.5, precision);
  const std::vector<Point3D> expected{{0, 0.5, 0.25},   {0.5, 0.5, 0.25}, {1.5, 1.0, 0.25}, {2, 1.0, 0.25},
                                      {2.5, 1.0, 0.25}, {3.5, 0.0, 0.25}, {4, 0.0, 0.25}};
  EXPECT_EQ(curve.controlPoints(), expected);
  EXPECT_EQ(curve.start(), 0.0);
  EXPECT_EQ(curve.end(), 4.0);
}

TEST(BezierCurveTest, EndsReturnTheFirstAndLastDataPoints) {
  const BezierCurve curve = BezierCurve::fromRowX({0.2, 0.9, 0.4}, 1.0, 0.0, 1.0 / 3, precision);
  EXPECT_EQ(at(curve, 0.0), (Point3D{0, 0.2, 0}));
  EXPECT_EQ(at(curve, 1.0), (Point3D{2, 0.4, 0}));
}

TEST(BezierCurveTest, HeightsBetweenTheDataPointsFollowTheCubic) {
  // Control points (0,0) (1/3,0) (2/3,1) (1,1): x(s) = s and y(s) = 3 s^2 - 2 s^3.
  const BezierCurve two = BezierCurve::fromRowX({0.0, 1.0}, 1.0, 0.0, 1.0 / 3, precision);
  EXPECT_EQ(two.controlPoints().size(), 4u);
  EXPECT_NEAR(at(two, 0.5).y, 0.5, near);
  EXPECT_NEAR(at(two, 0.25).x, 0.25, precision);
  // With s = 0.25 the cubic gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(at(two, 0.25).y, 0.15625, near);
  // The second segment of 0, 1, 0 with spacing 2, at its middle x = 3: halfway down.
  const BezierCurve three = BezierCurve::fromRowX({0.0, 1.0, 0.0}, 2.0, 0.0, 2.0 / 3, precision);
  // The parameter runs over the whole curve, not over one segment: 0.75 of the length 4 is x = 3.
  EXPECT_NEAR(at(three, 0.75).y, 0.5, near);
  EXPECT_NEAR(at(three, 0.75).x, 3.0, precision);
}

TEST(BezierCurveTest, EqualHeightsGiveTheSameHeightEverywhere) {
  const BezierCurve curve = BezierCurve::fromRowX({0.7, 0.7, 0.7, 0.7}, 0.5, 0.0, 0.5 / 3, precision);
  for (int i = 0; i <= 20; ++i) EXPECT_DOUBLE_EQ(at(curve, i / 20.0).y, 0.7) << i;
}

TEST(BezierCurveTest, CrossCurvesRunAlongZAtTheirWidth) {
  const BezierCurve curve = BezierCurve::fromRowZ({0.0, 1.0}, 0.7, 1.0, 1.0 / 3, precision);
  const Point3D p = at(curve, 0.5);
  // The fixed coordinate is compared exactly, since it is the same in all the control points.
  EXPECT_EQ(p.x, 0.7);
  EXPECT_NEAR(p.z, 0.5, precision);
  EXPECT_NEAR(p.y, 0.5, near);
}

TEST(BezierCurveTest, AParameterOutsideTheCurveLeavesThePointAlone) {
  const BezierCurve curve = BezierCurve::fromRowX({0.0, 1.0}, 1.0, 0.0, 1.0 / 3, precision);
  // Values just past either end are refused, not clamped to the end points.
  for (double t : {-0.01, 1.01}) {
    Point3D p{9, 9, 9};
    EXPECT_FALSE(curve.evaluate(t, p));
    EXPECT_EQ(p, (Point3D{9, 9, 9}));
  }
  // A single height is a curve of one point.
  Point3D p;
  EXPECT_TRUE(BezierCurve::fromRowX({0.4}, 1.0, 0.3, 1.0, precision).sample(1, 3, p));
  EXPECT_EQ(p, (Point3D{0, 0.4, 0.3}));
}
