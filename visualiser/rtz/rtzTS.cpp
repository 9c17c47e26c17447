/*
 * Keeps items, labels and weights in three parallel vectors that share one index, and converts
 * them to and from text. Reading adds its items through addItem, as other callers do, so the
 * vectors stay equally long and the label figures follow. The calibrated flag decides whether the
 * text has a label column, which is why the mark is read before the items.
 */
#include "visualiser/rtz/rtzTS.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "dataset/vekStoredText.h"
#include "runtime/NumberText.h"

std::string rtzIndexText(const char* text, std::size_t index) { return text + std::to_string(index); }

template <class Item, class Label>
void rtzTS<Item, Label>::clear() {
  items_.clear();
  labels_.clear();
  weights_.clear();
  distinctLabels_.clear();
  labelRange_ = 0;
}

template <class Item, class Label>
void rtzTS<Item, Label>::addItem(const Item& item, Label label, double weight) {
  if (std::isnan(weight)) throw std::invalid_argument("The weight must be a valid number");
  items_.push_back(item);
  labels_.push_back(label);
  weights_.push_back(weight);
  noteLabel(label);
}

template <class Item, class Label>
void rtzTS<Item, Label>::noteLabel(Label label) {
  distinctLabels_.insert(label);
  // Labels 0 and 3 give a range of 4 although only two are distinct. An unknown label counts as
  // distinct but leaves the range alone. Adding a std::size_t keeps a narrower label type from
  // overflowing.
  if (!rtzIsUnknown(label) && label + std::size_t{1} > labelRange_) labelRange_ = label + std::size_t{1};
}

template <class Item, class Label>
void rtzTS<Item, Label>::countLabels() {
  distinctLabels_.clear();
  labelRange_ = 0;
  for (Label label : labels_) noteLabel(label);
}

template <class Item, class Label>
const Item& rtzTS<Item, Label>::getItem(std::size_t i) const {
  if (i >= items_.size()) throw std::out_of_range(rtzIndexText("Out of range. No item at position ", i));
  return items_[i];
}

template <class Item, class Label>
Label rtzTS<Item, Label>::getLabel(std::size_t i) const {
  // The position is checked first, so a bad index gets its own message whether or not the set is
  // calibrated.
  if (i >= labels_.size()) throw std::out_of_range(rtzIndexText("Out of range. No label at position ", i));
  if (!calibrated_)
    throw std::out_of_range(rtzIndexText("The training set is not calibrated. No label at position ", i));
  return labels_[i];
}

template <class Item, class Label>
double rtzTS<Item, Label>::getWeight(std::size_t i) const {
  if (i >= weights_.size()) throw std::out_of_range(rtzIndexText("Out of range. No weight at position ", i));
  return weights_[i];
}

template <class Item, class Label>
std::size_t rtzTS<Item, Label>::getLabelCount() const {
  if (!calibrated_) throw std::runtime_error("TS not calibrated");
  return distinctLabels_.size();
}

template <class Item, class Label>
void rtzTS<Item, Label>::write(std::ostream& out) const {
  const crt::ClassicLocaleScope classic(out);
  writeCalibratedMark(out);
  writeItems(out);
}

template <class Item, class Label>
void rtzTS<Item, Label>::read(std::istream& in) {
  const crt::ClassicLocaleScope classic(in);
  // Emptied before parsing, so after a failure the set holds only the items read up to that point.
  clear();
  try {
    readCalibratedMark(in);
    readItems(in, std::nullopt);
    countLabels();
  } catch (const std::exception& inner) {
    // Whatever the inner exception's type, the caller gets a std::runtime_error with the inner
    // text on top.
    throwReadError(inner);
  }
}

template <class Item, class Label>
void rtzTS<Item, Label>::throwReadError(const std::exception& inner) {
  throw std::runtime_error(std::string(inner.what()) + "\nError reading the training set");
}

template <class Item, class Label>
void rtzTS<Item, Label>::writeCalibratedMark(std::ostream& out) const {
  if (calibrated_) out << "calibrated\n\n";
}

namespace {
std::string streamStateText(const std::istream& in) {
  std::string text;
  if (in.eof()) text += "End of file reached. ";
  // Several parts can appear together: a word sought at the end of the stream sets both the end
  // and the fail state, and fail() is also true for a bad stream.
  if (in.fail()) text += "A possibly recoverable formatting or conversion error. ";
  if (in.bad()) text += "A severe I/O error or unknown state. ";
  return text;
}

bool isCalibratedWord(const std::string& word) {
  static constexpr std::string_view mark = "CALIBRATED";
  if (word.size() != mark.size()) return false;
  // The cast matters because std::toupper is undefined for negative char values. Case is ignored,
  // so the lower-case mark that is written matches.
  for (std::size_t i = 0; i < mark.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(word[i])) != mark[i]) return false;
  return true;
}
}  // namespace

template <class Item, class Label>
void rtzTS<Item, Label>::readCalibratedMark(std::istream& in) {
  skipComments(in);
  // Taken after the comments, so the stream can return here if the word turns out to belong to the
  // items. This needs a stream that can seek.
  const std::streampos start = in.tellg();
  std::string word;
  if (!in || !(in >> word))
    throw std::runtime_error(streamStateText(in) + "Error checking if the training set is calibrated or not");
  if (isCalibratedWord(word)) {
    calibrated_ = true;
    return;
  }
  in.seekg(start);
}

template <class Item, class Label>
void rtzTS<Item, Label>::writeItems(std::ostream& out) const {
  out << "#items, labels and weights\n<\n";
  for (std::size_t i = 0; i < items_.size(); ++i) {
    out << ' ';
    writeValueVector(out, items_[i]);
    out << ' ';
    // A calibrated item ends with its label and weight, such as "2 1" or "? 1"; an uncalibrated
    // one has the weight alone. readItems relies on the same flag to tell the two apart.
    if (calibrated_) {
      if (rtzIsUnknown(labels_[i]))
        out << '?';
      else
        out << labels_[i];
      out << ' ';
    }
    out << weights_[i] << " \n";
  }
  out << ">\n";
}

template <class Item, class Label>
void rtzTS<Item, Label>::readItems(std::istream& in, std::optional<std::size_t> itemSize) {
  skipComments(in);
  char c;
  if (!(in >> c) || c != '<') throw std::runtime_error("Error reading the TS items");
  for (std::size_t n = 0;; ++n) {
    if (!(in >> c)) throw std::runtime_error(rtzIndexText("Error reading the item ", n));
    if (c == '>') return;
    // The character was read only to look for the closing mark; it is the start of the item, so it
    // goes back.
    in.putback(c);
    Item item;
    try {
      readValueVector(in, item);
    } catch (const std::exception&) {
      // Replaces the inner message with one that names the item, counted from 0.
      throw std::runtime_error(rtzIndexText("Error reading the item ", n));
    }
    if (itemSize && item.size() != *itemSize)
      throw std::runtime_error(rtzIndexText("Error reading the item ", n) + " - the item's size is wrong");
    // Stays 0 when the set is not calibrated, as the text then has no label to read.
    Label label = 0;
    if (calibrated_) {
      if (!(in >> c)) throw std::runtime_error(rtzIndexText("Error reading the label ", n));
      if (c == '?') {
        label = rtzMakeUnknown<Label>();
      } else {
        // Not the unknown mark, so the character is the label's first and must be returned before
        // the number is parsed.
        in.putback(c);
        if (!(in >> label)) throw std::runtime_error(rtzIndexText("Error reading the label ", n));
      }
    }
    double weight;
    if (!(in >> weight)) throw std::runtime_error(rtzIndexText("Error reading the weight ", n));
    addItem(item, label, weight);
  }
}

// The bodies above are visible only here, and the header declares this instance extern. Another
// pair of item and label types needs its own line here.
template class rtzTS<rtzItem, rtzLabel>;
