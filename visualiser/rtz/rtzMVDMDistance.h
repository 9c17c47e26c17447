#pragma once
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "dataset/vekValue.h"
#include "visualiser/rtz/rtzDistance.h"

class rtzVectorTS;

// The value-difference distance of one nominal feature of a calibrated training set: for
// every two values that occur, 0.5 x the sum over the labels of |P(label | u) - P(label | v)|^p.
// The unknown value is a value of its own. Distances are computed from each value's label
// probabilities when asked for, so a feature of N values holds N x L numbers, not N x N;
// distances read from the text form are held as entries and take precedence.
class rtzMVDMDistance : public rtzDistance<rtzLabel> {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  rtzMVDMDistance() = default;
  rtzMVDMDistance(std::size_t feature, const rtzVectorTS& set, double power);

  void clear() override;
  double vectorDistance(const rtzItem& first, const rtzItem& second) const override;
  // A pair the table lacks is 0 apart when the values are the same and 1 otherwise.
  double valueDistance(double first, double second) const override;
  void read(std::istream& in) override;
  void write(std::ostream& out) const override;

  // Dense access for callers that look up many pairs: the row of a value (npos when the
  // table lacks it) and the distance of two rows (NaN when the table lacks the pair).
  std::size_t indexOf(double value) const;
  double distanceAt(std::size_t row, std::size_t column) const;

 private:
  std::size_t addValue(double value);
  void readRow(std::istream& in, std::size_t rowNumber);

  std::vector<double> values_;
  std::map<double, std::size_t, vekValueLess> index_;
  // Rows below trainedRows_ are the training set's values, each with labels_ probabilities.
  std::size_t trainedRows_ = 0;
  std::size_t labels_ = 0;
  std::vector<double> probabilities_;
  double power_ = 1.0;
  std::map<std::pair<std::size_t, std::size_t>, double> entries_;
};
