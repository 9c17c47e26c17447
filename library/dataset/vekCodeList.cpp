/*
 * Keeps a list of texts together with a hash table of their positions, so that a lookup by text
 * probes a few slots instead of scanning the list. Appending enters just the new position while
 * the table is large enough; renaming and erasing rebuild the table, since entered positions or
 * texts may no longer hold. When a text occurs repeatedly, the table holds its lowest position.
 */
#include "dataset/vekCodeList.h"

#include <cstring>

vekCodeList::vekCodeList(std::initializer_list<std::string> codes) {
  for (const auto& c : codes) push_back(c);
}

vekCodeList::vekCodeList(const std::vector<std::string>& codes) {
  for (const auto& c : codes) push_back(c);
}

std::uint64_t vekCodeList::hashOf(std::string_view text) {
  // Eight bytes at a time, each word mixed in by a multiplication.
  constexpr std::uint64_t factor = 0x9E3779B97F4A7C15ull;
  // Seeding with the length keeps apart texts that differ only in trailing zero bytes, which the
  // zero-padded tail word below would make equal.
  std::uint64_t hash = text.size() * factor;
  const char* p = text.data();
  std::size_t left = text.size();
  for (; left >= 8; p += 8, left -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    hash = (hash ^ word) * factor;
    hash ^= hash >> 32;
  }
  if (left > 0) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, left);
    hash = (hash ^ word) * factor;
  }
  return hash ^ (hash >> 29);
}

std::size_t vekCodeList::slotOf(std::string_view text) const {
  const std::size_t mask = slots_.size() - 1;
  // Probing moves to the next slot and wraps: with 8 slots, 7 is followed by (7 + 1) & 7 = 0. It
  // ends because at least half the slots are empty. The table must not be empty here, so find()
  // tests for that first.
  std::size_t slot = static_cast<std::size_t>(hashOf(text)) & mask;
  while (slots_[slot] >= 0 && codes_[static_cast<std::size_t>(slots_[slot])] != text) slot = (slot + 1) & mask;
  return slot;
}

int vekCodeList::find(std::string_view text) const {
  if (slots_.empty()) return -1;
  return slots_[slotOf(text)];
}

void vekCodeList::enter(std::size_t code) {
  const std::size_t slot = slotOf(codes_[code]);
  if (slots_[slot] < 0) slots_[slot] = static_cast<std::int32_t>(code);
}

int vekCodeList::push_back(const std::string& text) {
  const int position = static_cast<int>(codes_.size());
  codes_.push_back(text);
  // The fifth code makes 8 slots too few (8 < 10), and reindex() then goes to 16 and enters the
  // new text as well.
  if (slots_.size() < 2 * codes_.size()) reindex();
  else enter(codes_.size() - 1);
  return position;
}

void vekCodeList::rename(std::size_t code, const std::string& text) {
  codes_[code] = text;
  // A slot cannot simply be emptied, as that would cut the probe path to texts entered beyond it.
  reindex();
}

void vekCodeList::erase(std::size_t code) {
  codes_.erase(codes_.begin() + static_cast<std::ptrdiff_t>(code));
  reindex();
}

void vekCodeList::clear() {
  codes_.clear();
  slots_.clear();
}

void vekCodeList::reindex() {
  std::size_t size = 8;
  while (size < 2 * codes_.size()) size *= 2;
  slots_.assign(size, -1);
  for (std::size_t i = 0; i < codes_.size(); ++i) enter(i);
}
