#pragma once
#include <map>
#include <vector>

// A set of rows kept as disjoint ranges, so that selecting a million rows costs one entry.
class CRowSelection {
 public:
  void add(long first, long last);
  void remove(long first, long last);
  void clear() { ranges_.clear(); }
  bool contains(long row) const;
  bool empty() const { return ranges_.empty(); }
  // The selected rows in ascending order.
  std::vector<long> rows() const;
  // first -> last, ascending, disjoint and not touching.
  const std::map<long, long>& ranges() const { return ranges_; }
  bool operator==(const CRowSelection&) const = default;

 private:
  std::map<long, long> ranges_;
};
