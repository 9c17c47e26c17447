#pragma once
#include <iosfwd>
#include <vector>

#include "dataset/vekValue.h"

// The text pieces every stored column transform is made of.

// The feature index followed by one blank.
void writeTransformKey(std::ostream& out, vekFeatureIndex key);
// Throws std::runtime_error "Error reading the key" when no integer can be read.
vekFeatureIndex readTransformKey(std::istream& in);

// "< ", each cut point followed by a TAB, ">"; the points are written so that they read
// back to the same doubles.
void writeCutVector(std::ostream& out, const std::vector<double>& cuts);
// Empties the vector first; std::runtime_error "Error reading the vector" on bad input.
void readCutVector(std::istream& in, std::vector<double>& cuts);

// Throws std::runtime_error "Error reading the transformation state" when the stream
// failed while a state record was read.
void checkStateRead(const std::istream& in);

// Trained states must reopen to the same mapping, so their doubles are written with 17
// significant digits while this guard lives; the stream's own precision comes back after.
class vekRoundTripPrecision {
 public:
  explicit vekRoundTripPrecision(std::ostream& out);
  ~vekRoundTripPrecision();
  vekRoundTripPrecision(const vekRoundTripPrecision&) = delete;
  vekRoundTripPrecision& operator=(const vekRoundTripPrecision&) = delete;

 private:
  std::ostream& out_;
  std::streamsize saved_;
};
