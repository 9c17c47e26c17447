#include "transform/vekFeatDiscretizeClustering.h"

#include "transform/vekTransformRecords.h"

void vekFeatDiscretizeClustering::reset() {
  labelCount_ = 0;
  valueCount_ = 0;
  cutPoints_.clear();
  labelCountTable_.clear();
  valueCountTable_.clear();
  clusters_.clear();
  classCountTable_.clear();
}

int vekFeatDiscretizeClustering::intervalCount() const {
  return cutPoints_.empty() ? 0 : static_cast<int>(cutPoints_.size()) - 1;
}

double vekFeatDiscretizeClustering::transformValue(double value) const {
  if (vekValue::isMissing(value) || cutPoints_.empty()) return value;
  const std::size_t k = cutPoints_.size() - 1;
  std::size_t i = 1;
  while (i < k && value > cutPoints_[i]) ++i;
  return static_cast<double>(i - 1);
}

double vekFeatDiscretizeClustering::inverseValue(double value) const {
  if (vekValue::isMissing(value) || cutPoints_.empty()) return value;
  const auto [low, high] = intervalBounds(vekValue::toCode(value));
  return (low + high) / 2;
}

std::pair<double, double> vekFeatDiscretizeClustering::intervalBounds(int index) const {
  if (cutPoints_.empty()) return {0.0, 0.0};
  if (cutPoints_.size() == 1) return {cutPoints_.front(), cutPoints_.front()};
  // An interval number outside the trained ones gives the nearest interval.
  const int last = static_cast<int>(cutPoints_.size()) - 2;
  const auto i = static_cast<std::size_t>(index < 0 ? 0 : index > last ? last : index);
  return {cutPoints_[i], cutPoints_[i + 1]};
}

std::string vekFeatDiscretizeClustering::intervalText(int index, const std::vector<std::string>& bounds) const {
  const auto i = static_cast<std::size_t>(index);
  return "(" + bounds[i] + "," + bounds[i + 1] + "]";
}

void vekFeatDiscretizeClustering::readRecord(std::istream& in) { readCutVector(in, cutPoints_); }

void vekFeatDiscretizeClustering::writeRecord(std::ostream& out) const { writeCutVector(out, cutPoints_); }

void vekFeatDiscretizeClustering::copyClusters(const std::vector<vekValueCluster>& source, ClusterList& target) {
  target.clear();
  for (const auto& cluster : source) target.emplace_back().copyFrom(cluster);
}

void vekFeatDiscretizeClustering::mergeClusters(const vekValueCluster& a, const vekValueCluster& b) {
  auto from = classCountTable_.find(b.centre);
  if (from == classCountTable_.end()) return;
  auto into = classCountTable_.find(a.centre);
  if (into != classCountTable_.end()) {
    std::vector<int>& target = into->second;
    const std::vector<int>& source = from->second;
    for (std::size_t l = 0; l < target.size() && l < source.size(); ++l) target[l] += source[l];
  }
  classCountTable_.erase(from);
}

void vekFeatDiscretizeClustering::initialClustering(vekDataSet&) { buildClusters(); }

int vekFeatDiscretizeClustering::buildClusters() {
  int id = 0;
  for (const auto& [value, count] : valueCountTable_) {
    vekValueCluster& cluster = clusters_.emplace_back();
    cluster.addValue(value);
    cluster.mean = value;
    cluster.count = count;
    cluster.id = id++;
  }
  return id;
}

void vekFeatDiscretizeClustering::computeCutPoints() {
  cutPoints_.clear();
  if (clusters_.empty()) return;
  cutPoints_.push_back(clusters_.front().low);
  for (auto it = clusters_.begin(), next = std::next(it); next != clusters_.end(); it = next++)
    cutPoints_.push_back((it->high + next->low) / 2);
  cutPoints_.push_back(clusters_.back().high);
}

void vekFeatDiscretizeClustering::copyMappingTo(vekFeatDiscretizeClustering& target) const {
  target.setKey(getKey());
  target.setNumberOfIntervals(getNumberOfIntervals());
  target.cutPoints_ = cutPoints_;
}

void vekFeatDiscretizeClustering::recordLabelCount(const vekDataSet& data) {
  const vekFeatureAttr* label = data.getFeatures().getClassFeature();
  labelCount_ = label ? label->getCodeCount() : 0;
}

void vekFeatDiscretizeClustering::countValue(double v) {
  ++valueCountTable_[v];
  ++valueCount_;
}

void vekFeatDiscretizeClustering::countLabelledValue(double v, double label) {
  countValue(v);
  ++labelCountTable_[label];
  auto [entry, made] = classCountTable_.try_emplace(v);
  if (made) entry->second.assign(static_cast<std::size_t>(labelCount_), 0);
  if (vekValue::isMissing(label)) return;
  const int code = vekValue::toCode(label);
  if (code >= 0 && code < static_cast<int>(entry->second.size())) ++entry->second[static_cast<std::size_t>(code)];
}

std::vector<int> vekFeatDiscretizeClustering::labelCodes() const {
  std::vector<int> codes;
  for (const auto& [label, count] : labelCountTable_) {
    if (vekValue::isMissing(label)) continue;
    const int code = vekValue::toCode(label);
    if (code >= 0 && code < labelCount_) codes.push_back(code);
  }
  return codes;
}

vekClassProfile vekFeatDiscretizeClustering::centreProfile(const vekValueCluster& cluster) const {
  vekClassProfile profile;
  auto entry = classCountTable_.find(cluster.centre);
  if (entry != classCountTable_.end()) profile.counts = entry->second;
  profile.size = cluster.count;
  return profile;
}

vekClassProfile vekFeatDiscretizeClustering::valuesProfile(const vekValueCluster& cluster) const {
  vekClassProfile profile;
  profile.counts.assign(static_cast<std::size_t>(labelCount_), 0);
  for (double v : cluster.values) {
    if (auto n = valueCountTable_.find(v); n != valueCountTable_.end()) profile.size += n->second;
    auto entry = classCountTable_.find(v);
    if (entry == classCountTable_.end()) continue;
    for (std::size_t l = 0; l < profile.counts.size() && l < entry->second.size(); ++l)
      profile.counts[l] += entry->second[l];
  }
  return profile;
}
