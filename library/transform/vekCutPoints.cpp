#include "transform/vekCutPoints.h"

#include "runtime/NumberText.h"

namespace vekCutPoints {

std::vector<double> ofClusters(const std::list<vekValueCluster>& clusters) {
  std::vector<double> points;
  if (clusters.empty()) return points;
  points.push_back(clusters.front().low);
  for (auto it = clusters.begin(), next = std::next(it); next != clusters.end(); it = next++)
    points.push_back((it->high + next->low) / 2);
  points.push_back(clusters.back().high);
  return points;
}

int intervalCount(const std::vector<double>& points) {
  return points.empty() ? 0 : static_cast<int>(points.size()) - 1;
}

int intervalOf(const std::vector<double>& points, double value) {
  const std::size_t k = points.size() - 1;
  std::size_t i = 1;
  while (i < k && value > points[i]) ++i;
  return static_cast<int>(i - 1);
}

std::pair<double, double> bounds(const std::vector<double>& points, int index) {
  const int last = static_cast<int>(points.size()) - 2;
  if (last < 0) return {points.empty() ? 0.0 : points.front(), points.empty() ? 0.0 : points.back()};
  const auto i = static_cast<std::size_t>(index < 0 ? 0 : index > last ? last : index);
  return {points[i], points[i + 1]};
}

std::string intervalText(const std::vector<double>& points, int index, int digits) {
  const auto [low, high] = bounds(points, index);
  return "(" + crt::formatGeneral(low, digits) + "," + crt::formatGeneral(high, digits) + "]";
}

}  // namespace vekCutPoints
