#pragma once
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace crt {

// Saves a group of files all or nothing: each is written to a temporary sibling, and only
// when every one was written and closed cleanly are they renamed over their targets.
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
  // Renames every finished temporary over its target; false (targets untouched where
  // possible) when any failed.
  bool commit();

  // A fresh temporary path beside target, for writers that need a file name.
  static std::string temporarySibling(const std::string& target);

 private:
  struct Entry {
    std::string target;
    std::string temporary;
    std::unique_ptr<std::ofstream> stream;
    bool finished = false;
  };
  std::vector<Entry> entries_;
};

// True when the path names an existing regular file or folder.
bool pathExists(const std::string& path);

}  // namespace crt
