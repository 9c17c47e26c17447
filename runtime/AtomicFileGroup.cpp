#include "runtime/AtomicFileGroup.h"

#include "runtime/BlockStreamBuffer.h"
#include "runtime/DescriptorWrite.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crt {
namespace fs = std::filesystem;

namespace {

// A link to a target is saved over, not the link: the file it points at gets the contents
// (also when that file does not exist yet).
std::string resolvedTarget(const std::string& target) {
  fs::path path(target);
  std::error_code error;
  // The limit of 40 hops ends a cycle of links.
  for (int hops = 0; hops < 40 && fs::is_symlink(path, error); ++hops) {
    const fs::path link = fs::read_symlink(path, error);
    if (error) break;
    // A relative link counts from its own folder: /a/x pointing to b/y gives /a/b/y.
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return path.string();
}

fs::path folderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// The name's own prefix of every temporary that stands for a target.
std::string temporaryPrefix(const std::string& target) {
  return ".~" + shortNameKey(fs::path(target).filename().string()) + ".";
}

// The process that made a temporary "<prefix><pid>.<n>", or 0 when the name is not one.
pid_t makerOf(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0) return 0;
  const std::size_t dot = name.find('.', prefix.size());
  const auto digits = [&name](std::size_t from, std::size_t to) {
    return from < to && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(from),
                                    name.begin() + static_cast<std::ptrdiff_t>(to), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dot == std::string::npos || dot - prefix.size() > 9 || !digits(prefix.size(), dot) || !digits(dot + 1, name.size()))
    return 0;
  return static_cast<pid_t>(std::stol(name.substr(prefix.size(), dot - prefix.size())));
}

bool processIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Writes to a file descriptor and keeps the system's reason when a write fails.
class DescriptorBuffer : public BlockStreamBuffer {
 public:
  explicit DescriptorBuffer(int fd) : BlockStreamBuffer(1 << 16), fd_(fd) {}
  int error() const { return error_; }

 protected:
  bool writeBlock(const char* data, std::size_t size) override {
    error_ = writeAll(fd_, data, size);
    return error_ == 0;
  }

 private:
  int fd_;
  int error_ = 0;
};

void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

struct AtomicFileGroup::Entry {
  std::string target;
  std::string temporary;
  int fd = -1;
  std::unique_ptr<DescriptorBuffer> buffer;
  std::unique_ptr<std::ostream> stream;
  std::FILE* file = nullptr;
  bool finished = false;
  bool existed = false;  // the target was there before the commit
  std::string backup;    // hard link to the old target while renaming; empty when none

  void close() {
    if (file) std::fclose(file);
    else if (fd >= 0) ::close(fd);
    file = nullptr;
    fd = -1;
  }
};

std::string AtomicFileGroup::temporarySibling(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  const std::string name = temporaryPrefix(target) + std::to_string(::getpid()) + "." + std::to_string(counter++);
  return (fs::path(target).parent_path() / name).string();
}

AtomicFileGroup::AtomicFileGroup(std::chrono::milliseconds lockWait) : lockWait_(lockWait) {}

AtomicFileGroup::~AtomicFileGroup() {
  for (auto& e : entries_) {
    e->close();
    ::unlink(e->temporary.c_str());
  }
  entries_.clear();
  lock_.reset();
}

bool AtomicFileGroup::fail(int error) {
  reason_ = std::strerror(error ? error : EIO);
  return false;
}

void AtomicFileGroup::removeStaleTemporaries(const std::string& target) const {
  // Earlier versions named their temporaries ".<name>.tmp<pid>.<n>".
  const std::string prefixes[] = {temporaryPrefix(target), "." + fs::path(target).filename().string() + ".tmp"};
  const fs::path folder = folderOf(target);
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const pid_t maker = std::max(makerOf(name, prefixes[0]), makerOf(name, prefixes[1]));
    if (maker > 0 && maker != ::getpid() && processIsGone(maker)) ::unlink((folder / name).c_str());
  }
}

AtomicFileGroup::Entry* AtomicFileGroup::prepare(const std::string& requested) {
  auto entry = std::make_unique<Entry>();
  entry->target = resolvedTarget(requested);
  const fs::path folder = folderOf(entry->target);
  // A name the folder cannot hold fails here, as a direct write would, not at the rename.
  const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (nameMax > 0 && fs::path(entry->target).filename().string().size() > static_cast<std::size_t>(nameMax)) {
    fail(ENAMETOOLONG);
    return nullptr;
  }
  // The rename would go around the file's own permission: refuse what this user could not
  // open for writing (root may write a read-only file, as with a direct write).
  struct stat old {};
  const bool exists = ::stat(entry->target.c_str(), &old) == 0;
  if (exists && ::faccessat(AT_FDCWD, entry->target.c_str(), W_OK, AT_EACCESS) != 0) {
    fail(errno);
    return nullptr;
  }
  if (!lock_) {
    // The files of a pair share the lock of their base name.
    const fs::path target(entry->target);
    lock_ = std::make_unique<PathLock>((target.parent_path() / target.stem()).string(), lockWait_);
    if (!lock_->locked()) {
      reason_ = lock_->failureReason();
      lock_.reset();
      return nullptr;
    }
  }
  removeStaleTemporaries(entry->target);
  entry->temporary = temporarySibling(entry->target);
  entry->fd = ::open(entry->temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (entry->fd < 0) {
    fail(errno);
    return nullptr;
  }
  // The saved file keeps the permissions of the one it replaces.
  if (exists && S_ISREG(old.st_mode)) ::fchmod(entry->fd, old.st_mode & 07777);
  entries_.push_back(std::move(entry));
  return entries_.back().get();
}

std::ostream* AtomicFileGroup::open(const std::string& target) {
  Entry* e = prepare(target);
  if (!e) return nullptr;
  e->buffer = std::make_unique<DescriptorBuffer>(e->fd);
  e->stream = std::make_unique<std::ostream>(e->buffer.get());
  return e->stream.get();
}

std::FILE* AtomicFileGroup::openFile(const std::string& target) {
  Entry* e = prepare(target);
  if (!e) return nullptr;
  e->file = ::fdopen(e->fd, "wb");
  if (!e->file) fail(errno);
  return e->file;
}

bool AtomicFileGroup::finish(std::size_t i) {
  Entry& e = *entries_.at(i);
  int error = 0;
  if (e.stream) {
    e.stream->flush();
    error = e.buffer->error();
    if (!error && !*e.stream) error = EIO;
  } else if (!e.file || std::fflush(e.file) != 0 || std::ferror(e.file)) {
    error = errno ? errno : EIO;
  }
  // On disk before any rename, so a crash cannot leave a target renamed over an empty file.
  if (!error && e.fd >= 0 && ::fsync(e.fd) != 0) error = errno;
  e.close();
  e.finished = error == 0;
  return e.finished || fail(error);
}

void AtomicFileGroup::keepBackups() {
  for (auto& e : entries_) {
    std::error_code error;
    e->existed = fs::exists(e->target, error);
    if (!fs::is_regular_file(e->target, error)) continue;
    const std::string backup = temporarySibling(e->target);
    if (::link(e->target.c_str(), backup.c_str()) == 0) e->backup = backup;
  }
}

void AtomicFileGroup::restoreBackups(std::size_t renamed) {
  for (std::size_t i = 0; i < renamed; ++i) {
    Entry& e = *entries_[i];
    if (!e.backup.empty())
      ::rename(e.backup.c_str(), e.target.c_str());
    else if (!e.existed)
      ::unlink(e.target.c_str());
    e.backup.clear();
  }
}

void AtomicFileGroup::dropBackups() {
  for (auto& e : entries_) {
    if (!e->backup.empty()) ::unlink(e->backup.c_str());
    e->backup.clear();
  }
}

bool AtomicFileGroup::commit() {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i]->finished) {
      failed_ = i;
      reason_ = "The file was not written completely";
      return false;
    }
  keepBackups();
  // Nothing but the renames themselves between the first and the last.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (::rename(entries_[i]->temporary.c_str(), entries_[i]->target.c_str()) != 0) {
      failed_ = i;
      fail(errno);
      restoreBackups(i);
      dropBackups();
      return false;
    }
  dropBackups();
  for (const auto& e : entries_) syncFolder(folderOf(e->target));
  entries_.clear();
  lock_.reset();
  return true;
}

bool pathExists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

}  // namespace crt
