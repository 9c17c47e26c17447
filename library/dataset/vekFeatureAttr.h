#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "dataset/vekCodeList.h"
#include "dataset/vekValue.h"

// One feature's descriptor: name, type, weight, codes of a nominal feature, own index,
// hidden and class flags, and the decimals shown (-1: general format).
class vekFeatureAttr {
 public:
  enum Type { Continuous = 0, Nominal = 1 };

  vekFeatureAttr(const std::string& name, int type, double weight, vekFeatureIndex index);
  vekFeatureAttr(const vekFeatureAttr& other);
  vekFeatureAttr& operator=(const vekFeatureAttr& other);
  virtual ~vekFeatureAttr() = default;

  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  int getType() const { return type_; }
  void setType(int type) { type_ = type; }
  bool isNominal() const { return type_ == Nominal; }
  bool isContinuous() const { return type_ == Continuous; }
  double getWeight() const { return weight_; }
  void setWeight(double weight) { weight_ = weight; }
  vekFeatureIndex getIndex() const { return index_; }
  void setIndex(vekFeatureIndex index) { index_ = index; }
  bool isHidden() const { return hidden_; }
  void setHiddenFlag(bool hidden) { hidden_ = hidden; }
  bool isClass() const { return class_; }
  void setClassFlag(bool isClass) { class_ = isClass; }
  int getDecimals() const { return decimals_; }
  void setDecimals(int decimals) { decimals_ = decimals; }

  vekCodeList* getCodes() { return codes_.get(); }
  const vekCodeList* getCodes() const { return codes_.get(); }
  int getCodeCount() const { return codes_ ? static_cast<int>(codes_->size()) : 0; }
  // True for a continuous feature, or a nominal one with a code list.
  bool hasCodes() const { return type_ == Continuous || codes_ != nullptr; }
  void prepareCodes();
  void setCodes(std::unique_ptr<vekCodeList> codes) { codes_ = std::move(codes); }
  void dropCodes() { codes_.reset(); }
  bool hasSameType(const vekFeatureAttr& other) const { return type_ == other.type_; }

  // Text to value; a nominal text not yet known becomes a new code. A continuous text
  // that is not wholly a number throws std::invalid_argument "wrong digital value: <text>".
  double parseValue(std::string_view text);
  // Value to text: "?", the code text, or "%g" / fixed decimals.
  std::string formatValue(double value) const;
  // The same text appended, escaped when escape is set (as the examples text wants codes).
  void appendValue(std::string& out, double value, bool escape = false) const;

 private:
  std::string name_;
  int type_;
  double weight_;
  std::unique_ptr<vekCodeList> codes_;
  vekFeatureIndex index_;
  bool hidden_ = false;
  bool class_ = false;
  int decimals_ = -1;
};
