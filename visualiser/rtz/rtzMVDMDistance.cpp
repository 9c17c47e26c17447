/*
 * Measures how far apart two values of one feature are by comparing how the class labels are
 * spread among the items that have them. The constructor counts labels per value and keeps the
 * shares; distances are computed from these on demand. read adds explicit distances, which take
 * precedence over computed ones. Both number the values through addValue, and a pair with neither
 * kind of distance gets 0 or 1 by equality.
 */
#include "visualiser/rtz/rtzMVDMDistance.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <unordered_map>

#include "dataset/vekStoredText.h"
#include "runtime/NumberText.h"
#include "visualiser/rtz/rtzVectorTS.h"

rtzMVDMDistance::rtzMVDMDistance(std::size_t feature, const rtzVectorTS& set, double power) : power_(power) {
  if (feature >= set.getItemSize())
    throw std::out_of_range(rtzIndexText("Out of range. No feature at position ", feature));
  if (!set.isCalibrated()) throw std::invalid_argument("TS is not calibrated");
  // Labels and values in order of first appearance; counts per value and label.
  std::unordered_map<rtzLabel, std::size_t> labels;
  std::vector<std::vector<double>> counts;
  std::vector<double> totals;
  for (std::size_t n = 0; n < set.getItemCount(); ++n) {
    // Numbers the labels 0, 1, 2 as they appear, so sparse label numbers still give a compact
    // table.
    const std::size_t label = labels.try_emplace(set.getLabel(n), labels.size()).first->second;
    const std::size_t row = addValue(set.getItem(n)[feature]);
    if (counts.size() <= row) counts.resize(row + 1), totals.resize(row + 1, 0.0);
    // A row reaches only as far as the highest label number seen with its value; the zeros
    // assigned to probabilities_ below fill the rest.
    if (counts[row].size() <= label) counts[row].resize(label + 1, 0.0);
    counts[row][label] += 1.0;
    totals[row] += 1.0;
  }
  // Values that read adds later get rows from here on and have no label shares.
  trainedRows_ = values_.size();
  labels_ = labels.size();
  probabilities_.assign(trainedRows_ * labels_, 0.0);
  // A value seen in three items of the first label and one of the second gets 0.75 and 0.25. No
  // total is zero, since a row exists only once an item has its value.
  for (std::size_t row = 0; row < trainedRows_; ++row)
    for (std::size_t label = 0; label < counts[row].size(); ++label)
      probabilities_[row * labels_ + label] = counts[row][label] / totals[row];
}

std::size_t rtzMVDMDistance::addValue(double value) {
  const auto [it, added] = index_.try_emplace(value, values_.size());
  if (added) values_.push_back(value);
  return it->second;
}

std::size_t rtzMVDMDistance::indexOf(double value) const {
  const auto found = index_.find(value);
  return found == index_.end() ? npos : found->second;
}

// Returns NaN when the pair has no distance. An entry from read holds for its own order of row and
// column only. Otherwise shares 0.75, 0.25 against 0.25, 0.75 give 0.5 * (0.5 + 0.5) = 0.5 with
// power 1, and 0.25 with power 2.
double rtzMVDMDistance::distanceAt(std::size_t row, std::size_t column) const {
  if (!entries_.empty())
    if (const auto found = entries_.find({row, column}); found != entries_.end()) return found->second;
  if (row >= trainedRows_ || column >= trainedRows_) return std::nan("");
  if (row == column) return 0.0;
  const double* u = &probabilities_[row * labels_];
  const double* v = &probabilities_[column * labels_];
  double sum = 0.0;
  for (std::size_t c = 0; c < labels_; ++c) sum += std::pow(std::fabs(u[c] - v[c]), power_);
  return 0.5 * sum;
}

void rtzMVDMDistance::clear() {
  values_.clear();
  index_.clear();
  trainedRows_ = 0;
  labels_ = 0;
  probabilities_.clear();
  entries_.clear();
}

double rtzMVDMDistance::vectorDistance(const rtzItem&, const rtzItem&) const {
  throw std::runtime_error("rtzMVDMDistance cannot work with vectors");
}

double rtzMVDMDistance::valueDistance(double first, double second) const {
  const std::size_t row = indexOf(first), column = indexOf(second);
  const double entry = row == npos || column == npos ? std::nan("") : distanceAt(row, column);
  if (!std::isnan(entry)) return entry;
  // Reached for a value without a row, or for a pair that has rows but no distance.
  return isSameValue(first, second) ? 0.0 : 1.0;
}

void rtzMVDMDistance::write(std::ostream& out) const {
  const crt::ClassicLocaleScope classic(out);
  out << "#MVDM distance: the VDM table\n<\n";
  for (std::size_t row = 0; row < values_.size(); ++row) {
    out << "< ";
    writeValue(out, values_[row]);
    out << "< ";
    for (std::size_t column = 0; column < values_.size(); ++column) {
      const double distance = distanceAt(row, column);
      // Pairs without a distance are left out, so after reading they fall back to equality again.
      if (std::isnan(distance)) continue;
      out << "< ";
      writeValue(out, values_[column]);
      out << distance << " > ";
    }
    out << "> >\n";
  }
  out << ">\n";
}

namespace {
// Skips white space and consumes the character even when it is not the wanted one.
bool readChar(std::istream& in, char wanted) {
  char c;
  return in >> c && c == wanted;
}

// A map "< < key distance > ... >"; keys are values ("?" for the unknown one).
std::vector<std::pair<double, double>> rtzReadMap(std::istream& in) {
  std::vector<std::pair<double, double>> entries;
  if (!readChar(in, '<')) throw std::runtime_error("Error reading the map");
  for (;;) {
    char c;
    if (!(in >> c)) throw std::runtime_error("Error reading the map");
    // This > closes the map itself, as each entry consumes its own.
    if (c == '>') return entries;
    double key, distance;
    if (c != '<' || !readValue(in, key) || !(in >> distance) || !readChar(in, '>'))
      throw std::runtime_error("Error reading the map");
    entries.emplace_back(key, distance);
  }
}
}  // namespace

// Clears nothing first: rows are added to the values already held, and a pair read twice keeps the
// later distance.
void rtzMVDMDistance::read(std::istream& in) {
  const crt::ClassicLocaleScope classic(in);
  skipComments(in);
  if (!readChar(in, '<')) throw std::runtime_error("Error reading the VDM table");
  for (std::size_t rowNumber = 0;; ++rowNumber) {
    char c;
    if (!(in >> c)) throw std::runtime_error("Error reading the VDM table");
    if (c == '>') return;
    if (c != '<') throw std::runtime_error(rtzIndexText("Error reading the row ", rowNumber));
    readRow(in, rowNumber);
  }
}

// The row's opening < has already been consumed by read.
void rtzMVDMDistance::readRow(std::istream& in, std::size_t rowNumber) {
  double key;
  if (!readValue(in, key)) throw std::runtime_error(rtzIndexText("Error reading the key for row ", rowNumber));
  std::vector<std::pair<double, double>> entries;
  try {
    entries = rtzReadMap(in);
  } catch (const std::exception&) {
    throw std::runtime_error(rtzIndexText("Error reading the row ", rowNumber));
  }
  if (!readChar(in, '>')) throw std::runtime_error(rtzIndexText("Error reading the row ", rowNumber));
  // Values are added only after the whole row has been read, so a malformed row leaves nothing
  // behind; the rows before it stay.
  const std::size_t row = addValue(key);
  for (const auto& [value, distance] : entries) {
    entries_[{row, addValue(value)}] = distance;
  }
}
