#include "dataset/vekCodeList.h"

vekCodeList::vekCodeList(std::initializer_list<std::string> codes) {
  for (const auto& c : codes) push_back(c);
}

vekCodeList::vekCodeList(const std::vector<std::string>& codes) {
  for (const auto& c : codes) push_back(c);
}

int vekCodeList::find(std::string_view text) const {
  auto it = firstIndex_.find(text);
  return it == firstIndex_.end() ? -1 : it->second;
}

int vekCodeList::push_back(const std::string& text) {
  const int position = static_cast<int>(codes_.size());
  codes_.push_back(text);
  firstIndex_.emplace(text, position);
  return position;
}

void vekCodeList::rename(std::size_t code, const std::string& text) {
  codes_[code] = text;
  reindex();
}

void vekCodeList::erase(std::size_t code) {
  codes_.erase(codes_.begin() + static_cast<std::ptrdiff_t>(code));
  reindex();
}

void vekCodeList::clear() {
  codes_.clear();
  firstIndex_.clear();
}

void vekCodeList::reindex() {
  firstIndex_.clear();
  for (std::size_t i = 0; i < codes_.size(); ++i) firstIndex_.emplace(codes_[i], static_cast<int>(i));
}
