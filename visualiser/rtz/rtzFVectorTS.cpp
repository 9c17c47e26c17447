/*
 * Builds a training set from a knowledge base pair or from the named text form, and turns value
 * texts into numbers and back. The schema must be read first, because the feature types decide how
 * each example text is parsed. A nominal text becomes its position in the feature's value list,
 * which grows as new texts appear; the class uses the last list, and its positions serve as
 * labels. Both readers pass their texts through parseValue and parseLabel, and write uses the
 * reverse pair, getValueName and getLabelName.
 */
#include "visualiser/rtz/rtzFVectorTS.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "dataset/vekFileDSIO.h"
#include "dataset/vekLineReader.h"
#include "dataset/vekStoredText.h"
#include "runtime/NumberText.h"

namespace {
std::string firstToken(std::string_view& rest) {
  std::string token;
  nextToken(rest, token);
  return token;
}

std::string atPosition(const std::string& text, std::size_t position) {
  return text + "  at position " + std::to_string(position) + " found";
}
}  // namespace

std::size_t rtzFVectorTS::ValueList::indexOf(const std::string& name) {
  // The size before insertion is the next free position, so names[positions[x]] == x holds for
  // each name. The texts red, blue, red give 0, 1, 0.
  const auto [it, added] = positions.try_emplace(name, names.size());
  if (added) names.push_back(name);
  return it->second;
}

rtzFVectorTS::rtzFVectorTS() { setCalibrated(true); }

rtzFVectorTS::rtzFVectorTS(const std::string& basePath) {
  setCalibrated(true);
  std::ifstream names(vekFileDSIO::findPairFile(basePath, "NAME"), std::ios::binary);
  if (!names) throw std::runtime_error("Error opening the NAME-file");
  std::ifstream data(vekFileDSIO::findPairFile(basePath, "DATA"), std::ios::binary);
  if (!data) throw std::runtime_error("Error opening the DATA-file");
  try {
    load(names, data);
  } catch (const std::exception& inner) {
    // Drops whatever was loaded before the failure. In a constructor this call runs this class's
    // clear, even when a derived object is being built.
    clear();
    throw std::runtime_error(std::string("Error reading the knowledge base:\n") + inner.what());
  }
  name_ = basePath;
  addState(knowledgeBaseLoaded);
}

// Leaves name_ as it is; the feature data, value lists and class position go together, since they
// describe one schema.
void rtzFVectorTS::clear() {
  rtzVectorTS::clear();
  valueLists_.clear();
  classIndex_ = -1;
}

void rtzFVectorTS::load(std::istream& names, std::istream& data) {
  crt::useClassicLocale(names);
  crt::useClassicLocale(data);
  readSchema(names);
  readExamples(data);
}

void rtzFVectorTS::readSchema(std::istream& in) {
  clear();
  std::string line;
  std::string_view rest;
  // rest is a view into line, so it must be set again after each readLine, which may move or
  // overwrite the text it points to.
  if (!readLine(in, line) || (rest = line, firstToken(rest) != "#attributes"))
    throw std::runtime_error("no #attributes statement found");
  FeaturePositions positions;
  while (readLine(in, line)) {
    rest = line;
    const std::string first = firstToken(rest);
    if (first.empty()) throw std::runtime_error("no attribute name found");
    // The class statement ends the schema: the next line names the class, and nothing after that
    // is read.
    if (first == "#class") {
      readClass(in);
      return;
    }
    if (first == "#codes") {
      readCodeBlock(in, rest, positions);
      continue;
    }
    const std::string type = firstToken(rest);
    if (type.empty()) throw std::runtime_error("no attribute type found");
    // Visibility words and weights of the workbench are not read: every feature is shown
    // and weighs 1.0.
    const bool continuous = type == "continuous";
    // The position must be taken before addFeatureName raises the count. For a repeated name
    // try_emplace keeps the first feature, so a later code block goes to that one.
    positions.try_emplace(first, getFeatureCount());
    addFeatureName(first);
    addFeatureType(continuous ? continuousType : nominalType);
    addFeatureWeight(1.0);
    valueLists_.emplace_back();
  }
  // Reached only when the lines run out without a #class statement; classIndex_ is then still -1
  // from clear.
  setCalibrated(false);
}

// The block names its feature by the rest of the "#codes" line. A name holding a separator
// is written unescaped there, so its first token is not the name: such a block, and one
// for a name no feature has, is skipped. The features are found by name without walking
// them, which would make a schema of many features with a code block each take quadratic
// time.
void rtzFVectorTS::readCodeBlock(std::istream& in, std::string_view rest, const FeaturePositions& positions) {
  // Kept before firstToken moves rest on, so that the whole remainder can be compared with its
  // first token.
  std::string_view afterCodes = rest;
  const std::string name = firstToken(rest);
  if (name.empty()) throw std::runtime_error("no attribute name found");
  // The feature count is no valid position and stands for "no feature": the block's lines are
  // still read up to #End, but none is parsed.
  std::size_t feature = getFeatureCount();
  if (name == afterCodes) {
    const auto found = positions.find(name);
    if (found != positions.end()) feature = found->second;
  }
  std::string line;
  for (;;) {
    if (!readLine(in, line)) throw std::runtime_error("no attribute type found");
    std::string_view codeRest = line;
    const std::string first = firstToken(codeRest);
    if (first.empty()) throw std::runtime_error("no attribute name found");
    if (first == "#End") return;
    // A code line is one value, not cut into tokens.
    if (feature < getFeatureCount()) parseCode(feature, line);
  }
}

// The line after #class names one of the features already read. That feature moves to the end,
// behind all item features, and its value list moves with it.
void rtzFVectorTS::readClass(std::istream& in) {
  std::string line;
  std::string_view rest;
  std::string name;
  if (!readLine(in, line) || (rest = line, (name = firstToken(rest)).empty()))
    throw std::runtime_error("no class name found");
  const std::size_t index = getFeatureIndex(name);
  setCalibrated(true);
  // Keeps the position from before the move, because the example lines still have their columns in
  // schema order.
  classIndex_ = static_cast<int>(index);
  moveFeatureToEnd(index);
  // Shifts the later lists down by one and puts the class's last, to match the feature order. With
  // four features and the class at 1, lists 0 1 2 3 become 0 2 3 1.
  std::rotate(valueLists_.begin() + static_cast<std::ptrdiff_t>(index),
              valueLists_.begin() + static_cast<std::ptrdiff_t>(index) + 1, valueLists_.end());
}

void rtzFVectorTS::readExamples(std::istream& in) {
  vekLineReader lines(in);
  std::string_view line;
  while (lines.next(line)) readExample(line);
}

// Reads one column per schema feature; text after the last column is ignored. The class column
// becomes the label, and the columns behind it move down by one. With the class at 1, columns 0, 2
// and 3 fill item positions 0, 1 and 2.
void rtzFVectorTS::readExample(std::string_view line) {
  const std::size_t count = getFeatureCount();
  rtzItem item(getItemSize());
  rtzLabel label = 0;
  std::string token;
  for (std::size_t r = 0; r < count; ++r) {
    if (!nextToken(line, token)) throw std::runtime_error("no value at position " + std::to_string(r) + " found");
    try {
      if (static_cast<int>(r) == classIndex_)
        label = parseLabel(token);
      else {
        const std::size_t position = classIndex_ >= 0 && static_cast<int>(r) > classIndex_ ? r - 1 : r;
        item[position] = parseValue(position, token);
      }
    } catch (const std::exception& inner) {
      // Reports the column in the line, which behind the class differs from the item position.
      throw std::runtime_error(atPosition(inner.what(), r));
    }
  }
  rtzVectorTS::addItem(item, label, 1.0);
}

const rtzFVectorTS::ValueList& rtzFVectorTS::valueList(std::size_t i) const {
  if (i >= valueLists_.size()) throw std::out_of_range(rtzIndexText("Out of range. No feature coding at position ", i));
  return valueLists_[i];
}

std::size_t rtzFVectorTS::getCodeCount(std::size_t i) const { return valueList(i).names.size(); }

std::string rtzFVectorTS::getCode(std::size_t i, std::size_t j) const {
  const ValueList& list = valueList(i);
  return j < list.names.size() ? list.names[j] : std::string();
}

std::optional<std::size_t> rtzFVectorTS::findCode(std::size_t i, const std::string& name) const {
  const ValueList& list = valueList(i);
  const auto found = list.positions.find(name);
  if (found == list.positions.end()) return std::nullopt;
  return found->second;
}

// Covers item features only, so the class position is refused; getLabelName serves the class. The
// test for no features comes first because count - 1 would wrap round at zero. A nominal value
// outside its list is written as a number.
std::string rtzFVectorTS::getValueName(std::size_t i, double v) const {
  if (getFeatureCount() == 0 || i >= getFeatureCount() - 1)
    throw std::out_of_range(rtzIndexText("Out of range. No feature at position ", i));
  if (rtzIsUnknownValue(v)) return "?";
  if (isNominal(i) && v >= 0 && v < static_cast<double>(getCodeCount(i))) return getCode(i, static_cast<std::size_t>(v));
  return crt::formatGeneral(v);
}

std::string rtzFVectorTS::getLabelName(rtzLabel label) const {
  if (rtzIsUnknownLabel(label)) return "?";
  // Wraps round to a huge number when there are no features; the count test in the next condition
  // keeps it from being used.
  const std::size_t last = getFeatureCount() - 1;
  if (getFeatureCount() > 0 && isNominal(last) && label < getCodeCount(last)) return getCode(last, label);
  return std::to_string(label);
}

// The "?" test comes first, so the unknown mark never enters a value list. For a nominal feature
// parsing can change the set, as a new text is appended; a continuous text is trimmed and must be
// a number. Callers check i, since the list is indexed unchecked.
double rtzFVectorTS::parseText(std::size_t i, const std::string& text) {
  if (text == "?") return rtzUnknownDouble;
  if (isNominal(i)) return static_cast<double>(valueLists_[i].indexOf(text));
  double value;
  if (!crt::parseDouble(trimView(text), value)) throw std::runtime_error("wrong value: " + text);
  return value;
}

double rtzFVectorTS::parseValue(std::size_t i, const std::string& text) {
  if (getFeatureCount() == 0 || i >= getFeatureCount() - 1)
    throw std::out_of_range(rtzIndexText("Out of range. No feature at position ", i));
  return parseText(i, text);
}

// Accepts the last feature too, unlike parseValue: while the schema is being read, the class has
// not been moved yet and any feature may have codes.
double rtzFVectorTS::parseCode(std::size_t i, const std::string& text) {
  if (i >= getFeatureCount()) throw std::out_of_range(rtzIndexText("Out of range. No feature at position ", i));
  return parseText(i, text);
}

rtzLabel rtzFVectorTS::parseLabel(const std::string& text) {
  if (text == "?") return rtzUnknownLabel;
  const std::size_t last = getFeatureCount() - 1;
  if (getFeatureCount() == 0) throw std::runtime_error("wrong value: " + text);
  if (isNominal(last)) return static_cast<rtzLabel>(valueLists_[last].indexOf(text));
  // A continuous class has no value list: its labels are the class numbers themselves, and
  // the models size their per-class tables by the highest, so a number far beyond any
  // class count of the file would make them allocate without bound.
  int value;
  // The largest label accepted here is 65535.
  if (!crt::parseInt(trimView(text), value) || value < 0 || value >= maxClassNumber)
    throw std::runtime_error("wrong value: " + text);
  return static_cast<rtzLabel>(value);
}

void rtzFVectorTS::addItemTexts(const std::vector<std::string>& texts, const std::string& labelText, double weight) {
  // Checked before any parsing, because parsing may append names to the value lists.
  if (texts.size() != getItemSize()) throw std::invalid_argument("The item's size is wrong");
  rtzItem item(texts.size());
  for (std::size_t p = 0; p < texts.size(); ++p) item[p] = parseValue(p, texts[p]);
  addItem(item, isCalibrated() ? parseLabel(labelText) : 0, weight);
}

// The order of the parts is the one read expects: name, calibrated mark, feature block, then the
// items between < and >.
void rtzFVectorTS::write(std::ostream& out) const {
  const crt::ClassicLocaleScope classic(out);
  out << "#name\n" << name_ << "\n\n";
  writeCalibratedMark(out);
  writeFeatureBlock(out);
  out << "#items, labels and weights\n<\n";
  std::vector<std::string> texts;
  for (std::size_t n = 0; n < getItemCount(); ++n) {
    const rtzItem& item = getItem(n);
    texts.clear();
    // Values go out as names, not positions. Reading numbers the names anew in order of
    // appearance, so a position can differ after a round trip while its name stays the same.
    for (std::size_t p = 0; p < item.size(); ++p) texts.push_back(getValueName(p, item[p]));
    out << ' ';
    writeVector(out, texts);
    if (isCalibrated()) out << ' ' << getLabelName(getLabel(n));
    out << ' ' << getWeight(n) << '\n';
  }
  out << ">\n";
}

void rtzFVectorTS::read(std::istream& in) {
  const crt::ClassicLocaleScope classic(in);
  clear();
  try {
    skipComments(in);
    if (!(in >> name_)) throw std::runtime_error("Error reading the training set's name");
    readCalibratedMark(in);
    readFeatureBlock(in);
    // Needs the feature count from the block just read, and must come before the items: parseText
    // indexes these lists directly.
    valueLists_.assign(getFeatureCount(), ValueList());
    readNamedItems(in);
    countLabels();
  } catch (const std::exception& inner) {
    throwReadError(inner);
  }
}

void rtzFVectorTS::readNamedItems(std::istream& in) {
  skipComments(in);
  char c;
  if (!(in >> c) || c != '<') throw std::runtime_error("Error reading the TS items");
  std::vector<std::string> texts;
  for (std::size_t n = 0;; ++n) {
    if (!(in >> c)) throw std::runtime_error(rtzIndexText("Error reading the item ", n));
    if (c == '>') return;
    // The character read to look for the closing > belongs to the item's vector, so it goes back
    // for readVector.
    in.putback(c);
    try {
      readVector(in, texts);
    } catch (const std::exception&) {
      throw std::runtime_error(rtzIndexText("Error reading the item ", n));
    }
    if (texts.size() != getItemSize()) throw std::runtime_error(rtzIndexText("Error reading the item ", n));
    rtzItem item(texts.size());
    for (std::size_t p = 0; p < texts.size(); ++p) {
      try {
        item[p] = parseValue(p, texts[p]);
      } catch (const std::exception& inner) {
        throw std::runtime_error(atPosition(rtzIndexText("Error reading the item ", n) + "  - " + inner.what(), p));
      }
    }
    rtzLabel label = 0;
    // The label word is there only in a calibrated set, as write leaves it out otherwise; the mark
    // read earlier decides this.
    if (isCalibrated()) {
      std::string word;
      try {
        if (!(in >> word)) throw std::runtime_error("no label");
        label = parseLabel(word);
      } catch (const std::exception&) {
        throw std::runtime_error(rtzIndexText("Error reading the label ", n));
      }
    }
    double weight;
    if (!(in >> weight)) throw std::runtime_error(rtzIndexText("Error reading the weight ", n));
    addItem(item, label, weight);
  }
}
