#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "dataset/vekValue.h"

class vekDataSet;
class vekMVDMDistance;

// How one attribute value enters the rule distance: a numeric value already clamped into
// the attribute's range (missing stays missing), or a nominal value's table position.
struct RISEPreparedValue {
  double number = 0.0;
  int slot = 0;
};

// The exponent of every attribute term; squaring multiplies (pow is correctly rounded, so
// d * d and pow(d, 2) agree to the bit).
struct RISEPower {
  double exponent = 2.0;
  double operator()(double d) const { return exponent == 2.0 ? d * d : std::pow(d, exponent); }
};

// What the distance loop reads of one attribute, packed together.
struct RISEAttributeTerms {
  const double* terms = nullptr;
  std::size_t stride = 0;
  double width = 0.0;
  bool numeric = false;

  // The powered distance term of a nominal condition (by its slot) for a prepared value.
  double nominalTerm(int valueSlot, int conditionSlot) const {
    return terms[static_cast<std::size_t>(valueSlot) * stride + static_cast<std::size_t>(conditionSlot)];
  }
  // The unpowered distance of a present prepared value outside [lower, upper]: exactly
  // (lower - v) / width below and (v - upper) / width above, 0 inside, without branching
  // on the side (which no predictor guesses).
  double numericDistance(double value, double lower, double upper) const {
    const double gap = std::max(lower - value, 0.0) + std::max(value - upper, 0.0);
    return gap > 0.0 ? gap / width : 0.0;
  }
};

// One feature of the training set that is not hidden, with what the rule distance needs.
class RISEAttribute {
 public:
  RISEAttribute(std::string name, vekFeatureIndex index, bool numeric, std::vector<std::string> codes);
  RISEAttribute(RISEAttribute&&) noexcept;
  RISEAttribute& operator=(RISEAttribute&&) noexcept;
  ~RISEAttribute();

  const std::string& getName() const { return name_; }
  vekFeatureIndex getIndex() const { return index_; }
  bool isNumeric() const { return numeric_; }
  double getMinimum() const { return minimum_; }
  double getMaximum() const { return maximum_; }
  const std::vector<std::string>& getCodes() const { return codes_; }
  // The code text of a nominal value, "?" for a missing value or an unknown code.
  std::string codeText(double value) const;
  const vekMVDMDistance* getDistance() const { return distance_.get(); }

  // Numeric: the range over the present values (largest double and lowest double when none).
  void setRange(double minimum, double maximum);
  // Nominal: learns the MVDM distance of the feature with power q, then tabulates the
  // powered distance of every pair of values that the training set holds.
  void learnDistance(vekDataSet& trainingSet, double q, const RISEPower& power);

  RISEPreparedValue prepare(double value) const;
  // Valid while the attribute is neither changed nor moved.
  RISEAttributeTerms terms() const;

 private:
  int slotOf(double value) const;

  std::string name_;
  vekFeatureIndex index_;
  bool numeric_;
  double minimum_ = 0.0;
  double maximum_ = 1.0;
  std::vector<std::string> codes_;
  std::unique_ptr<vekMVDMDistance> distance_;
  // Slot 0 stands for the missing value and every code the training set does not hold;
  // slotOfCode_ maps the held codes to slots 1, 2, ...
  std::vector<int> slotOfCode_;
  std::vector<double> slotValue_;
  std::vector<double> terms_;
  std::size_t stride_ = 1;
};
