/*
 * Gathers the counts and clusters of a training column and reduces them to cut points, which alone
 * serve the mapping in both directions. Class counts are filed under a cluster's centre value, so
 * whoever joins clusters must move the counts along with them. The profile methods read those
 * tables back for one cluster, either from its centre's entry or summed over its values.
 */
#include "transform/vekFeatDiscretizeClustering.h"

#include "transform/vekCutPoints.h"
#include "transform/vekTransformRecords.h"

// Key and wanted number of intervals survive. With the cut points gone, values pass through
// unchanged until the next training.
void vekFeatDiscretizeClustering::reset() {
  labelCount_ = 0;
  valueCount_ = 0;
  cutPoints_.clear();
  labelCountTable_.clear();
  valueCountTable_.clear();
  clusters_.clear();
  classCountTable_.clear();
}

int vekFeatDiscretizeClustering::intervalCount() const { return vekCutPoints::intervalCount(cutPoints_); }

double vekFeatDiscretizeClustering::transformValue(double value) const {
  if (vekValue::isMissing(value) || cutPoints_.empty()) return value;
  return vekCutPoints::intervalOf(cutPoints_, value);
}

double vekFeatDiscretizeClustering::inverseValue(double value) const {
  if (vekValue::isMissing(value) || cutPoints_.empty()) return value;
  // The way back is lossy: with cut points 0, 2, 6 the value 5 has code 1 and returns as 4, the
  // middle of 2 and 6.
  return intervalMiddle(value);
}

std::pair<double, double> vekFeatDiscretizeClustering::intervalBounds(int index) const {
  return vekCutPoints::bounds(cutPoints_, index);
}

std::string vekFeatDiscretizeClustering::intervalText(int index, const std::vector<std::string>& bounds) const {
  return vekCutPoints::intervalText(bounds, index);
}

void vekFeatDiscretizeClustering::readRecord(std::istream& in) { readCutVector(in, cutPoints_); }

void vekFeatDiscretizeClustering::writeRecord(std::ostream& out) const { writeCutVector(out, cutPoints_); }

void vekFeatDiscretizeClustering::copyClusters(const std::vector<vekValueCluster>& source, ClusterList& target) {
  target.clear();
  for (const auto& cluster : source) target.emplace_back().copyFrom(cluster);
}

// Only the table changes here. Joining the values and sizes and taking b off the list is left to
// the caller.
void vekFeatDiscretizeClustering::mergeClusters(const vekValueCluster& a, const vekValueCluster& b) {
  absorbClassCounts(a.centre, b.centre);
}

// The two keys must differ, as one entry would otherwise be added to itself and then removed. If
// into has no entry nothing is added, and from's counts live on only in the returned node.
vekFeatDiscretizeClustering::ClassCountTable::node_type vekFeatDiscretizeClustering::absorbClassCounts(double into,
                                                                                                      double from) {
  auto source = classCountTable_.find(from);
  if (source == classCountTable_.end()) return {};
  auto target = classCountTable_.find(into);
  if (target != classCountTable_.end()) {
    std::vector<int>& sum = target->second;
    const std::vector<int>& added = source->second;
    for (std::size_t l = 0; l < sum.size() && l < added.size(); ++l) sum[l] += added[l];
  }
  return classCountTable_.extract(source);
}

void vekFeatDiscretizeClustering::initialClustering(vekDataSet&) { buildClusters(); }

int vekFeatDiscretizeClustering::buildClusters() {
  int id = 0;
  // Clusters are appended and ids restart at 0, so the list must be empty beforehand. The values
  // 3, 1, 3 give cluster 1 with count 1 and id 0, then cluster 3 with count 2 and id 1.
  for (const auto& [value, count] : valueCountTable_) {
    vekValueCluster& cluster = clusters_.emplace_back();
    cluster.addValue(value);
    cluster.mean = value;
    cluster.count = count;
    cluster.id = id++;
  }
  return id;
}

void vekFeatDiscretizeClustering::computeCutPoints() { cutPoints_ = vekCutPoints::ofClusters(clusters_); }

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
  // Value and label are counted even when the label is missing; -1 then stands in for a class
  // code. labelCount_ has to be set before the first call, because it is passed on here with every
  // example.
  countClassOfValue(classCountTable_, labelCount_, v, vekValue::isMissing(label) ? -1 : vekValue::toCode(label));
}

void vekFeatDiscretizeClustering::countLabelledColumn(const vekDataSet& data, vekFeatureIndex key) {
  labelCount_ = supervisedLabelCount(data);
  forEachLabelledValue(data, key, labelCount_, [this](double v, int code) { countLabelledValue(v, code); });
}

std::vector<int> vekFeatDiscretizeClustering::labelCodes() const {
  std::vector<int> codes;
  for (const auto& [label, count] : labelCountTable_) {
    if (vekValue::isMissing(label)) continue;
    const int code = vekValue::toCode(label);
    // Each code kept can therefore index a vector of labelCount_ class counts.
    if (code >= 0 && code < labelCount_) codes.push_back(code);
  }
  return codes;
}

vekClassProfile vekFeatDiscretizeClustering::centreProfile(const vekValueCluster& cluster) const {
  vekClassProfile profile;
  auto entry = classCountTable_.find(cluster.centre);
  // Without an entry the counts stay an empty vector, whereas valuesProfile gives one zero per
  // label.
  if (entry != classCountTable_.end()) profile.counts = entry->second;
  profile.size = cluster.count;
  return profile;
}

vekClassProfile vekFeatDiscretizeClustering::valuesProfile(const vekValueCluster& cluster) const {
  vekClassProfile profile;
  profile.counts.assign(static_cast<std::size_t>(labelCount_), 0);
  for (double v : cluster.values) {
    // The size comes from the value counts, so it also includes examples whose label has no code.
    // Values with class counts {2, 0} and {1, 3}, held by 2 and 4 examples, give {3, 3} and size
    // 6.
    if (auto n = valueCountTable_.find(v); n != valueCountTable_.end()) profile.size += n->second;
    auto entry = classCountTable_.find(v);
    if (entry == classCountTable_.end()) continue;
    for (std::size_t l = 0; l < profile.counts.size() && l < entry->second.size(); ++l)
      profile.counts[l] += entry->second[l];
  }
  return profile;
}
