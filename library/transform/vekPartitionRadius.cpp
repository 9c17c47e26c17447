#include "transform/vekPartitionRadius.h"

vekPartitionRadius::vekPartitionRadius(const vekClusterMeasures& measures, int formula, bool tracking)
    : measures_(measures), formula_(formula), tracking_(tracking), labelCount_(measures.getLabels().size()) {}

int vekPartitionRadius::newNode(const std::vector<int>& counts, int size) {
  const int node = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  shares_.resize(shares_.size() + labelCount_);
  setProfile(node, counts, size);
  ++count_;
  return node;
}

void vekPartitionRadius::setProfile(int node, const std::vector<int>& counts, int size) {
  nodes_[static_cast<std::size_t>(node)].size = size;
  double* shares = &shares_[static_cast<std::size_t>(node) * labelCount_];
  const std::vector<int>& labels = measures_.getLabels();
  for (std::size_t l = 0; l < labelCount_; ++l) {
    const auto code = static_cast<std::size_t>(labels[l]);
    shares[l] = code < counts.size() ? vekClusterMeasures::share(counts[code], size) : 0.0;
  }
}

int vekPartitionRadius::append(const std::vector<int>& counts, int size) {
  const int node = newNode(counts, size);
  nodes_[static_cast<std::size_t>(node)].previous = last_;
  if (last_ != none) nodes_[static_cast<std::size_t>(last_)].next = node;
  last_ = node;
  if (first_ == none) first_ = node;
  addTerms(node, none, 1);
  return node;
}

void vekPartitionRadius::merge(int lower, const std::vector<int>& counts, int size) {
  const int upper = next(lower);
  addTerms(lower, none, -1);
  addTerms(upper, lower, -1);
  unlink(upper);
  setProfile(lower, counts, size);
  addTerms(lower, none, 1);
}

int vekPartitionRadius::split(int node, const std::vector<int>& lowerCounts, int lowerSize,
                              const std::vector<int>& upperCounts, int upperSize) {
  addTerms(node, none, -1);
  const int lower = newNode(lowerCounts, lowerSize);
  Node& added = nodes_[static_cast<std::size_t>(lower)];
  added.next = node;
  added.previous = previous(node);
  if (added.previous == none)
    first_ = lower;
  else
    nodes_[static_cast<std::size_t>(added.previous)].next = lower;
  nodes_[static_cast<std::size_t>(node)].previous = lower;
  setProfile(node, upperCounts, upperSize);
  addTerms(lower, none, 1);
  addTerms(node, lower, 1);
  return lower;
}

void vekPartitionRadius::unlink(int node) {
  const Node gone = nodes_[static_cast<std::size_t>(node)];
  if (gone.previous == none)
    first_ = gone.next;
  else
    nodes_[static_cast<std::size_t>(gone.previous)].next = gone.next;
  if (gone.next == none)
    last_ = gone.previous;
  else
    nodes_[static_cast<std::size_t>(gone.next)].previous = gone.previous;
  --count_;
}

double vekPartitionRadius::mvdm(int a, int b) const {
  return vekClusterMeasures::mvdmOfShares(&shares_[static_cast<std::size_t>(a) * labelCount_],
                                          &shares_[static_cast<std::size_t>(b) * labelCount_], labelCount_);
}

bool vekPartitionRadius::keepsPairs() const { return tracking_ && formula_ != 3; }

double vekPartitionRadius::pairTerm(int a, int b) const {
  const double m = mvdm(a, b);
  return formula_ == 1 ? (size(a) + size(b)) * m : m;
}

void vekPartitionRadius::addTerms(int node, int skip, std::int64_t sign) {
  if (!keepsPairs()) return;
  for (int other = first_; other != none; other = next(other))
    if (other != node && other != skip) pairs_.addProduct(pairTerm(node, other), sign);
}

double vekPartitionRadius::radius() const {
  const int k = count_;
  vekExactSum sum;
  if (keepsPairs()) sum = pairs_;
  if (formula_ == 2 || formula_ == 3) {
    // The neighbour MVDMs: formula 3's whole sum, or the chains of formula 2, where the MVDM
    // of the t-th neighbours counts once for each of the (t + 1) (k - 1 - t) pairs around it.
    std::int64_t t = 0;
    for (int a = first_; a != none && next(a) != none; a = next(a), ++t)
      sum.addProduct(mvdm(a, next(a)), formula_ == 3 ? 1 : (t + 1) * (k - 1 - t));
  }
  return vekClusterMeasures::radiusOfSum(sum.value(), static_cast<std::size_t>(k), formula_);
}
