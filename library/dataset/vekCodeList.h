#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The code texts of a nominal feature in code order, with a hash index so that looking a
// text up does not walk the list.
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
  // Looks texts up as views, so a reader's token is found without building a string.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  void reindex();
  std::vector<std::string> codes_;
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> firstIndex_;
};
