#pragma once
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "visualiser/rtz/rtzUnknown.h"

// A training set: items, each with a label (its class index) and a weight. When the set is
// not calibrated its items carry no labels (they are kept as 0).
template <class Item, class Label>
class rtzTS {
 public:
  rtzTS() = default;
  rtzTS(const rtzTS&) = default;
  rtzTS& operator=(const rtzTS&) = default;
  virtual ~rtzTS() = default;

  // Removes the items, labels and weights; the calibrated flag stays.
  virtual void clear();
  // A NaN weight is refused (std::invalid_argument) before anything is added.
  virtual void addItem(const Item& item, Label label, double weight);
  virtual void write(std::ostream& out) const;
  virtual void read(std::istream& in);

  std::size_t getItemCount() const { return items_.size(); }
  const Item& getItem(std::size_t i) const;
  Label getLabel(std::size_t i) const;
  double getWeight(std::size_t i) const;
  // Distinct labels among the items, the unknown label counting as one.
  std::size_t getLabelCount() const;
  // One more than the largest known label (0 when there is none): the size a table needs
  // to be indexed by every known label, also when the labels have gaps.
  std::size_t getLabelRange() const { return labelRange_; }
  bool isCalibrated() const { return calibrated_; }
  void setCalibrated(bool calibrated) { calibrated_ = calibrated; }

 protected:
  // The items for changing their values in place (scaling).
  std::vector<Item>& mutableItems() { return items_; }
  void countLabels();

  // The parts of the text form, for the derived sets' own forms.
  void writeCalibratedMark(std::ostream& out) const;
  void readCalibratedMark(std::istream& in);
  void writeItems(std::ostream& out) const;
  // Without an item size, items of any size are taken.
  void readItems(std::istream& in, std::optional<std::size_t> itemSize);
  // The text of a read failure: the inner text and the reader's own line.
  [[noreturn]] static void throwReadError(const std::exception& inner);

 private:
  void noteLabel(Label label);

  bool calibrated_ = false;
  std::vector<Item> items_;
  std::vector<Label> labels_;
  std::vector<double> weights_;
  std::unordered_set<Label> distinctLabels_;
  std::size_t labelRange_ = 0;
};

// "text" followed by the index in decimal.
std::string rtzIndexText(const char* text, std::size_t index);

extern template class rtzTS<rtzItem, rtzLabel>;
