#pragma once
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "dataset/vekValue.h"

// What Naive Bayes knows of one class label: how many examples had it, its prior, and per
// feature how often each value occurred among them.
class vekNBLabelDescription {
 public:
  struct Entry {
    double value;
    int count;
  };

  // One feature's counts: the entries in the order their values first occurred (the order
  // the text form keeps), found through an open-addressing hash of the value's bits (a
  // continuous feature counted as it is holds about one entry per example).
  class CountMap {
   public:
    const std::vector<Entry>& entries() const { return entries_; }
    // The entry of a matching value (both missing, or both present and equal), or null.
    const Entry* find(double value) const;
    Entry* find(double value);
    // The matching entry, appended with count 0 when absent.
    Entry& obtain(double value);
    void clear();

   private:
    struct Slot {
      std::uint64_t key = 0;
      // Entry position + 1; 0 marks an empty slot.
      std::uint32_t entry = 0;
    };
    // Equal values get one key: every NaN is the missing value, and -0 equals 0.
    static std::uint64_t keyOf(double value);
    // The slot holding the key, or the empty slot where it belongs.
    std::size_t slotOf(std::uint64_t key) const;
    void grow();

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
  };

  explicit vekNBLabelDescription(double label = getMissingValue()) : label_(label) {}
  virtual ~vekNBLabelDescription() = default;
  vekNBLabelDescription(const vekNBLabelDescription&) = default;
  vekNBLabelDescription& operator=(const vekNBLabelDescription&) = default;

  // Forgets the counts, the prior and the maps; the label stays.
  virtual void clear();
  // std::runtime_error with the text of the part that failed.
  virtual void read(std::istream& in);
  virtual void write(std::ostream& out) const;

  double getLabel() const { return label_; }
  double getPrior() const { return prior_; }
  void setPrior(double prior) { prior_ = prior; }
  unsigned getExampleCount() const { return count_; }
  void addExample() { ++count_; }

  std::size_t getMapCount() const { return maps_.size(); }
  const CountMap& getMap(std::size_t feature) const { return maps_[feature]; }

  // The count of the matching value, 0 when none; std::out_of_range "Out of range. No
  // feature at position <feature>" past the maps.
  int getCount(std::size_t feature, double value) const;
  // Grows the maps to the feature as needed, then sets the matching entry's count or
  // appends one.
  void setCount(std::size_t feature, double value, int count);
  // Adds one to the value's count (what getCount then setCount with c + 1 do, found once).
  void countValue(std::size_t feature, double value);
  // The value's count over the label's count, 0 when none; the same out-of-range error.
  double conditionalProbability(std::size_t feature, double value) const;

 private:
  const CountMap& mapAt(std::size_t feature) const;
  CountMap& grownTo(std::size_t feature);

  double label_;
  double prior_ = 0.0;
  unsigned count_ = 0;
  std::vector<CountMap> maps_;
};
