#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "visualiser/rtz/rtzVectorTS.h"

// A training set read from a knowledge base: the text dataset pair <base>.NAME and
// <base>.DATA, in the visualiser's own reading of it. Nominal features keep their value
// names; after loading the class is the last feature, so item values and labels index the
// value lists.
class rtzFVectorTS : public rtzVectorTS {
 public:
  // An empty labelled set, to read the named text form into.
  rtzFVectorTS();
  // Loads the pair; any failure is one std::runtime_error and no set remains.
  explicit rtzFVectorTS(const std::string& basePath);

  void clear() override;
  // The named text form.
  void write(std::ostream& out) const override;
  void read(std::istream& in) override;
  // Parses one text per item position and the label text (when calibrated), then adds.
  virtual void addItemTexts(const std::vector<std::string>& texts, const std::string& labelText, double weight);

  const std::string& getName() const { return name_; }
  // The position of the class in the schema (and in every examples line); -1 without one.
  int getClassIndex() const { return classIndex_; }
  // Value names of feature i (0 for a continuous feature).
  std::size_t getCodeCount(std::size_t i) const;
  // Value name j of feature i; empty for a continuous feature or a j past its list.
  std::string getCode(std::size_t i, std::size_t j) const;
  // The position of a value name of feature i (the class included); none when the list
  // lacks it. Unlike parseCode it never adds the name.
  std::optional<std::size_t> findCode(std::size_t i, const std::string& name) const;
  // Text of value v of item feature i: "?", the value name or the number.
  std::string getValueName(std::size_t i, double v) const;
  // Text of a label: "?", the class value name or the number.
  std::string getLabelName(rtzLabel label) const;
  // Value of item feature i from its text; a new nominal text is appended to the list.
  double parseValue(std::size_t i, const std::string& text);
  // The same for any feature, the class included (code lines of the schema).
  double parseCode(std::size_t i, const std::string& text);
  // A continuous class's value text is a class number below maxClassNumber.
  rtzLabel parseLabel(const std::string& text);
  static constexpr int maxClassNumber = 65536;

 private:
  // Value names of one feature with their positions; continuous features have none.
  struct ValueList {
    std::vector<std::string> names;
    std::unordered_map<std::string, std::size_t> positions;
    std::size_t indexOf(const std::string& name);
  };

  // The position of each feature name read so far (the first feature of a name).
  using FeaturePositions = std::unordered_map<std::string, std::size_t>;

  void load(std::istream& names, std::istream& data);
  void readSchema(std::istream& in);
  void readCodeBlock(std::istream& in, std::string_view rest, const FeaturePositions& positions);
  void readClass(std::istream& in);
  void readExamples(std::istream& in);
  void readExample(std::string_view line);
  void readNamedItems(std::istream& in);
  const ValueList& valueList(std::size_t i) const;
  double parseText(std::size_t i, const std::string& text);

  std::string name_;
  std::vector<ValueList> valueLists_;
  int classIndex_ = -1;
};
