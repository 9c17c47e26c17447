#pragma once
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/PathLock.h"

namespace crt {

// Saves a group of files all or nothing: each is written to a temporary sibling, and only
// when every one was written, flushed to disk and closed cleanly are they renamed over their
// targets, one right after the other. When a rename fails, the targets already replaced get
// their old contents back. Temporary files left uncommitted are removed on destruction.
//
// The group holds an advisory lock for its first target, so two programs saving the same
// files do not mix their renames: a second saver waits briefly for the first, then is
// refused. Under the lock, temporaries that earlier saves of a target left behind when they
// died are removed.
class AtomicFileGroup {
 public:
  static constexpr std::chrono::milliseconds defaultLockWait{3000};

  explicit AtomicFileGroup(std::chrono::milliseconds lockWait = defaultLockWait);
  AtomicFileGroup(const AtomicFileGroup&) = delete;
  AtomicFileGroup& operator=(const AtomicFileGroup&) = delete;
  ~AtomicFileGroup();

  // A stream on a new temporary sibling of target, or null when the target cannot be saved
  // (the folder cannot be written, the file is read-only for this user, its name is too long,
  // another program is saving it; see failureReason).
  std::ostream* open(const std::string& target);
  // The same for writers that write through a C stream.
  std::FILE* openFile(const std::string& target);
  // Flushes the entry i (in open order) to disk and closes it; false when writing failed.
  bool finish(std::size_t i);
  // Renames every finished temporary over its target; false, with every target as it was,
  // when any entry was not finished or could not be renamed (see failedEntry).
  bool commit();
  // The entry (in open order) that made the last commit fail.
  std::size_t failedEntry() const { return failed_; }
  // The system's reason for the last failure, as the user reads it ("Permission denied").
  const std::string& failureReason() const { return reason_; }

  // A fresh temporary path beside target: a short name of its own, whatever the length of
  // the target's name.
  static std::string temporarySibling(const std::string& target);

 private:
  struct Entry;
  Entry* prepare(const std::string& target);
  bool fail(int error);
  void removeStaleTemporaries(const std::string& target) const;
  void keepBackups();
  void restoreBackups(std::size_t renamed);
  void dropBackups();

  std::chrono::milliseconds lockWait_;
  std::unique_ptr<PathLock> lock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::size_t failed_ = 0;
  std::string reason_;
};

// True when the path names an existing regular file or folder.
bool pathExists(const std::string& path);

}  // namespace crt
