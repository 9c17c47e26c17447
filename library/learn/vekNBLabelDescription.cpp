/*
 * Counts, for one class label, how often each value of each feature occurs, and turns the counts
 * into shares of the label's examples. Each feature has a map that pairs a vector of entries with
 * a hash table of positions into it, so output keeps the order of first occurrence while lookup
 * needs no scan. Counting adds maps on demand, whereas queries throw for a feature past the last
 * map. Reading the text form rebuilds the maps through the same insertion path that counting uses.
 */
#include "learn/vekNBLabelDescription.h"

#include <algorithm>
#include <bit>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "dataset/vekStoredText.h"

std::uint64_t vekNBLabelDescription::CountMap::keyOf(double value) {
  // All ones is itself a NaN bit pattern, so no present value can produce this key.
  if (vekValue::isMissing(value)) return ~std::uint64_t{0};
  // Merges -0.0, whose sign bit would otherwise give it a key of its own. Key 0 is therefore a
  // real key, and an empty slot is told by its entry field instead.
  if (value == 0.0) return 0;
  return std::bit_cast<std::uint64_t>(value);
}

// The table must not be empty and needs a free slot unless the key is present, or the probe loop
// would not end; obtain grows the table in time to ensure this.
std::size_t vekNBLabelDescription::CountMap::slotOf(std::uint64_t key) const {
  // The finaliser of splitmix64 spreads nearby bit patterns over the table.
  std::uint64_t h = key;
  h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
  h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
  h ^= h >> 31;
  // Works as a remainder because the size is a power of two: grow starts at 16 and doubles. With
  // 16 slots a hash ending in 0x2f starts at slot 15, and the next probe wraps to slot 0.
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>(h) & mask;
  while (slots_[i].entry != 0 && slots_[i].key != key) i = (i + 1) & mask;
  return i;
}

// A key's slot depends on the table size, so each used slot is placed afresh. The entries
// themselves do not move, and the stored positions stay valid.
void vekNBLabelDescription::CountMap::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(std::max<std::size_t>(16, old.size() * 2), Slot{});
  for (const Slot& slot : old)
    if (slot.entry != 0) slots_[slotOf(slot.key)] = slot;
}

const vekNBLabelDescription::Entry* vekNBLabelDescription::CountMap::find(double value) const {
  if (slots_.empty()) return nullptr;
  const Slot& slot = slots_[slotOf(keyOf(value))];
  return slot.entry == 0 ? nullptr : &entries_[slot.entry - 1];
}

vekNBLabelDescription::Entry* vekNBLabelDescription::CountMap::find(double value) {
  return const_cast<Entry*>(static_cast<const CountMap&>(*this).find(value));
}

// The table stays at most half full, so probes are short.
vekNBLabelDescription::Entry& vekNBLabelDescription::CountMap::obtain(double value) {
  // Growing comes before the lookup because it would invalidate the slot reference taken below.
  // With 16 slots the eighth entry still fits (2 * 8 = 16), while the ninth (18) doubles the table
  // to 32.
  if (2 * (entries_.size() + 1) > slots_.size()) grow();
  const std::uint64_t key = keyOf(value);
  Slot& slot = slots_[slotOf(key)];
  if (slot.entry == 0) {
    entries_.push_back({value, 0});
    // The size after the append is the new entry's position plus one, which keeps 0 free to mean
    // empty.
    slot = {key, static_cast<std::uint32_t>(entries_.size())};
  }
  // The reference holds only until a later append, which may move the entries.
  return entries_[slot.entry - 1];
}

void vekNBLabelDescription::CountMap::clear() {
  entries_.clear();
  slots_.clear();
}

void vekNBLabelDescription::clear() {
  prior_ = 0.0;
  count_ = 0;
  maps_.clear();
}

const vekNBLabelDescription::CountMap& vekNBLabelDescription::mapAt(std::size_t feature) const {
  if (feature >= maps_.size()) throw std::out_of_range("Out of range. No feature at position " + std::to_string(feature));
  return maps_[feature];
}

// Features passed over on the way get empty maps, so a map's position is always its feature
// number.
vekNBLabelDescription::CountMap& vekNBLabelDescription::grownTo(std::size_t feature) {
  if (feature >= maps_.size()) maps_.resize(feature + 1);
  return maps_[feature];
}

int vekNBLabelDescription::getCount(std::size_t feature, double value) const {
  const Entry* entry = mapAt(feature).find(value);
  return entry ? entry->count : 0;
}

void vekNBLabelDescription::setCount(std::size_t feature, double value, int count) {
  grownTo(feature).obtain(value).count = count;
}

void vekNBLabelDescription::countValue(std::size_t feature, double value) { ++grownTo(feature).obtain(value).count; }

// The divisor counts all of the label's examples, including those where this feature is missing: a
// value seen in 3 of 4 examples gives 0.75.
double vekNBLabelDescription::conditionalProbability(std::size_t feature, double value) const {
  const Entry* entry = mapAt(feature).find(value);
  return entry ? static_cast<double>(entry->count) / static_cast<double>(count_) : 0.0;
}

namespace {
void writeCountMap(std::ostream& out, const vekNBLabelDescription::CountMap& map) {
  out << "< ";
  for (const auto& entry : map.entries()) {
    out << "< ";
    writeValue(out, entry.value);
    out << ' ' << entry.count << ' ' << "> ";
  }
  out << '>';
}

// Extraction skips white space, so the layout between the marks does not matter. A character that
// does not match is consumed all the same.
bool nextCharIs(std::istream& in, char expected) {
  char c;
  return in >> c && c == expected;
}

// "<", then entries "<" value count ">" until the closing ">".
void readCountMap(std::istream& in, vekNBLabelDescription& description, std::size_t feature) {
  if (!nextCharIs(in, '<')) throw std::runtime_error("Error reading the map");
  for (;;) {
    char c;
    if (!(in >> c)) throw std::runtime_error("Error reading the map");
    if (c == '>') return;
    double value;
    int count;
    if (c != '<' || !readValue(in, value) || !(in >> count) || !nextCharIs(in, '>'))
      throw std::runtime_error("Error reading the map");
    // Sets rather than adds, so a value listed twice keeps its last count.
    description.setCount(feature, value, count);
  }
}
}  // namespace

void vekNBLabelDescription::write(std::ostream& out) const {
  out << "#label description\n";
  writeValue(out, label_);
  out << ' ' << prior_ << ' ' << count_ << '\n';
  out << "<\n";
  for (const auto& map : maps_) {
    out << ' ';
    writeCountMap(out, map);
    out << '\n';
  }
  out << ">\n\n";
}

// Maps already present are not removed; the caller clears the description first, as
// vekNBLearnedData::read does.
void vekNBLabelDescription::read(std::istream& in) {
  skipComments(in);
  if (!readValue(in, label_)) throw std::runtime_error("Error reading the label");
  if (!(in >> prior_)) throw std::runtime_error("Error reading the label's probability");
  if (!(in >> count_)) throw std::runtime_error("Error reading the label's number of examples");
  if (!nextCharIs(in, '<')) throw std::runtime_error("Error reading the feature maps for this label");
  for (std::size_t feature = 0;; ++feature) {
    char c;
    if (!(in >> c)) throw std::runtime_error("Error reading the feature maps for this label");
    if (c == '>') return;
    // The character opens the feature's own map, and readCountMap expects to find it.
    in.putback(c);
    // A map without entries never reaches setCount; growing here keeps it even when it is the last
    // one.
    grownTo(feature);
    try {
      readCountMap(in, *this, feature);
    } catch (const std::runtime_error&) {
      throw std::runtime_error("Error reading the label's feature map " + std::to_string(feature));
    }
  }
}
