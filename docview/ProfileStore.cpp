/*
 * Keeps values in a single ordered map keyed by the section and entry together, so a second write
 * replaces the first and removing an absent entry changes nothing.
 */
#include "docview/ProfileStore.h"

std::optional<std::string> MemoryProfileStore::read(const std::string& section, const std::string& entry) const {
  const auto found = values_.find({section, entry});
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

bool MemoryProfileStore::write(const std::string& section, const std::string& entry, const std::string& value) {
  values_[{section, entry}] = value;
  return true;
}

void MemoryProfileStore::remove(const std::string& section, const std::string& entry) {
  values_.erase({section, entry});
}
