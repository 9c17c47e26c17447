#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <vector>

class vekDataSet;

// Whether a value is a code of 0..size-1: integral and inside; never a missing value.
inline bool vdmHasCode(double value, std::size_t size) {
  return value >= 0.0 && value < static_cast<double>(size) &&
         static_cast<double>(static_cast<std::size_t>(value)) == value;
}

// One row of a VDM table: the distance of one value to the missing value and to every
// value by code; -1 marks a code without an entry.
struct vekVDMRow {
  double missingDistance = 0;
  std::vector<double> entries;

  // The entry at b's code; the distance to the missing value for a missing b, a code
  // outside the row or a code without an entry.
  double lookup(double b) const;
  // "{", the missing distance, a blank, the entry count, "{", each entry and a blank, "}}",
  // a line end.
  void write(std::ostream& out) const;
  // The same form; std::runtime_error on a malformed row.
  void read(std::istream& in);
};

// Writes a table given by parts: the missing value's row, the slot count, "{", then per
// slot "r", the row and a line end, or "-" for an empty slot, then "}". Rows are made one at
// a time, so a large table need not be held whole.
void writeVDMTable(std::ostream& out, const vekVDMRow& missingRow, std::size_t slots,
                   const std::function<std::optional<vekVDMRow>(std::size_t)>& slotAt);

// The VDM table of one nominal feature: the missing value's row and a row per value code
// (an empty slot for a code never seen).
struct vekVDMTable {
  std::optional<vekVDMRow> missingRow;
  std::vector<std::optional<vekVDMRow>> rows;

  bool empty() const { return !missingRow; }
  // No row, and no row's entries, beyond the given number of codes.
  bool fitsCodes(std::size_t codes) const;
  // The row of a; the missing value's row for a missing a, a code outside the table or an
  // empty slot. The table must have a missing value's row.
  const vekVDMRow& rowOf(double a) const;
  // The row of a looked up at b (equal values are the caller's concern).
  double lookup(double a, double b) const { return rowOf(a).lookup(b); }
  // The codes that have a row, ascending.
  std::vector<double> rowCodes() const;
  void clear();
  void write(std::ostream& out) const;
  void read(std::istream& in);
};

// The class counts of the examples holding one value, while learning.
struct vekVDMValueStats {
  explicit vekVDMValueStats(int classes) : classCounts(static_cast<std::size_t>(classes), 0) {}
  int count = 0;
  std::vector<int> classCounts;
};

// The learned class distribution of every value of a column, from which every entry of
// the VDM table follows. A column with many distinct values would need a table of V x V
// doubles; the profile needs V x C and computes entries on demand, keeping a dense table
// only when it is small. Every entry equals the one the full table holds.
class vekVDMProfile {
 public:
  vekVDMProfile() = default;
  // The statistics of the missing value and of each code (absent codes were never seen).
  vekVDMProfile(const vekVDMValueStats& missing, const std::map<int, vekVDMValueStats>& values, int classes,
                double q);

  // Distance of two values; 0 for the same value, which always falls into one slot.
  double distance(double a, double b) const {
    const int s = slotOf(a), t = slotOf(b);
    return dense_.empty() ? vdm(s, t) : dense_[s * static_cast<int>(slots_) + t];
  }
  // The table's row of a code, or of the missing value for -1.
  vekVDMRow row(int code) const;
  vekVDMTable table() const;
  // The codes that have a row in the table, ascending: every code seen in training.
  std::vector<double> rowCodes() const;
  void write(std::ostream& out) const;

 private:
  // Slot 0 is the missing value (and every value never seen), slot c + 1 code c.
  int slotOf(double value) const {
    // Kept to one comparison pair and one int conversion: it runs for every nominal column
    // of every metric distance.
    if (!(value >= 0.0 && value < codeLimit_)) return 0;
    const int code = static_cast<int>(value);
    return code == value ? slotOfCode_[code] : 0;
  }
  double vdm(int s, int t) const;

  std::size_t slots_ = 1;
  int classes_ = 0;
  double q_ = 1;
  std::vector<bool> seen_;
  std::vector<int> slotOfCode_;  // c + 1 for a code seen, 0 otherwise
  double codeLimit_ = 0;         // one past the greatest code seen
  std::vector<int> counts_;
  std::vector<double> shares_;  // P(class | value), classes_ per slot
  std::vector<double> dense_;   // slots_ x slots_ when small
};

// Counts a column's values by class and makes its profile.
class vekVDMBuilder {
 public:
  explicit vekVDMBuilder(double q) : q_(q) {}
  vekVDMProfile build(int feature, vekDataSet& data);

 private:
  void count(double value, int classNumber);

  double q_;
  int classes_ = 1;
  std::map<int, vekVDMValueStats> values_;
  std::optional<vekVDMValueStats> missing_;
};
