#pragma once
#include <cstddef>

#include "visualiser/rtz/rtzUnknown.h"

// Learned data over a kind of training set: trained on a set, then classifies items.
template <class TS>
class rtzDS {
 public:
  virtual ~rtzDS() = default;
  // The number of items learned from.
  virtual std::size_t train(const TS& set) = 0;
  virtual rtzLabel classify(const rtzItem& item) = 0;
};
