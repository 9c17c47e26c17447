#pragma once
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace crt {

// Saves a group of files all or nothing: each is written to a temporary sibling, and only
// when every one was written and closed cleanly are they renamed over their targets. When a
// rename fails, the targets already replaced get their old contents back.
// Temporary files left uncommitted are removed on destruction.
class AtomicFileGroup {
 public:
  AtomicFileGroup() = default;
  AtomicFileGroup(const AtomicFileGroup&) = delete;
  AtomicFileGroup& operator=(const AtomicFileGroup&) = delete;
  ~AtomicFileGroup();

  // A stream on a new temporary sibling of target, or null when it cannot be created.
  std::ofstream* open(const std::string& target, std::ios::openmode mode = std::ios::out);
  // Flushes and closes the stream of entry i (in open order); false when writing failed.
  bool finish(std::size_t i);
  // Renames every finished temporary over its target; false, with every target as it was,
  // when any entry was not finished or could not be renamed (see failedEntry).
  bool commit();
  // The entry (in open order) that made the last commit fail.
  std::size_t failedEntry() const { return failed_; }

  // A fresh temporary path beside target, for writers that need a file name.
  static std::string temporarySibling(const std::string& target);

 private:
  struct Entry {
    std::string target;
    std::string temporary;
    std::unique_ptr<std::ofstream> stream;
    bool finished = false;
    bool existed = false;  // the target was there before the commit
    std::string backup;    // hard link to the old target while renaming; empty when none
  };
  void keepBackups();
  void restoreBackups(std::size_t renamed);
  void dropBackups();

  std::vector<Entry> entries_;
  std::size_t failed_ = 0;
};

// True when the path names an existing regular file or folder.
bool pathExists(const std::string& path);

}  // namespace crt
