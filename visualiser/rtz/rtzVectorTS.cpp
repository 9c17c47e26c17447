/*
 * Keeps three parallel lists that describe the columns of a training set, and reads and writes
 * them as text together with the items held by the base class. The type list is the master: its
 * length is the feature count, and the item size follows from it and the calibrated mark. Features
 * must therefore be added before items. Writing and reading go through the same sections in the
 * same order: mark, feature block, items.
 */
#include "visualiser/rtz/rtzVectorTS.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "dataset/vekStoredText.h"
#include "runtime/NumberText.h"

namespace {
// Each accessor checks the list it reads, not the feature count, since the lists are filled
// separately and may differ in length.
template <class T>
void checkIndex(const std::vector<T>& list, std::size_t i, const char* message) {
  if (i >= list.size()) throw std::out_of_range(rtzIndexText(message, i));
}

// f must be a column of the items; the class of a calibrated set is not one.
template <class Better>
double knownExtreme(const rtzVectorTS& set, std::size_t f, Better better) {
  bool found = false;
  double extreme = 0.5;
  for (std::size_t n = 0; n < set.getItemCount(); ++n) {
    const double v = set.getItem(n)[f];
    if (rtzIsUnknownValue(v)) continue;
    // The first known value is taken without comparison, so the initial 0.5 never competes: known
    // values 3 and 7 give a minimum of 3, not 0.5.
    if (!found || better(v, extreme)) extreme = v;
    found = true;
  }
  return extreme;
}

// With from = 1, a b c d becomes a c d b; a position past the end, as in an empty list, changes
// nothing.
template <class T>
void rotateToEnd(std::vector<T>& list, std::size_t from) {
  if (from < list.size()) std::rotate(list.begin() + from, list.begin() + from + 1, list.end());
}
}  // namespace

void rtzVectorTS::clear() {
  rtzTS::clear();
  featureNames_.clear();
  featureTypes_.clear();
  featureWeights_.clear();
  state_ = 0;
}

std::size_t rtzVectorTS::getItemSize() const {
  const std::size_t count = getFeatureCount();
  // The test for zero keeps the unsigned subtraction from wrapping when no features are set.
  return isCalibrated() && count > 0 ? count - 1 : count;
}

void rtzVectorTS::addItem(const rtzItem& item, rtzLabel label, double weight) {
  // The checks come first, so a rejected item changes neither the names nor the items.
  if (getFeatureCount() == 0) throw std::runtime_error("Feature attributes are not set");
  if (item.size() != getItemSize()) throw std::invalid_argument("The item's size is wrong");
  // The default names run over the features, so in a calibrated set the class gets one too.
  if (featureNames_.empty())
    for (std::size_t i = 0; i < getFeatureCount(); ++i) featureNames_.push_back("a" + std::to_string(i));
  rtzTS::addItem(item, label, weight);
}

const std::string& rtzVectorTS::getFeatureName(std::size_t i) const {
  checkIndex(featureNames_, i, "Out of range. No feature name at position ");
  return featureNames_[i];
}

void rtzVectorTS::setFeatureName(std::size_t i, const std::string& name) {
  checkIndex(featureNames_, i, "Out of range. No feature name at position ");
  featureNames_[i] = name;
}

unsigned rtzVectorTS::getFeatureType(std::size_t i) const {
  checkIndex(featureTypes_, i, "Out of range. No feature type at position ");
  return featureTypes_[i];
}

void rtzVectorTS::setFeatureType(std::size_t i, unsigned type) {
  checkIndex(featureTypes_, i, "Out of range. No feature type at position ");
  featureTypes_[i] = type;
}

double rtzVectorTS::getFeatureWeight(std::size_t i) const {
  checkIndex(featureWeights_, i, "Out of range. No feature weight at position ");
  return featureWeights_[i];
}

void rtzVectorTS::setFeatureWeight(std::size_t i, double weight) {
  checkIndex(featureWeights_, i, "Out of range. No feature weight at position ");
  featureWeights_[i] = weight;
}

double rtzVectorTS::knownMinimum(std::size_t f) const {
  return knownExtreme(*this, f, [](double a, double b) { return a < b; });
}

double rtzVectorTS::knownMaximum(std::size_t f) const {
  return knownExtreme(*this, f, [](double a, double b) { return a > b; });
}

std::size_t rtzVectorTS::getFeatureIndex(const std::string& name) const {
  const auto found = std::find(featureNames_.begin(), featureNames_.end(), name);
  if (found == featureNames_.end()) throw std::runtime_error("no real feature under the #class statement found");
  return static_cast<std::size_t>(found - featureNames_.begin());
}

void rtzVectorTS::moveFeatureToEnd(std::size_t from) {
  // All three lists turn alike, so an index still refers to one feature across them; the items are
  // not touched.
  rotateToEnd(featureNames_, from);
  rotateToEnd(featureTypes_, from);
  rotateToEnd(featureWeights_, from);
}

void rtzVectorTS::write(std::ostream& out) const {
  const crt::ClassicLocaleScope classic(out);
  writeCalibratedMark(out);
  writeFeatureBlock(out);
  writeItems(out);
}

void rtzVectorTS::read(std::istream& in) {
  const crt::ClassicLocaleScope classic(in);
  // The old content is gone even if reading then fails.
  clear();
  try {
    // The mark and the features come before the items because getItemSize depends on both.
    readCalibratedMark(in);
    readFeatureBlock(in);
    readItems(in, getItemSize());
    countLabels();
  } catch (const std::exception& inner) {
    throwReadError(inner);
  }
}

void rtzVectorTS::writeFeatureBlock(std::ostream& out) const {
  out << "#feature names\n";
  writeVector(out, featureNames_);
  out << "\n\n#feature types: 0 - continuous, 1 - discrete\n< ";
  for (unsigned type : featureTypes_) out << type << '\t';
  out << ">\n\n#feature weights\n";
  writeDoubleVector(out, featureWeights_);
  out << "\n\n#state\n" << state_ << "\n\n";
}

void rtzVectorTS::readFeatureBlock(std::istream& in) {
  // Each list's own failure is replaced by the name of the list.
  auto readPart = [&](const char* message, auto read) {
    skipComments(in);
    try {
      read();
    } catch (const std::exception&) {
      throw std::runtime_error(message);
    }
  };
  readPart("Error reading the feature names", [&] { readVector(in, featureNames_); });
  readPart("Error reading the feature types", [&] {
    std::vector<int> types;
    readIntVector(in, types);
    featureTypes_.assign(types.begin(), types.end());
  });
  readPart("Error reading the feature weights", [&] { readDoubleVector(in, featureWeights_); });
  if (featureNames_.size() != featureTypes_.size() || featureTypes_.size() != featureWeights_.size())
    throw std::runtime_error(
        "Each feature must have a name and a type and a weight i.e. the arrays must have equal size");
  skipComments(in);
  if (!(in >> state_)) throw std::runtime_error("Error reading the training set's state");
}
