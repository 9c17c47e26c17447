#pragma once
#include <cstddef>
#include <iterator>

#include "dataset/vekSample.h"
#include "dataset/vekValue.h"

// One feature's value of an example or of a bare sample (a class group holds samples), or
// of an example referred to by a member list.
inline double featureValue(const vekExample& example, vekFeatureIndex feature) {
  return example.sample[static_cast<std::size_t>(feature)];
}
inline double featureValue(const vekSample& sample, vekFeatureIndex feature) {
  return sample[static_cast<std::size_t>(feature)];
}
inline double featureValue(const vekExample* example, vekFeatureIndex feature) {
  return featureValue(*example, feature);
}
// All the values of an example or sample, by feature index.
inline const double* featureValues(const vekExample& example) { return example.sample.data(); }
inline const double* featureValues(const vekSample& sample) { return sample.data(); }
inline const double* featureValues(const vekExample* example) { return example->sample.data(); }
// The same value, writable (it lives in the shared body).
inline double& featureSlot(vekExample& example, vekFeatureIndex feature) {
  return example.sample[static_cast<std::size_t>(feature)];
}
inline double& featureSlot(vekSample& sample, vekFeatureIndex feature) {
  return sample[static_cast<std::size_t>(feature)];
}

// Walks a run of examples or samples yielding one feature's values.
template <class It>
class vekFeatValueIter {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = double;
  using difference_type = std::ptrdiff_t;
  using pointer = const double*;
  using reference = double;

  vekFeatValueIter() = default;
  vekFeatValueIter(It position, vekFeatureIndex feature) : position_(position), feature_(feature) {}

  double operator*() const { return featureValue(*position_, feature_); }
  vekFeatValueIter& operator++() {
    ++position_;
    return *this;
  }
  vekFeatValueIter operator++(int) {
    vekFeatValueIter before = *this;
    ++position_;
    return before;
  }
  bool operator==(const vekFeatValueIter& other) const { return position_ == other.position_; }

 private:
  It position_{};
  vekFeatureIndex feature_ = -1;
};
