#include "evaluate/vekSplitter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "dataset/vekRandom.h"

int apportion(int n, const std::vector<double>& proportions, std::vector<int>& counts) {
  counts.clear();
  int remaining = n;
  double mass = 1.0;
  int total = 0;
  for (double p : proportions) {
    if (mass <= 0) {
      counts.push_back(0);
      continue;
    }
    const double share = std::min(p / mass, 1.0);
    const int count = static_cast<int>(std::trunc(share * remaining + 0.499999));
    counts.push_back(count);
    remaining -= count;
    total += count;
    mass -= p;
  }
  return total;
}

int bucketOf(const std::vector<int>& counts, int position) {
  int rest = position;
  for (std::size_t part = 0; part < counts.size(); ++part) {
    rest -= counts[part];
    if (counts[part] != 0 && rest < 0) return static_cast<int>(part);
  }
  throw std::out_of_range("Out of range. No part at position " + std::to_string(position));
}

namespace {

// One selection sampling: the examples still to visit and the shares still to give out.
struct ClassSplitInfo {
  int unvisited = 0;
  std::vector<int> counts;  // declared before toPlace, whose initialiser fills it
  int toPlace = 0;

  ClassSplitInfo(int examples, const std::vector<double>& proportions)
      : unvisited(examples), toPlace(apportion(examples, proportions, counts)) {}

  // Visits the next example: a draw k below the shares still to give out places it.
  void offer(int k, const vekExample& example, const std::vector<vekDataSet*>& targets) {
    if (k < toPlace) {
      const auto part = static_cast<std::size_t>(bucketOf(counts, k));
      if (vekDataSet* target = targets[part]) target->addItem(example);
      --counts[part];
      --toPlace;
    }
    --unvisited;
  }
};

void requireOneTargetPerProportion(const std::vector<vekDataSet*>& targets, const std::vector<double>& proportions) {
  if (targets.size() != proportions.size())
    throw std::invalid_argument("Every part of a split needs one target and one proportion");
}

}  // namespace

bool vekSplitter::splitInTwo(vekDataSet& source, vekDataSet* target, double proportion) {
  return split(source, {target}, {proportion});
}

bool vekSimpleSplitter::split(vekDataSet& source, const std::vector<vekDataSet*>& targets,
                              const std::vector<double>& proportions) {
  requireOneTargetPerProportion(targets, proportions);
  ClassSplitInfo all(static_cast<int>(source.getItemCount()), proportions);
  // Every example costs one draw, also once nothing is left to place.
  for (const vekExample& example : source.items()) all.offer(randomBelow(all.unvisited), example, targets);
  return true;
}

bool vekStratifiedSplitter::split(vekDataSet& source, const std::vector<vekDataSet*>& targets,
                                  const std::vector<double>& proportions) {
  requireOneTargetPerProportion(targets, proportions);
  if (!source.isCalibrated()) throw std::invalid_argument("DS is not calibrated");
  const auto classIndex = static_cast<std::size_t>(source.getClassIndex());
  // Counted from the examples themselves, so that no cached index can disagree with them.
  std::map<double, int, vekValueLess> classSizes;
  for (const vekExample& example : source.items()) ++classSizes[example.sample[classIndex]];
  std::map<double, ClassSplitInfo, vekValueLess> classes;
  for (const auto& [label, size] : classSizes) classes.try_emplace(label, size, proportions);
  // A class draws only while it has shares to give out.
  for (const vekExample& example : source.items()) {
    ClassSplitInfo& info = classes.at(example.sample[classIndex]);
    if (info.toPlace > 0) info.offer(randomBelow(info.unvisited), example, targets);
    else --info.unvisited;
  }
  return true;
}
