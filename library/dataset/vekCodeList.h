#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The code texts of a nominal feature in code order, with a hash index so that looking a
// text up does not walk the list. The index is an open-addressing table of code positions
// looked up by view: a reader finds its token without building a string.
class vekCodeList {
 public:
  vekCodeList() = default;
  vekCodeList(std::initializer_list<std::string> codes);
  explicit vekCodeList(const std::vector<std::string>& codes);

  std::size_t size() const { return codes_.size(); }
  bool empty() const { return codes_.empty(); }
  const std::string& operator[](std::size_t code) const { return codes_[code]; }
  const std::vector<std::string>& texts() const { return codes_; }
  auto begin() const { return codes_.begin(); }
  auto end() const { return codes_.end(); }

  // Position of the first code equal to the text, or -1.
  int find(std::string_view text) const;
  // Appends a code (repeats included) and returns its position.
  int push_back(const std::string& text);
  void rename(std::size_t code, const std::string& text);
  void erase(std::size_t code);
  void clear();

 private:
  static std::uint64_t hashOf(std::string_view text);
  // The slot holding the first code equal to the text, or the empty slot where it belongs.
  std::size_t slotOf(std::string_view text) const;
  // Enters a code's position unless an equal earlier code is entered.
  void enter(std::size_t code);
  void reindex();

  std::vector<std::string> codes_;
  // Code positions, -1 for an empty slot; a power of two at least twice the codes.
  std::vector<std::int32_t> slots_;
};
