#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

// How the classes are spread over one cluster: per-label example counts indexed by class
// code, and the cluster's size.
struct vekClassProfile {
  std::vector<int> counts;
  int size = 0;
};

// The texts of the "formula:" choices of the MVDM discretizers, by formula index.
extern const char* const vekRadiusFormulaTexts[4];
inline constexpr int vekRadiusFormulaCount = 4;

// The MVDM between clusters of values and the classification radius of a partition, which
// the MVDM discretizers use to judge clusters: a higher radius means better separated
// classes. Sums run over the labels seen in training, given by their class codes.
//
// Partitions are profiles in value order. Pair term of clusters i < j under formula f:
//   0, 3: mvdm(Vi, Vj);  1: (Ni + Nj) * mvdm(Vi, Vj);
//   2: mvdm(Vi, Vj) + mvdm(Vi, Vi+1) + ... + mvdm(Vj-1, Vj).
// The raw sum S adds the terms of all pairs (formula 3: neighbours only); the radius is
// 2S / (k(k-1)) for 0 and 1, S / (k(k-1)) for 2, S / (k-1) for 3, S for any other index,
// and 0 for at most one cluster. S is the exactly rounded sum of the MVDMs and weighted
// MVDMs it is made of (vekExactSum), so a sum kept up to date term by term while clusters
// merge or split (vekPartitionRadius) is always the very number counted here.
class vekClusterMeasures {
 public:
  explicit vekClusterMeasures(std::vector<int> labels) : labels_(std::move(labels)) {}

  // 0.5 * sum over the labels of |c(A, l) / n(A) - c(B, l) / n(B)|: 0 for the same class
  // distribution, 1 for disjoint labels.
  double mvdm(const vekClassProfile& a, const vekClassProfile& b) const;
  // The share of a label in a cluster of the given size, and the MVDM of two clusters given
  // by their shares of the labels (in the order of getLabels()).
  static double share(int count, int size) { return size > 0 ? static_cast<double>(count) / size : 0.0; }
  static double mvdmOfShares(const double* a, const double* b, std::size_t labelCount) {
    double sum = 0.0;
    for (std::size_t l = 0; l < labelCount; ++l) sum += std::fabs(a[l] - b[l]);
    return 0.5 * sum;
  }
  // The cluster's shares of the labels, in the order of getLabels().
  std::vector<double> shares(const vekClassProfile& p) const;
  // mvdm(A, B) * (n(A) + n(B)).
  double weightedMvdm(const vekClassProfile& a, const vekClassProfile& b) const;

  double pairTerm(const std::vector<vekClassProfile>& partition, std::size_t i, std::size_t j, int formula) const;
  double rawSum(const std::vector<vekClassProfile>& partition, int formula) const;
  // The sum of the terms of cluster c with every other cluster (formula 3: its neighbours).
  // When A and B merge into A', S - contribution(A) - contribution(B) + term(A, B) +
  // contribution(A') (the last on the new partition) is the new raw sum.
  double contribution(const std::vector<vekClassProfile>& partition, std::size_t c, int formula) const;
  double radius(const std::vector<vekClassProfile>& partition, int formula) const;
  static double radiusOfSum(double sum, std::size_t clusterCount, int formula);

  const std::vector<int>& getLabels() const { return labels_; }

 private:
  std::vector<int> labels_;
};
