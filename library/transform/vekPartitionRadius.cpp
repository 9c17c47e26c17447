/*
 * Keeps a chain of clusters with their label shares, and keeps the sum behind their radius current
 * while the chain grows, merges or splits. A change takes the old terms of the clusters concerned
 * out of an exact sum and puts the new ones in, so radius() need not visit every pair again.
 * Formula 3 sums neighbours only, through setNextMvdm; with the other formulas append, merge and
 * split adjust the sum over all pairs. Without tracking neither sum is touched.
 */
#include "transform/vekPartitionRadius.h"

#include <algorithm>

vekPartitionRadius::vekPartitionRadius(const vekClusterMeasures& measures, int formula, bool tracking)
    : measures_(measures),
      formula_(formula),
      tracking_(tracking),
      labelCount_(measures.getLabels().size()),
      changed_(labelCount_) {}

void vekPartitionRadius::computeShares(const std::vector<int>& counts, int size, double* shares) const {
  const std::vector<int>& labels = measures_.getLabels();
  for (std::size_t l = 0; l < labelCount_; ++l) {
    const auto code = static_cast<std::size_t>(labels[l]);
    // A label code past the end of the counts gets share 0, so the count vector may be short.
    shares[l] = code < counts.size() ? vekClusterMeasures::share(counts[code], size) : 0.0;
  }
}

int vekPartitionRadius::newNode(const std::vector<int>& counts, int size) {
  const int node = static_cast<int>(nodes_.size());
  nodes_.emplace_back().size = size;
  shares_.resize(shares_.size() + labelCount_);
  computeShares(counts, size, &shares_[static_cast<std::size_t>(node) * labelCount_]);
  ++count_;
  return node;
}

double vekPartitionRadius::mvdm(int a, int b) const {
  return vekClusterMeasures::mvdmOfShares(sharesOf(a), sharesOf(b), labelCount_);
}

void vekPartitionRadius::refreshNextMvdm(int node) {
  if (node == none) return;
  setNextMvdm(node, next(node) == none ? 0.0 : mvdm(node, next(node)));
}

// The sum has to lose exactly the stored value before it takes the new one, so nextMvdm should
// change only through here.
void vekPartitionRadius::setNextMvdm(int node, double m) {
  double& kept = nodes_[static_cast<std::size_t>(node)].nextMvdm;
  if (keepsNeighbours()) {
    neighbours_.subtract(kept);
    neighbours_.add(m);
  }
  kept = m;
}

bool vekPartitionRadius::keepsPairs() const { return tracking_ && formula_ != 3; }

bool vekPartitionRadius::keepsNeighbours() const { return tracking_ && formula_ == 3; }

double vekPartitionRadius::pairTerm(const double* a, int sizeA, const double* b, int sizeB) const {
  const double m = vekClusterMeasures::mvdmOfShares(a, b, labelCount_);
  // Formula 1 weighs the MVDM by the examples in both clusters: sizes 3 and 5 with an MVDM of 0.4
  // give 3.2.
  return formula_ == 1 ? (sizeA + sizeB) * m : m;
}

int vekPartitionRadius::append(const std::vector<int>& counts, int size) {
  const int node = newNode(counts, size);
  // The node is not linked yet, so the walk meets only the earlier clusters and never pairs it
  // with itself.
  if (keepsPairs()) {
    // Two sums, so that neither waits for the other.
    vekExactSum odd;
    bool flip = false;
    for (int other = first_; other != none; other = next(other), flip = !flip)
      (flip ? odd : pairs_).add(pairTerm(node, other));
    pairs_.add(odd);
  }
  nodes_[static_cast<std::size_t>(node)].previous = last_;
  if (last_ == none)
    first_ = node;
  else
    nodes_[static_cast<std::size_t>(last_)].next = node;
  last_ = node;
  // The former last cluster has gained a neighbour; the new one keeps its initial 0.
  refreshNextMvdm(previous(node));
  return node;
}

void vekPartitionRadius::merge(int lower, const std::vector<int>& counts, int size) {
  // There must be a next cluster: its node is used as an index below without a check.
  const int upper = next(lower);
  double* merged = changed_.data();
  computeShares(counts, size, merged);
  if (keepsPairs()) {
    // The terms of the two clusters go, those of the merged one come, with every other.
    const double *a = sharesOf(lower), *b = sharesOf(upper);
    const int sizeA = this->size(lower), sizeB = this->size(upper);
    vekExactSum gone, come;
    gone.add(pairTerm(a, sizeA, b, sizeB));
    for (int x = first_; x != none; x = next(x)) {
      if (x == lower || x == upper) continue;
      const double* shares = sharesOf(x);
      const int n = this->size(x);
      gone.add(pairTerm(a, sizeA, shares, n));
      pairs_.subtract(pairTerm(b, sizeB, shares, n));
      come.add(pairTerm(merged, size, shares, n));
    }
    // The upper cluster's terms left pairs_ inside the loop; the lower's, and the one between the
    // two, leave here.
    come.subtract(gone);
    pairs_.add(come);
  }
  // Takes the upper cluster's link to its own successor out of the neighbour sum, which unlink
  // does not adjust.
  setNextMvdm(upper, 0.0);
  unlink(upper);
  // The old shares may be overwritten only now, because the loop needed them to recompute the
  // terms it took out.
  std::copy(merged, merged + labelCount_, &shares_[static_cast<std::size_t>(lower) * labelCount_]);
  nodes_[static_cast<std::size_t>(lower)].size = size;
  refreshNextMvdm(lower);
  refreshNextMvdm(previous(lower));
}

int vekPartitionRadius::split(int node, const std::vector<int>& lowerCounts, int lowerSize,
                              const std::vector<int>& upperCounts, int upperSize) {
  // Made before any share pointer is taken, since growing shares_ can move the whole vector.
  const int lower = newNode(lowerCounts, lowerSize);
  double* upper = changed_.data();
  computeShares(upperCounts, upperSize, upper);
  if (keepsPairs()) {
    // The terms of the whole cluster go, those of its two parts come, with every other.
    const double *whole = sharesOf(node), *low = sharesOf(lower);
    const int wholeSize = size(node);
    vekExactSum gone, lowerTerms;
    for (int x = first_; x != none; x = next(x)) {
      if (x == node) continue;
      const double* shares = sharesOf(x);
      const int n = size(x);
      gone.add(pairTerm(whole, wholeSize, shares, n));
      lowerTerms.add(pairTerm(low, lowerSize, shares, n));
      pairs_.add(pairTerm(upper, upperSize, shares, n));
    }
    // The two parts also pair with each other, which the loop over the old chain cannot meet.
    // Splitting one of 3 clusters removes 2 terms and adds 5, turning 3 pairs into the 6 of 4
    // clusters.
    lowerTerms.add(pairTerm(low, lowerSize, upper, upperSize));
    lowerTerms.subtract(gone);
    pairs_.add(lowerTerms);
  }
  std::copy(upper, upper + labelCount_, &shares_[static_cast<std::size_t>(node) * labelCount_]);
  nodes_[static_cast<std::size_t>(node)].size = upperSize;
  Node& added = nodes_[static_cast<std::size_t>(lower)];
  added.next = node;
  added.previous = previous(node);
  if (added.previous == none)
    first_ = lower;
  else
    nodes_[static_cast<std::size_t>(added.previous)].next = lower;
  nodes_[static_cast<std::size_t>(node)].previous = lower;
  // Three links change: the upper part's to its successor, the one between the parts, and the
  // predecessor's to the lower part.
  refreshNextMvdm(node);
  refreshNextMvdm(lower);
  refreshNextMvdm(previous(lower));
  return lower;
}

void vekPartitionRadius::unlink(int node) {
  // A copy of the links; the entry itself stays in nodes_, so the other node numbers remain valid.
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

double vekPartitionRadius::radius() const {
  const int k = count_;
  // Works on a copy, so the chain terms added below never enter the running sum.
  vekExactSum sum = keepsNeighbours() ? neighbours_ : pairs_;
  // With 4 clusters the three links weigh 3, 4 and 3.
  if (formula_ == 2) {
    // The chains: the MVDM of the t-th neighbours counts once for each of the
    // (t + 1) (k - 1 - t) pairs around it.
    std::int64_t t = 0;
    for (int a = first_; a != none && next(a) != none; a = next(a), ++t)
      sum.addProduct(nextMvdm(a), (t + 1) * (k - 1 - t));
  }
  return vekClusterMeasures::radiusOfSum(sum.value(), static_cast<std::size_t>(k), formula_);
}
