/*
 * Turns attribute values into what the rule distance loop reads: a number held within the learned
 * range, or a position in a square table of powered distances. A numeric attribute gets its range
 * through setRange, a nominal one its table through learnDistance, and this has to come before
 * prepare and terms. prepare then converts single values, while terms hands out a view on the
 * table that the attribute goes on owning.
 */
#include "learn/rise/RISEAttribute.h"

#include <cmath>

#include "dataset/vekDataSet.h"
#include "distance/vekMVDMDistance.h"

RISEAttribute::RISEAttribute(std::string name, vekFeatureIndex index, bool numeric, std::vector<std::string> codes)
    : name_(std::move(name)), index_(index), numeric_(numeric), codes_(std::move(codes)) {}

// The move operations and the destructor are defined here because the header only declares
// vekMVDMDistance, and destroying a unique_ptr needs the complete type.
RISEAttribute::RISEAttribute(RISEAttribute&&) noexcept = default;
RISEAttribute& RISEAttribute::operator=(RISEAttribute&&) noexcept = default;
RISEAttribute::~RISEAttribute() = default;

std::string RISEAttribute::codeText(double value) const {
  if (vekValue::isMissing(value)) return "?";
  const int code = vekValue::toCode(value);
  return code >= 0 && code < static_cast<int>(codes_.size()) ? codes_[static_cast<std::size_t>(code)] : "?";
}

void RISEAttribute::setRange(double minimum, double maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

// The MVDM distance looks a value up by its code, and treats a code it never learned like
// the missing value; so every value the column does not hold shares slot 0 with the
// missing value, and the table needs one row and column per code the column holds.
void RISEAttribute::learnDistance(vekDataSet& trainingSet, double q, const RISEPower& power) {
  distance_ = std::make_unique<vekMVDMDistance>(q);
  distance_->train(index_, trainingSet, q);

  slotOfCode_.clear();
  slotValue_.assign(1, getMissingValue());
  const auto column = static_cast<std::size_t>(index_);
  for (const auto& item : trainingSet.items()) {
    const double value = item.sample[column];
    if (vekValue::isMissing(value)) continue;
    const int code = vekValue::toCode(value);
    if (code < 0) continue;
    // Codes skipped by the growth get 0, which also marks a code as not yet seen.
    if (static_cast<std::size_t>(code) >= slotOfCode_.size()) slotOfCode_.resize(static_cast<std::size_t>(code) + 1, 0);
    int& slot = slotOfCode_[static_cast<std::size_t>(code)];
    if (slot == 0) {
      slot = static_cast<int>(slotValue_.size());
      slotValue_.push_back(value);
    }
  }

  // If the column holds code 3 and then code 0, slotOfCode_ is {2, 0, 0, 1}, slotValue_ holds
  // missing, 3, 0, and the stride is 3.
  stride_ = slotValue_.size();
  terms_.resize(stride_ * stride_);
  for (std::size_t a = 0; a < stride_; ++a)
    for (std::size_t b = 0; b < stride_; ++b)
      terms_[a * stride_ + b] = power(distance_->distance(slotValue_[a], slotValue_[b]));
}

int RISEAttribute::slotOf(double value) const {
  if (vekValue::isMissing(value)) return 0;
  const int code = vekValue::toCode(value);
  return code >= 0 && static_cast<std::size_t>(code) < slotOfCode_.size() ? slotOfCode_[static_cast<std::size_t>(code)]
                                                                           : 0;
}

RISEPreparedValue RISEAttribute::prepare(double value) const {
  RISEPreparedValue prepared;
  if (!numeric_) {
    prepared.slot = slotOf(value);
  } else if (vekValue::isMissing(value)) {
    prepared.number = value;
  } else {
    // With a range of 2 to 10, 14 becomes 10, so a value from outside is at most one width away
    // from an interval within the range.
    prepared.number = value < minimum_ ? minimum_ : value > maximum_ ? maximum_ : value;
  }
  return prepared;
}

RISEAttributeTerms RISEAttribute::terms() const {
  RISEAttributeTerms packed;
  packed.numeric = numeric_;
  packed.width = maximum_ - minimum_;
  packed.terms = terms_.data();
  packed.stride = stride_;
  return packed;
}
