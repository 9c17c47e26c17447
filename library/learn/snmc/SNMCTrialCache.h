#pragma once
#include <cstddef>
#include <vector>

#include "learn/snmc/SNMCPrototype.h"

// The running choice of the nearest prototype for one example: the nearer prototype wins,
// at equal distance the larger one, and at equal size the earlier one in store order.
struct SNMCChoice {
  const SNMCPrototype* prototype = nullptr;
  double distance = 0.0;
  // The chosen prototype lies after the prototypes still to be offered, so that a full
  // tie goes to them.
  bool later = false;

  bool isBeatenBy(double d, int size) const {
    if (!prototype || d < distance) return true;
    if (d != distance) return false;
    return prototype->size < size || (later && prototype->size == size);
  }
  void take(const SNMCPrototype& p, double d) {
    prototype = &p;
    distance = d;
    later = false;
  }
  double label() const { return prototype ? prototype->getLabel() : getMissingValue(); }
};

// During the trials of one class only that class's prototypes change: every example's
// nearest prototype among the other classes is remembered, so that a trial scores only the
// class's new prototypes against it.
class SNMCTrialCache {
 public:
  // Entries for n examples, none chosen yet, valid for the label's trials.
  void start(std::size_t n, double label) {
    choices_.assign(n, SNMCChoice{});
    label_ = label;
    valid_ = true;
  }
  void invalidate() {
    valid_ = false;
    choices_.clear();
  }
  bool isFor(double label) const { return valid_ && isSameValue(label, label_); }
  double getLabel() const { return label_; }
  SNMCChoice& at(std::size_t i) { return choices_[i]; }
  const SNMCChoice& at(std::size_t i) const { return choices_[i]; }
  std::size_t size() const { return choices_.size(); }

 private:
  std::vector<SNMCChoice> choices_;
  double label_ = 0.0;
  bool valid_ = false;
};
