#pragma once
#include <iosfwd>

#include "visualiser/rtz/rtzUnknown.h"

// A distance between values, or between whole items, learned for one training set.
template <class Label>
class rtzDistance {
 public:
  virtual ~rtzDistance() = default;
  virtual void clear() {}
  virtual double vectorDistance(const rtzItem& first, const rtzItem& second) const = 0;
  virtual double valueDistance(double first, double second) const = 0;
  virtual void read(std::istream& in) {}
  virtual void write(std::ostream& out) const {}
};
