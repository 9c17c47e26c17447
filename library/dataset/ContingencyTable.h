#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dataset/vekSample.h"

class vekFeatureAttr;

// Counts the examples of a dataset by the values of two nominal features at once, missing
// values included, and measures two distances between values of the second feature from
// those counts. Rows are first-feature values, columns second-feature values:
//   row 0 column totals, row 1 missing first value, row c + 2 first-feature code c;
//   column 0 row totals, column 1 missing second value, column c + 2 second-feature code c;
//   entry (0, 0) is the number of examples counted.
// Counts are 64-bit, so the products of the distances cannot overflow.
class ContingencyTable {
 public:
  using Count = std::int64_t;

  // One column of the table, read by first-feature row.
  class ColumnView {
   public:
    ColumnView(const Count* first, std::size_t stride) : first_(first), stride_(stride) {}
    Count total() const { return first_[0]; }
    Count missing() const { return first_[stride_]; }
    // The row of first-feature code j.
    Count at(int j) const { return first_[(static_cast<std::size_t>(j) + 2) * stride_]; }

   private:
    const Count* first_;
    std::size_t stride_;
  };

  // Sized by the two features' code counts (0 for a feature without codes).
  ContingencyTable(const vekFeatureAttr& first, const vekFeatureAttr& second);

  // Counts one example. An example whose value of either feature is not one of its codes
  // has no cell and is not counted.
  void add(const vekExample& example);

  // Row 1 for a missing value, c + 2 for code c; std::out_of_range for a value that is
  // not a code of the first feature.
  std::size_t rowFor(double firstValue) const;
  // The row of a first-feature code; std::out_of_range for another number.
  std::span<const Count> row(int code) const;
  std::span<const Count> missingRow() const { return rowAt(1); }
  std::size_t rowLength() const { return rowLength_; }
  ColumnView totalsColumn() const { return ColumnView(counts_.data(), rowLength_); }
  // Column 1 for a missing value, c + 2 for code c; std::out_of_range as rowFor.
  ColumnView columnView(double secondValue) const;
  int firstCodeCount() const { return firstCodes_; }
  int secondCodeCount() const { return secondCodes_; }

  // The mean over the non-empty first-feature rows (missing row included) of
  // (|X(r) - Y(r)| / R(r))^q, where X and Y are the columns of x and y and R the row
  // totals; 0 when every row is empty.
  double conditionalDistance(double x, double y, double q) const;
  // 0.5 * sum over the missing row and every code row of |X(r)/Nx - Y(r)/Ny|^q, Nx and Ny
  // the column totals; not a number for a value that never occurs.
  double mvdmDistance(double x, double y, double q) const;

 private:
  // The position of a value among the rows or columns of a feature with that many codes.
  static std::size_t slotOf(double value, int codes);
  static bool hasSlot(double value, int codes);
  std::span<const Count> rowAt(std::size_t r) const {
    return std::span<const Count>(counts_).subspan(r * rowLength_, rowLength_);
  }
  Count& at(std::size_t r, std::size_t k) { return counts_[r * rowLength_ + k]; }

  std::size_t firstIndex_;
  std::size_t secondIndex_;
  int firstCodes_;
  int secondCodes_;
  std::size_t rowLength_;
  std::vector<Count> counts_;
};
