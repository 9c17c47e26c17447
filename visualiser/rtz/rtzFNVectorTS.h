#pragma once
#include <string>
#include <vector>

#include "visualiser/rtz/rtzFVectorTS.h"

// The knowledge base as the visualiser uses it: every continuous feature scaled to [0, 1],
// with its minimum and maximum before scaling kept (-1.0 for nominal features).
class rtzFNVectorTS : public rtzFVectorTS {
 public:
  // A feature whose range is this or less keeps its values.
  static constexpr double scalingThreshold = 1e-9;

  explicit rtzFNVectorTS(const std::string& basePath);

  double getMin(std::size_t i) const;
  double getMax(std::size_t i) const;
  // Over the known values of continuous item feature i; 0.5 when none is known.
  double calcMin(std::size_t i) const;
  double calcMax(std::size_t i) const;

 private:
  void scale();
  void checkContinuous(std::size_t i, const char* nominalMessage) const;

  std::vector<double> minima_, maxima_;
};
