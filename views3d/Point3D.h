#pragma once

// A point or vector of the 3D scene.
struct Point3D {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  Point3D operator+(const Point3D& other) const { return {x + other.x, y + other.y, z + other.z}; }
  Point3D operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
  bool operator==(const Point3D&) const = default;
};
