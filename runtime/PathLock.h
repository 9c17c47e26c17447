#pragma once
#include <chrono>
#include <string>

namespace crt {

// An advisory lock on saving one path, honoured by every program that saves through this
// layer: an exclusive lock on a small lock file beside the path, which is removed again when
// the lock is released. A program killed while holding it loses the lock with its life.
class PathLock {
 public:
  // Tries for up to `wait` to take the lock on the path; locked() tells whether it was got.
  PathLock(const std::string& path, std::chrono::milliseconds wait);
  ~PathLock();
  PathLock(const PathLock&) = delete;
  PathLock& operator=(const PathLock&) = delete;

  bool locked() const { return fd_ >= 0; }
  // Why the lock was not got.
  const std::string& failureReason() const { return reason_; }
  // The lock file of a path (its name does not depend on the case of the path's name).
  static std::string lockFileOf(const std::string& path);

 private:
  bool tryOnce();

  std::string file_;
  int fd_ = -1;
  std::string reason_;
};

// A short name for files that stand for `name` in its folder: its characters can neither make
// it too long nor clash with the user's own files.
std::string shortNameKey(const std::string& name);

}  // namespace crt
