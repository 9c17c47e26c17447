// The dataset's own text record: state, calibrated mark, examples with labels and weights.
#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "dataset/vekDataSet.h"
#include "dataset/vekStoredText.h"
#include "runtime/NumberText.h"

namespace {

// The record's values and labels are whitespace-delimited words, and a word that begins
// with ">" would close the vector early.
bool isRecordWord(const std::string& text) {
  return !text.empty() && text.front() != '>' && text.find_first_of(" \t\r\n\v\f") == std::string::npos;
}

std::string wordOf(const vekFeatureAttr& feature, double value) {
  std::string text = feature.formatValue(value);
  // A missing value passes as "?". The check matters for code texts, where a blank would split one
  // value into two words when the record is read.
  if (!isRecordWord(text))
    throw std::runtime_error("The code \"" + messageQuote(text) + "\" of the feature " + feature.getName() +
                             " cannot be stored in the data set record: codes there must be words without"
                             " blanks or TABs, not empty and not beginning with \">\"");
  return text;
}

// One sentence for each state bit set.
std::string streamStateText(const std::istream& in) {
  std::string text;
  if (in.rdstate() & std::ios::eofbit) text += "End of file reached. ";
  // Tests the bit itself, since fail() is also true when badbit alone is set.
  if (in.rdstate() & std::ios::failbit) text += "A possibly recoverable formatting or conversion error. ";
  if (in.rdstate() & std::ios::badbit) text += "A severe I/O error or unknown state. ";
  return text;
}

bool isCalibratedMark(const std::string& word) {
  static const std::string mark = "CALIBRATED";
  // Only the word is raised to upper case, and only its ASCII letters, so "Calibrated" matches
  // whatever the locale. The size test comes first because std::equal takes its length from the
  // word alone.
  return word.size() == mark.size() && std::equal(word.begin(), word.end(), mark.begin(), [](char w, char m) {
           return (w >= 'a' && w <= 'z' ? static_cast<char>(w - 'a' + 'A') : w) == m;
         });
}

}  // namespace

// Sections go out in the order read() expects them: state, optional mark, then the items between
// "<" and ">". The features themselves are not written, so a reader needs a matching schema
// beforehand.
void vekDataSet::write(std::ostream& out) const {
  const crt::ClassicLocaleScope classic(out);
  out << "#state\n" << state_ << "\n\n";
  if (isCalibrated()) out << "calibrated\n\n";
  out << "#items, labels and weights\n<\n";
  const int count = getFeatureCount();
  std::vector<std::string> texts(static_cast<std::size_t>(count));
  for (const auto& item : items_) {
    // The class feature is one of these values too; in a calibrated set its text is written again
    // after the vector as the label.
    for (int i = 0; i < count; ++i)
      texts[static_cast<std::size_t>(i)] = wordOf(*schema_.getFeature(i), item.sample[static_cast<std::size_t>(i)]);
    out << ' ';
    writeVector(out, texts);
    if (isCalibrated())
      out << ' ' << wordOf(*schema_.getClassFeature(), item.sample[static_cast<std::size_t>(getClassIndex())]);
    out << ' ' << item.weight << '\n';
  }
  out << ">\n";
}

// Fills the items against the schema already in place, which fixes how many values a vector holds
// and how each is parsed. The old items are dropped before the first byte is read, so a failed
// read does not bring them back.
void vekDataSet::read(std::istream& in) {
  const crt::ClassicLocaleScope classic(in);
  clearItems();
  try {
    skipComments(in);
    if (!(in >> state_)) throw std::runtime_error("Error reading the data set's state");
    skipComments(in);
    std::string word;
    // The mark is optional, so the position is kept to return to when the next word turns out to
    // be something else, such as the opening "<".
    const std::streampos before = in.tellg();
    if (in >> word) {
      if (!isCalibratedMark(word)) {
        // A stream that cannot report its position gets the word back character by character, last
        // one first, so that it reads again in the right order.
        if (before != std::streampos(-1)) in.seekg(before);
        else for (std::size_t i = word.size(); i-- > 0;) in.putback(word[i]);
      }
    }
    if (!in) throw std::runtime_error(streamStateText(in) + "Error checking if the data set is calibrated or not");
    const int count = getFeatureCount();
    // Gives each nominal feature a code list even if the record holds no items.
    for (int i = 0; i < count; ++i)
      if (schema_.getFeature(i)->isNominal()) schema_.getFeature(i)->prepareCodes();

    skipComments(in);
    char open;
    if (!(in >> open) || open != '<') throw std::runtime_error("Error reading the data set items");
    std::vector<std::string> texts;
    for (std::size_t n = 0;; ++n) {
      const std::string number = std::to_string(n);
      in >> std::ws;
      if (!in) throw std::runtime_error("Error reading the item " + number);
      // The closing mark is only peeked at, so any other character is still there for readVector.
      // This is the loop's one normal exit; input that ends without ">" is an error.
      if (in.peek() == '>') {
        in.get();
        break;
      }
      try {
        readVector(in, texts);
      } catch (const std::runtime_error&) {
        throw std::runtime_error("Error reading the item " + number);
      }
      // Must come before the parsing loop, which indexes texts by feature.
      if (texts.size() != static_cast<std::size_t>(count)) throw std::runtime_error("Error reading the item " + number);
      vekSample sample(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) {
        try {
          // A nominal text not seen before is added to the feature's codes here, so reading can
          // extend the schema's code lists.
          sample[static_cast<std::size_t>(i)] = schema_.getFeature(i)->parseValue(texts[static_cast<std::size_t>(i)]);
        } catch (const std::exception& e) {
          throw std::runtime_error("Error reading the item " + number + "  - " + e.what() + "  at position " +
                                   std::to_string(i) + " found");
        }
      }
      double label = 0;
      // Whether a label is expected depends on the data set being calibrated, not on the mark
      // having been found above.
      if (isCalibrated()) {
        std::string labelText;
        try {
          if (!(in >> labelText)) throw std::runtime_error("no label");
          // Parsed by the same feature as the class value inside the vector, so equal texts give
          // equal codes.
          label = schema_.getClassFeature()->parseValue(labelText);
        } catch (const std::exception&) {
          throw std::runtime_error("Error reading the label " + number);
        }
      }
      double weight;
      if (!(in >> weight)) throw std::runtime_error("Error reading the weight " + number);
      if (isCalibrated())
        addItemNoCheck(sample, label, weight);
      else
        addItemNoCheck(sample, weight);
    }
    // Runs once, after the last item has been added.
    calibrate();
  } catch (const std::exception& e) {
    // Puts the specific message first and the general one on the next line, e.g. "Error reading
    // the weight 3" and then "Error reading the data set".
    throw std::runtime_error(std::string(e.what()) + "\nError reading the data set");
  }
}
