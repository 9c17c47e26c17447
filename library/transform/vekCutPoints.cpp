/*
 * Turns ordered value clusters into k + 1 cut points, by which values are then placed and interval
 * bounds looked up; interval texts come from the points' printed forms.
 */
#include "transform/vekCutPoints.h"

#include <numeric>

namespace vekCutPoints {

std::vector<double> ofClusters(const std::list<vekValueCluster>& clusters) {
  std::vector<double> points;
  if (clusters.empty()) return points;
  points.push_back(clusters.front().low);
  // A single cluster skips this loop, leaving just its low and high, hence one interval.
  for (auto it = clusters.begin(), next = std::next(it); next != clusters.end(); it = next++)
    // The plain sum of two values near the largest double overflows; their midpoint does not.
    points.push_back(std::midpoint(it->high, next->low));
  points.push_back(clusters.back().high);
  return points;
}

int intervalCount(const std::vector<double>& points) {
  return points.empty() ? 0 : static_cast<int>(points.size()) - 1;
}

int intervalOf(const std::vector<double>& points, double value) {
  const std::size_t k = points.size() - 1;
  // With points 0, 2, 5, 9, value 5 stops at i = 2 and gets interval 1; value 100 stops at k = 3
  // and gets interval 2.
  std::size_t i = 1;
  while (i < k && value > points[i]) ++i;
  return static_cast<int>(i - 1);
}

std::pair<double, double> bounds(const std::vector<double>& points, int index) {
  if (points.empty()) return {0.0, 0.0};
  if (points.size() == 1) return {points.front(), points.front()};
  const int last = static_cast<int>(points.size()) - 2;
  const auto i = static_cast<std::size_t>(index < 0 ? 0 : index > last ? last : index);
  return {points[i], points[i + 1]};
}

// Unlike in bounds, the index is not clamped: it must lie in 0 to size - 2.
std::string intervalText(const std::vector<std::string>& printedPoints, int index) {
  const auto i = static_cast<std::size_t>(index);
  return "(" + printedPoints[i] + "," + printedPoints[i + 1] + "]";
}

}  // namespace vekCutPoints
