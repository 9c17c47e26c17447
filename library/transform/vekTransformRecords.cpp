/*
 * Writes and reads the shared pieces of stored transforms, turning failed key and state reads into
 * exceptions.
 */
#include "transform/vekTransformRecords.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "dataset/vekStoredText.h"

void writeTransformKey(std::ostream& out, vekFeatureIndex key) { out << key << ' '; }

vekFeatureIndex readTransformKey(std::istream& in) {
  vekFeatureIndex key;
  if (!(in >> key)) throw std::runtime_error("Error reading the key");
  return key;
}

void writeCutVector(std::ostream& out, const std::vector<double>& cuts) {
  // Has to live until the vector is written, as its destructor puts the old precision back.
  vekRoundTripPrecision precision(out);
  writeDoubleVector(out, cuts);
}

void readCutVector(std::istream& in, std::vector<double>& cuts) { readDoubleVector(in, cuts); }

void checkStateRead(const std::istream& in) {
  if (in.fail()) throw std::runtime_error("Error reading the transformation state");
}

// precision(17) returns the previous setting, so one call both saves and changes it.
vekRoundTripPrecision::vekRoundTripPrecision(std::ostream& out) : out_(out), saved_(out.precision(17)) {}

vekRoundTripPrecision::~vekRoundTripPrecision() { out_.precision(saved_); }
