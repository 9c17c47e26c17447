#pragma once
#include <string>
#include <vector>

#include "visualiser/rtz/rtzFVectorTS.h"

// A rule drawn as a band: one bound record per attribute, the class last. An unknown (NaN)
// side is open. A nominal attribute's bound, the class's included, is its value index in
// the lower side.
class CPCRule {
 public:
  struct Bound {
    double lower = rtzUnknownDouble;
    double upper = rtzUnknownDouble;
    bool hasLower() const { return !rtzIsUnknownValue(lower); }
    bool hasUpper() const { return !rtzIsUnknownValue(upper); }
  };

  // An open record for every attribute of the set.
  void reset(const rtzVectorTS& set) { bounds_.assign(set.getFeatureCount(), Bound()); }
  void clear() { bounds_.clear(); }
  void assign(const CPCRule& other) { bounds_ = other.bounds_; }

  std::size_t size() const { return bounds_.size(); }
  const Bound& bound(std::size_t attribute) const { return bounds_.at(attribute); }
  Bound& bound(std::size_t attribute) { return bounds_.at(attribute); }

  // "a=low & b>1.5 & b<3": the bounds of the attributes below the class.
  std::string formatConditions(const rtzFVectorTS& set) const;
  // "class=yes", or empty when the rule names no class.
  std::string formatConclusion(const rtzFVectorTS& set) const;

 private:
  std::vector<Bound> bounds_;
};
