/*
 * Measures how differently the classes are spread over clusters and condenses this into one radius
 * for a partition. Profiles become label shares, shares become MVDMs, rawSum adds these up as the
 * formula asks, and radiusOfSum scales the sum by the number of clusters. For updates after a
 * merge, contribution gives the part of the sum that belongs to one cluster.
 */
#include "transform/vekClusterMeasures.h"

#include <cmath>

#include "transform/vekExactSum.h"

const char* const vekRadiusFormulaTexts[4] = {
    "sum(i=1.k-1; j=i+1.k;){mvdm(Vi, Vj)}",
    "sum(i=1.k-1; j=i+1.k;){(Ni+Nj)*mvdm(Vi, Vj)}",
    "sum(i=1.k-1; j=i+1.k;){mvdm(Vi,Vj)+sum(k=i.j-1){mvdm(Vk, Vk+1}}",
    "sum(i=1.k-1;) {mvdm(Vi,Vi+1)}",
};

namespace {

bool neighboursOnly(int formula) { return formula == 3; }

}  // namespace

std::vector<double> vekClusterMeasures::shares(const vekClassProfile& p) const {
  std::vector<double> result;
  result.reserve(labels_.size());
  for (int label : labels_) {
    const auto l = static_cast<std::size_t>(label);
    // The sign is tested on the int, since a negative label would have become a huge index. A
    // label beyond the profile's counts was not seen in this cluster and has share 0.
    result.push_back(label >= 0 && l < p.counts.size() ? share(p.counts[l], p.size) : 0.0);
  }
  return result;
}

double vekClusterMeasures::mvdm(const vekClassProfile& a, const vekClassProfile& b) const {
  // Both temporary vectors live until the call returns, so the pointers into them stay valid.
  return mvdmOfShares(shares(a).data(), shares(b).data(), labels_.size());
}

double vekClusterMeasures::weightedMvdm(const vekClassProfile& a, const vekClassProfile& b) const {
  return (a.size + b.size) * mvdm(a, b);
}

double vekClusterMeasures::pairTerm(const std::vector<vekClassProfile>& partition, std::size_t i, std::size_t j,
                                    int formula) const {
  if (formula == 1) return weightedMvdm(partition[i], partition[j]);
  double term = mvdm(partition[i], partition[j]);
  // For i = 0 and j = 2 the term is mvdm(V0, V2) + mvdm(V0, V1) + mvdm(V1, V2); for direct
  // neighbours their MVDM counts twice.
  if (formula == 2)
    for (std::size_t k = i; k < j; ++k) term += mvdm(partition[k], partition[k + 1]);
  return term;
}

double vekClusterMeasures::rawSum(const std::vector<vekClassProfile>& partition, int formula) const {
  const std::size_t k = partition.size();
  vekExactSum sum;
  if (neighboursOnly(formula)) {
    for (std::size_t i = 0; i + 1 < k; ++i) sum.add(mvdm(partition[i], partition[i + 1]));
    return sum.value();
  }
  // The direct MVDM of each pair, weighted for formula 1. With three clusters under formula 2 the
  // chains below then add mvdm(V0, V1) and mvdm(V1, V2) twice more each.
  for (std::size_t i = 0; i + 1 < k; ++i)
    for (std::size_t j = i + 1; j < k; ++j)
      sum.add(formula == 1 ? weightedMvdm(partition[i], partition[j]) : mvdm(partition[i], partition[j]));
  // Formula 2: the chain of every pair i < j adds each neighbour MVDM between them, so the
  // MVDM of Vt and Vt+1 comes once for each of the (t + 1) (k - 1 - t) pairs around it.
  if (formula == 2)
    for (std::size_t t = 0; t + 1 < k; ++t)
      sum.addProduct(mvdm(partition[t], partition[t + 1]), static_cast<std::int64_t>((t + 1) * (k - 1 - t)));
  return sum.value();
}

double vekClusterMeasures::contribution(const std::vector<vekClassProfile>& partition, std::size_t c,
                                        int formula) const {
  const std::size_t k = partition.size();
  double sum = 0.0;
  for (std::size_t other = 0; other < k; ++other) {
    if (other == c) continue;
    // The pair is put in value order because the chain in pairTerm runs upwards from i and would
    // be empty for i > j.
    const std::size_t i = other < c ? other : c, j = other < c ? c : other;
    if (neighboursOnly(formula) && j != i + 1) continue;
    sum += pairTerm(partition, i, j, formula);
  }
  return sum;
}

double vekClusterMeasures::radius(const std::vector<vekClassProfile>& partition, int formula) const {
  return radiusOfSum(rawSum(partition, formula), partition.size(), formula);
}

double vekClusterMeasures::radiusOfSum(double sum, std::size_t clusterCount, int formula) {
  // Without a pair there is nothing to average, and k - 1 would be a zero divisor for one cluster.
  if (clusterCount <= 1) return 0.0;
  const double k = static_cast<double>(clusterCount);
  switch (formula) {
    case 0:
    case 1:
      // This is the mean over the k(k-1)/2 pairs: four clusters have 6 pairs, and 2S / 12 is S /
      // 6.
      return 2 * sum / (k * (k - 1));
    case 2:
      return sum / (k * (k - 1));
    case 3:
      return sum / (k - 1);
    default:
      return sum;
  }
}
