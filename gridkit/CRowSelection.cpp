/*
 * Keeps the ranges ordered by first row, with at least one unselected row between neighbours. Thus
 * only the range just before upper_bound(row) can begin at or before a row and still reach it.
 */
#include "gridkit/CRowSelection.h"

#include <algorithm>

void CRowSelection::add(long first, long last) {
  if (first > last) return;
  // Merge with every range that overlaps or touches [first, last].
  auto it = ranges_.upper_bound(first);
  // With 1-3 and 7-9 stored, adding 4-6 steps back to 1-3, which it touches, then absorbs 7-9 and
  // stores 1-9.
  if (it != ranges_.begin() && std::prev(it)->second >= first - 1) --it;
  while (it != ranges_.end() && it->first <= last + 1) {
    first = std::min(first, it->first);
    last = std::max(last, it->second);
    it = ranges_.erase(it);
  }
  ranges_.emplace(first, last);
}

void CRowSelection::remove(long first, long last) {
  if (first > last) return;
  auto it = ranges_.upper_bound(first);
  if (it != ranges_.begin() && std::prev(it)->second >= first) --it;
  while (it != ranges_.end() && it->first <= last) {
    const long from = it->first, to = it->second;
    it = ranges_.erase(it);
    if (from < first) ranges_.emplace(from, first - 1);
    // Removing 4-5 from 1-9 leaves 1-3 and 6-9; the iterator moves to 6-9, which starts past last
    // and ends the loop.
    if (to > last) it = ranges_.emplace(last + 1, to).first;
  }
}

bool CRowSelection::contains(long row) const {
  auto it = ranges_.upper_bound(row);
  return it != ranges_.begin() && std::prev(it)->second >= row;
}

std::vector<long> CRowSelection::rows() const {
  std::vector<long> rows;
  for (const auto& [first, last] : ranges_)
    for (long r = first; r <= last; ++r) rows.push_back(r);
  return rows;
}
