#pragma once
#include <cstddef>
#include <vector>

#include "dataset/vekSample.h"
#include "learn/vekClassVotes.h"

// One neighbour: its distance and the example (not owned).
struct vekNeighbour {
  double distance;
  const vekExample* example;
};

// The k nearest examples offered so far, in ascending distance; among equal distances the
// earlier offered comes first, and a candidate as far as a full list's last is refused.
class vekNeighbourList {
 public:
  explicit vekNeighbourList(int k) : capacity_(k) {}

  // Inserts the example when it is nearer than a full list's last entry (which is then
  // dropped); returns the position, or the capacity when it was not inserted. A capacity
  // of 0 or less takes nothing.
  int offer(const vekExample& example, double distance);
  void clear() { entries_.clear(); }

  int getCapacity() const { return capacity_; }
  bool isFull() const { return capacity_ > 0 && entries_.size() >= static_cast<std::size_t>(capacity_); }
  // A candidate at this distance or farther is refused (infinite while the list has room).
  double admissionBound() const;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const vekNeighbour& operator[](std::size_t i) const { return entries_[i]; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // The winning label of all entries under the learner's order (the missing value for no
  // entries).
  double vote(vekFeatureIndex classIndex) const;

 private:
  int capacity_;
  std::vector<vekNeighbour> entries_;
};

// Every entry of [first, last) votes for its example's label.
vekClassVotes countVotes(std::vector<vekNeighbour>::const_iterator first,
                         std::vector<vekNeighbour>::const_iterator last, vekFeatureIndex classIndex);

inline double labelOf(const vekNeighbour& neighbour, vekFeatureIndex classIndex) {
  return neighbour.example->sample[static_cast<std::size_t>(classIndex)];
}
