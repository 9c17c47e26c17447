#pragma once
#include <iosfwd>
#include <map>

#include "dataset/vekValue.h"

// Per-class figures of a model on its training set: examples, and how many of them the
// class's prototypes won rightly and wrongly.
struct SNMCClassInfo {
  double label = 0.0;
  int size = 0;
  int right = 0;
  int wrong = 0;

  // "< ", the label as writeValue writes it (with its blank), a blank, then
  // "size right wrong >": two blanks after the label.
  void write(std::ostream& out) const;
  // Throws std::runtime_error "Error Info" when the record is malformed.
  void read(std::istream& in);
};

// The entries ordered by label; the entry under the missing label holds the totals.
class SNMCClassTable {
 public:
  using Entries = std::map<double, SNMCClassInfo, vekValueLess>;

  // The entry of the label, a zero one inserted when absent.
  SNMCClassInfo& find(double label);
  // The entry of the label or null.
  const SNMCClassInfo* lookup(double label) const;
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }

  // "( " followed by every entry, then ")".
  void write(std::ostream& out) const;
  // Replaces the content; an entry whose label came earlier is ignored. Throws
  // std::runtime_error ("Error reading the set", or the entry's "Error Info").
  void read(std::istream& in);

 private:
  Entries entries_;
};
