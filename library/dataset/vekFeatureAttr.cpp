/*
 * Converts a feature's values between text and double, and manages the code list that nominal
 * values index. Parsing looks a nominal text up in the list and appends it when absent, so the
 * list grows as data is read; formatting goes back from code to text. Each descriptor owns its
 * list, and copying duplicates it, so codes added to one copy do not appear in another.
 */
#include "dataset/vekFeatureAttr.h"

#include <stdexcept>

#include "dataset/vekStoredText.h"
#include "runtime/NumberText.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmedView(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}
}  // namespace

vekFeatureAttr::vekFeatureAttr(const std::string& name, int type, double weight, vekFeatureIndex index)
    : name_(name), type_(type), weight_(weight), index_(index) {}

vekFeatureAttr::vekFeatureAttr(const vekFeatureAttr& other)
    : name_(other.name_),
      type_(other.type_),
      weight_(other.weight_),
      codes_(other.codes_ ? std::make_unique<vekCodeList>(*other.codes_) : nullptr),
      index_(other.index_),
      hidden_(other.hidden_),
      class_(other.class_),
      decimals_(other.decimals_) {}

vekFeatureAttr& vekFeatureAttr::operator=(const vekFeatureAttr& other) {
  if (this != &other) {
    // Everything that can throw happens in this copy; the moves after it leave no half-assigned
    // descriptor.
    vekFeatureAttr copy(other);
    name_ = std::move(copy.name_);
    type_ = copy.type_;
    weight_ = copy.weight_;
    codes_ = std::move(copy.codes_);
    index_ = copy.index_;
    hidden_ = copy.hidden_;
    class_ = copy.class_;
    decimals_ = copy.decimals_;
  }
  return *this;
}

void vekFeatureAttr::prepareCodes() {
  // An existing list is kept, so codes already stored in samples stay valid and repeated calls do
  // no harm.
  if (type_ == Nominal && !codes_) codes_ = std::make_unique<vekCodeList>();
}

double vekFeatureAttr::parseValue(std::string_view text) {
  if (text == "?") return getMissingValue();
  if (type_ == Nominal) {
    prepareCodes();
    const int found = codes_->find(text);
    // The new code is the list's next position: after "red" and "green", "blue" becomes 2. Nominal
    // text is not trimmed, so " red" would be a separate code.
    return found >= 0 ? found : codes_->push_back(std::string(text));
  }
  // As readValue followed by a check that nothing but blanks follows the number.
  const std::string_view body = trimmedView(text);
  // Catches a "?" with blanks around it, which the exact test at the top lets through.
  if (body == "?") return getMissingValue();
  double value;
  if (!crt::parseDouble(body, value)) throw std::invalid_argument("wrong digital value: " + messageQuote(text));
  return value;
}

std::string vekFeatureAttr::formatValue(double value) const {
  std::string text;
  appendValue(text, value);
  return text;
}

void vekFeatureAttr::appendValue(std::string& out, double value, bool escape) const {
  if (vekValue::isMissing(value)) {
    out += '?';
  } else if (type_ == Nominal) {
    const int code = vekValue::toCode(value);
    // A code outside the list prints like a missing value: with 3 codes, value 3 gives "?".
    if (!codes_ || code < 0 || code >= static_cast<int>(codes_->size())) {
      out += '?';
      return;
    }
    const std::string& text = (*codes_)[static_cast<std::size_t>(code)];
    if (escape) appendEscaped(out, text);
    else out += text;
  } else if (decimals_ < 0) {
    // Six significant digits, so 1234567 comes out as 1.23457e+06 and does not read back exactly.
    crt::appendGeneral(out, value, 6);
  } else {
    crt::appendFixed(out, value, decimals_);
  }
}
