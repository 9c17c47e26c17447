/*
 * Prepares a labelled column for supervised discretizing: it checks the class, sets aside examples
 * without a usable label, tallies class codes per value and turns the tallies into running sums.
 * The same label count has to be used throughout, because it sizes each row of class counts. Once
 * the sums stand, a run of values is the difference of two rows, so intervals can be compared
 * without going back to the examples.
 */
#include "transform/vekLabelledValues.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

int supervisedLabelCount(const vekDataSet& data) {
  const vekFeatureAttr* label = data.getFeatures().getClassFeature();
  if (!label) throw std::runtime_error("Error: training is set not calibrated");
  if (!label->isNominal()) throw std::runtime_error("Error: the class of the training set is not nominal");
  return label->getCodeCount();
}

std::unique_ptr<vekDataSet> labelledExamples(const vekDataSet& data, int labelCount) {
  const auto label = static_cast<std::size_t>(data.getClassIndex());
  const auto& items = data.items();
  // An empty dataset also gives null, since the test holds when there are no examples.
  if (std::all_of(items.begin(), items.end(), [&](const vekExample& e) { return hasLabel(e.sample[label], labelCount); }))
    return nullptr;
  std::unique_ptr<vekDataSet> labelled(data.copyStructure());
  for (const auto& item : items)
    if (hasLabel(item.sample[label], labelCount)) labelled->addItem(item);
  return labelled;
}

void countClassOfValue(vekClassCountTable& table, int labelCount, double v, int code) {
  auto [entry, made] = table.try_emplace(v);
  if (made) entry->second.assign(static_cast<std::size_t>(labelCount), 0);
  // A code outside the row still leaves the value entered: a new value with code -1 and two labels
  // gets {0, 0}.
  if (code >= 0 && code < static_cast<int>(entry->second.size())) ++entry->second[static_cast<std::size_t>(code)];
}

vekLabelledValues::vekLabelledValues(const vekValueCountTable& values, const vekClassCountTable& classes,
                                     int labelCount)
    : labelCount_(labelCount) {
  const auto labels = static_cast<std::size_t>(labelCount);
  // The leading zero row lets a run start at 0 without a special case. Counts {2, 1} then {0, 2}
  // give the rows {0, 0}, {2, 1}, {2, 3}.
  examplesBefore_.push_back(0);
  labelsBefore_.assign(labels, 0);
  values_.reserve(values.size());
  counts_.reserve(values.size());
  examplesBefore_.reserve(values.size() + 1);
  labelsBefore_.reserve((values.size() + 1) * labels);
  // Both tables are in key order: one walk finds each value's counts.
  auto entry = classes.begin();
  for (const auto& [v, n] : values) {
    values_.push_back(v);
    counts_.push_back(n);
    examplesBefore_.push_back(examplesBefore_.back() + n);
    const std::size_t at = labelsBefore_.size() - labels;
    labelsBefore_.resize(labelsBefore_.size() + labels);
    while (entry != classes.end() && vekValue::less(entry->first, v)) ++entry;
    // Neither being less means the same value. A value absent from the class table repeats the
    // previous row, so it adds no labels.
    const bool counted = entry != classes.end() && !vekValue::less(v, entry->first);
    for (std::size_t l = 0; l < labels; ++l) {
      const int c = counted && l < entry->second.size() ? entry->second[l] : 0;
      labelsBefore_[at + labels + l] = labelsBefore_[at + l] + c;
    }
  }
}

void vekLabelledValues::classCounts(std::size_t lo, std::size_t hi, std::vector<int>& counts) const {
  counts.resize(static_cast<std::size_t>(labelCount_));
  const int* high = labelsBefore(hi);
  const int* low = labelsBefore(lo);
  for (std::size_t l = 0; l < counts.size(); ++l) counts[l] = high[l] - low[l];
}

vekValueCluster vekLabelledValues::cluster(std::size_t lo, std::size_t hi) const {
  vekValueCluster cluster;
  double sum = 0.0;
  for (std::size_t i = lo; i < hi; ++i) {
    // Values come in increasing order, so the end is the right hint for each insertion.
    cluster.values.insert(cluster.values.end(), values_[i]);
    sum += values_[i] * counts_[i];
  }
  cluster.refreshRange();
  cluster.centre = cluster.low;
  cluster.count = examples(lo, hi);
  cluster.mean = cluster.count > 0 ? sum / cluster.count : 0.0;
  if (std::isinf(cluster.mean)) {
    // Near the largest double the sum overflows; the shares of the values do not.
    double mean = 0.0;
    for (std::size_t i = lo; i < hi; ++i) mean += values_[i] * (counts_[i] / static_cast<double>(cluster.count));
    // Rounding in the shares could carry the mean just outside the range.
    cluster.mean = std::clamp(mean, cluster.low, cluster.high);
  }
  return cluster;
}
