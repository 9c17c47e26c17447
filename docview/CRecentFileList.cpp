/*
 * Moves each added path to the front of a bounded list and copies that list to and from numbered
 * profile entries.
 */
#include "docview/CRecentFileList.h"

#include <algorithm>

#include "docview/ProfileStore.h"

namespace {
const char* const section = "Recent File List";
std::string entryName(std::size_t i) { return "File" + std::to_string(i + 1); }
}  // namespace

// With size 3 and [a, b, c], adding b gives [b, a, c]; adding d then gives [d, b, a].
void CRecentFileList::Add(const std::string& path) {
  files_.erase(std::remove(files_.begin(), files_.end(), path), files_.end());
  files_.insert(files_.begin(), path);
  if (files_.size() > size_) files_.resize(size_);
}

void CRecentFileList::Remove(std::size_t index) {
  if (index < files_.size()) files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(index));
}

void CRecentFileList::ReadList(const ProfileStore& profile) {
  files_.clear();
  for (std::size_t i = 0; i < size_; ++i) {
    // Missing or empty entries are skipped, so later ones move up.
    const auto path = profile.read(section, entryName(i));
    if (path && !path->empty()) files_.push_back(*path);
  }
}

void CRecentFileList::WriteList(ProfileStore& profile) const {
  for (std::size_t i = 0; i < size_; ++i) {
    // Unused slots are removed, so dropped paths do not return on the next read.
    if (i < files_.size())
      profile.write(section, entryName(i), files_[i]);
    else
      profile.remove(section, entryName(i));
  }
}
