#include "runtime/PathLock.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crt {

std::string shortNameKey(const std::string& name) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string PathLock::lockFileOf(const std::string& path) {
  const std::filesystem::path p(path);
  std::string name = p.filename().string();
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return (p.parent_path() / (".~" + shortNameKey(name) + ".lock")).string();
}

PathLock::PathLock(const std::string& path, std::chrono::milliseconds wait) : file_(lockFileOf(path)) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (!tryOnce()) {
    if (!reason_.empty() || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!locked() && reason_.empty()) reason_ = "Another program is saving this file";
}

// False with an empty reason while another holder has the lock.
bool PathLock::tryOnce() {
  const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason_ = std::strerror(errno);
    return false;
  }
  // A file system without locks (ENOLCK) must not make every save impossible: there the
  // lock file only marks the save.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return false;
  }
  // The holder before may have removed the file between our open and our lock: then the
  // lock is on a file nobody else will find, and it must be taken again.
  struct stat held {}, named {};
  if (::fstat(fd, &held) != 0 || ::stat(file_.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
      held.st_dev != named.st_dev) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

PathLock::~PathLock() {
  if (fd_ < 0) return;
  ::unlink(file_.c_str());
  ::close(fd_);
}

}  // namespace crt
