/*
 * Keeps the entries sorted by inserting each accepted candidate in place, so the last entry is the
 * one to beat. Entries point at the offered examples, which must outlive their stay in the list.
 */
#include "learn/vekNeighbourList.h"

#include <algorithm>
#include <limits>

int vekNeighbourList::offer(const vekExample& example, double distance) {
  if (capacity_ <= 0) return capacity_;
  if (isFull()) {
    // Written as a negation so that a full list refuses a NaN distance too.
    if (!(distance < entries_.back().distance)) return capacity_;
    entries_.pop_back();
  }
  // With capacity 4 and distances 1, 2, 2, 5, an offer of 2 drops the 5 and lands at position 3.
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), distance,
                                   [](double d, const vekNeighbour& entry) { return d < entry.distance; });
  const auto inserted = entries_.insert(at, vekNeighbour{distance, &example});
  return static_cast<int>(inserted - entries_.begin());
}

double vekNeighbourList::admissionBound() const {
  return isFull() ? entries_.back().distance : std::numeric_limits<double>::infinity();
}

double vekNeighbourList::vote(vekFeatureIndex classIndex) const {
  return bestLabel(countVotes(entries_.begin(), entries_.end(), classIndex), vekVoteOrder::MinimumThenSum);
}

vekClassVotes countVotes(std::vector<vekNeighbour>::const_iterator first,
                         std::vector<vekNeighbour>::const_iterator last, vekFeatureIndex classIndex) {
  vekClassVotes votes;
  for (; first != last; ++first) votes.add(labelOf(*first, classIndex), first->distance);
  return votes;
}
