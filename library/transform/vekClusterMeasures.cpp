#include "transform/vekClusterMeasures.h"

#include <cmath>

const char* const vekRadiusFormulaTexts[4] = {
    "sum(i=1.k-1; j=i+1.k;){mvdm(Vi, Vj)}",
    "sum(i=1.k-1; j=i+1.k;){(Ni+Nj)*mvdm(Vi, Vj)}",
    "sum(i=1.k-1; j=i+1.k;){mvdm(Vi,Vj)+sum(k=i.j-1){mvdm(Vk, Vk+1}}",
    "sum(i=1.k-1;) {mvdm(Vi,Vi+1)}",
};

namespace {

double share(const vekClassProfile& p, int label) {
  const auto l = static_cast<std::size_t>(label);
  if (p.size <= 0 || label < 0 || l >= p.counts.size()) return 0.0;
  return static_cast<double>(p.counts[l]) / p.size;
}

bool neighboursOnly(int formula) { return formula == 3; }

}  // namespace

double vekClusterMeasures::mvdm(const vekClassProfile& a, const vekClassProfile& b) const {
  double sum = 0.0;
  for (int label : labels_) sum += std::fabs(share(a, label) - share(b, label));
  return 0.5 * sum;
}

double vekClusterMeasures::weightedMvdm(const vekClassProfile& a, const vekClassProfile& b) const {
  return (a.size + b.size) * mvdm(a, b);
}

double vekClusterMeasures::pairTerm(const std::vector<vekClassProfile>& partition, std::size_t i, std::size_t j,
                                    int formula) const {
  if (formula == 1) return weightedMvdm(partition[i], partition[j]);
  double term = mvdm(partition[i], partition[j]);
  if (formula == 2)
    for (std::size_t k = i; k < j; ++k) term += mvdm(partition[k], partition[k + 1]);
  return term;
}

double vekClusterMeasures::rawSum(const std::vector<vekClassProfile>& partition, int formula) const {
  const std::size_t k = partition.size();
  if (k < 2) return 0.0;
  if (neighboursOnly(formula)) {
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < k; ++i) sum += mvdm(partition[i], partition[i + 1]);
    return sum;
  }
  // The chains of formula 2 from running sums of the neighbours' MVDMs.
  std::vector<double> chain(k, 0.0);
  if (formula == 2)
    for (std::size_t i = 1; i < k; ++i) chain[i] = chain[i - 1] + mvdm(partition[i - 1], partition[i]);
  double sum = 0.0;
  for (std::size_t i = 0; i + 1 < k; ++i)
    for (std::size_t j = i + 1; j < k; ++j) {
      if (formula == 1)
        sum += weightedMvdm(partition[i], partition[j]);
      else
        sum += mvdm(partition[i], partition[j]) + (chain[j] - chain[i]);
    }
  return sum;
}

double vekClusterMeasures::contribution(const std::vector<vekClassProfile>& partition, std::size_t c,
                                        int formula) const {
  const std::size_t k = partition.size();
  double sum = 0.0;
  for (std::size_t other = 0; other < k; ++other) {
    if (other == c) continue;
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
  if (clusterCount <= 1) return 0.0;
  const double k = static_cast<double>(clusterCount);
  switch (formula) {
    case 0:
    case 1:
      return 2 * sum / (k * (k - 1));
    case 2:
      return sum / (k * (k - 1));
    case 3:
      return sum / (k - 1);
    default:
      return sum;
  }
}
