#pragma once
#include <vector>

#include "dataset/vekDataSet.h"

// The codes of one schema's nominal features in another schema of the same structure,
// matched by their texts: two datasets may give one text different codes, so copying a
// value between them must go through its text. A text the target lacks is appended to the
// target's code list. Features are matched by index.
class vekCodeTranslation {
 public:
  vekCodeTranslation(const vekFeatureAttrSet& source, vekFeatureAttrSet& target);

  // True when every code keeps its number (the examples can be shared as they are).
  bool isIdentity() const { return identity_; }
  // The example with its values in the target's codes: the example itself when nothing
  // changes, otherwise a copy with a body of its own.
  vekExample translate(const vekExample& example) const;

 private:
  // Per feature, the target code of each source code; empty for a feature kept as it is.
  std::vector<std::vector<double>> codes_;
  bool identity_ = true;
};

// Appends the source's examples to the target with their nominal values translated by
// text; returns how many were appended. Without a change of code the target shares the
// source's sample bodies, as appendItems does.
int appendByCodeText(vekDataSet& target, const vekDataSet& source);
