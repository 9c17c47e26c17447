/*
 * Keeps a process-wide list of the result files now open, so that a caller can ask whether a name
 * reaches one of them before truncating it. An object enters the list at the end of its
 * constructor and leaves it in its destructor, both under one mutex. Text gathers in a string
 * stream and goes to the descriptor on flush; the first error closes the descriptor and is kept as
 * the reason.
 */
#include "app/evaluation/ResultFile.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "runtime/DescriptorWrite.h"

namespace {

std::mutex& openFilesLock() {
  static std::mutex lock;
  return lock;
}

std::vector<const ResultFile*>& openFiles() {
  static std::vector<const ResultFile*> files;
  return files;
}

// The file need not exist yet: weakly_canonical resolves the part of the path that does and
// normalizes the rest.
std::string canonicalOf(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return path;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal().string() : canonical.string();
}

}  // namespace

std::unique_ptr<ResultFile> ResultFile::create(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  return std::unique_ptr<ResultFile>(new ResultFile(path, fd));
}

// canonical_ is computed from path_, so path_ must stay declared before it.
ResultFile::ResultFile(std::string path, int fd) : path_(std::move(path)), canonical_(canonicalOf(path_)), fd_(fd) {
  text_.imbue(std::locale::classic());
  struct stat status{};
  if (::fstat(fd_, &status) == 0) {
    device_ = status.st_dev;
    inode_ = status.st_ino;
  }
  std::lock_guard lock(openFilesLock());
  openFiles().push_back(this);
}

ResultFile::~ResultFile() {
  {
    std::lock_guard lock(openFilesLock());
    auto& files = openFiles();
    files.erase(std::remove(files.begin(), files.end(), this), files.end());
  }
  if (fd_ >= 0) ::close(fd_);
}

bool ResultFile::isHeld(const std::string& path) {
  const std::string canonical = canonicalOf(path);
  struct stat status{};
  const bool exists = ::stat(path.c_str(), &status) == 0;
  std::lock_guard lock(openFilesLock());
  return std::any_of(openFiles().begin(), openFiles().end(), [&](const ResultFile* file) {
    // Hard links have different canonical names, so the device and inode are compared too.
    return file->canonical_ == canonical || (exists && file->device_ == status.st_dev && file->inode_ == status.st_ino);
  });
}

bool ResultFile::sameFile(const std::string& first, const std::string& second) {
  if (canonicalOf(first) == canonicalOf(second)) return true;
  struct stat a{}, b{};
  return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

bool ResultFile::flush() {
  // The text is taken out before the failure test, so text composed after a failure is dropped and
  // does not pile up.
  const std::string pending = text_.str();
  text_.str({});
  if (!failure_.empty()) return false;
  if (const int error = crt::writeAll(fd_, pending.data(), pending.size())) {
    failure_ = std::strerror(error);
    // A file that lost a part of a line is not written on: later lines would follow a torn one.
    ::close(fd_);
    // Keeps the destructor from closing a number that the system may have reused by then.
    fd_ = -1;
    return false;
  }
  return true;
}

std::string ResultFile::failureMessage(const std::string& what) const {
  return "Couldn't write the " + what + " " + path_ + ": " + failure_ + ". Nothing more is written to it.";
}
