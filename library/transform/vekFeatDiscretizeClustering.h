#pragma once
#include <list>
#include <map>
#include <vector>

#include "transform/vekClusterMeasures.h"
#include "transform/vekFeatDiscretize.h"
#include "transform/vekLabelledValues.h"
#include "transform/vekValueCluster.h"

// Base of the clustering discretizers (clustering centres, MVDM bottom-up and top-down).
// Training partitions the sorted distinct values of the column into contiguous clusters
// (the cluster list); computeCutPoints() then turns the final partition c1 < ... < ck into
// the cut points [c1.low, (c1.high + c2.low) / 2, ..., ck.high] by which values are mapped:
// interval i holds the values above p(i) up to p(i+1), values outside [p0, pk] fall into
// the first or last interval. A column without values gives no clusters and no cut points,
// and without cut points every value passes unchanged.
//
// A derived train() stores the key (calling this class's train), counts the column with
// countValue / countLabelledValue, builds the first partition with initialClustering,
// refines the cluster list and ends with computeCutPoints(). The stored state is the key
// and the cut points, all the mapping needs; clone copies that alone (copyMappingTo).
//
// Class counts: classCountTable maps a cluster's centre value to per-label counts indexed
// by class code (one entry per code of the class feature); labelCountTable counts the
// examples per label seen, and its keys are the labels MVDM sums run over (labelCodes).
class vekFeatDiscretizeClustering : public vekFeatDiscretize {
 public:
  using ClusterList = std::list<vekValueCluster>;
  using CountTable = vekValueCountTable;
  using ClassCountTable = vekClassCountTable;

  void reset() override;
  double transformValue(double value) const override;
  std::pair<double, double> intervalBounds(int index) const override;
  int intervalCount() const override;

  const ClusterList& getClusters() const { return clusters_; }
  const std::vector<double>& getCutPoints() const { return cutPoints_; }
  const CountTable& getValueCounts() const { return valueCountTable_; }
  const CountTable& getLabelCounts() const { return labelCountTable_; }
  const ClassCountTable& getClassCounts() const { return classCountTable_; }
  int getLabelCount() const { return labelCount_; }
  int getValueCount() const { return valueCount_; }

  // The stored state after the key: the cut vector.
  void readRecord(std::istream& in);
  void writeRecord(std::ostream& out) const;

 protected:
  vekFeatDiscretizeClustering() = default;

  double inverseValue(double value) const override;
  std::vector<double> codeBounds() const override { return cutPoints_; }
  std::string intervalText(int index, const std::vector<std::string>& bounds) const override;

  // Target gets one cluster per source cluster, copied with copyFrom (count and mean 0).
  static void copyClusters(const std::vector<vekValueCluster>& source, ClusterList& target);
  // Adds b's class counts (under b's centre) to a's and drops b's entry.
  void mergeClusters(const vekValueCluster& a, const vekValueCluster& b);
  // Adds the class counts kept under from to those under into and takes from's entry out of
  // the table, handing it back (empty when there was none).
  ClassCountTable::node_type absorbClassCounts(double into, double from);
  // The first partition; the base builds one cluster per distinct value.
  virtual void initialClustering(vekDataSet& data);
  // One cluster per entry of valueCountTable in value order (low = high = centre = mean =
  // the value, count its examples, id 0, 1, ...); gives the number of clusters.
  int buildClusters();
  void computeCutPoints();
  // Copies what the value mapping needs (key, number of intervals, cut points).
  void copyMappingTo(vekFeatDiscretizeClustering& target) const;

  // Counting the training column. The number of labels is the class feature's code count
  // (0 without a class).
  void recordLabelCount(const vekDataSet& data);
  // One example holding the present value v.
  void countValue(double v);
  // The same with its label counted in labelCountTable and in v's class counts (made
  // zeroed at v's first occurrence); a label without a code has no class-count entry.
  void countLabelledValue(double v, double label);
  // The supervised kinds' counting: the number of labels from the class (which must be
  // nominal) and every example with a present value and class counted with
  // countLabelledValue; examples without a class are left out.
  void countLabelledColumn(const vekDataSet& data, vekFeatureIndex key);
  // Codes of the labels seen (keys of labelCountTable that are codes of the class).
  std::vector<int> labelCodes() const;
  // Class counts kept under the cluster's centre, and the cluster's size.
  vekClassProfile centreProfile(const vekValueCluster& cluster) const;
  // Class counts summed over the cluster's values, and their examples.
  vekClassProfile valuesProfile(const vekValueCluster& cluster) const;

  CountTable valueCountTable_;
  CountTable labelCountTable_;
  ClassCountTable classCountTable_;
  ClusterList clusters_;
  std::vector<double> cutPoints_;
  int labelCount_ = 0;
  int valueCount_ = 0;
};
