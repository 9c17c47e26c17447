#include "runtime/AtomicFileGroup.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace crt {

std::string AtomicFileGroup::temporarySibling(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path path(target);
  const std::string name = "." + path.filename().string() + ".tmp" + std::to_string(::getpid()) + "." +
                           std::to_string(counter++);
  return (path.parent_path() / name).string();
}

AtomicFileGroup::~AtomicFileGroup() {
  for (auto& e : entries_) {
    if (e.stream) e.stream->close();
    std::error_code ignored;
    std::filesystem::remove(e.temporary, ignored);
  }
}

std::ofstream* AtomicFileGroup::open(const std::string& target, std::ios::openmode mode) {
  Entry entry;
  entry.target = target;
  entry.temporary = temporarySibling(target);
  entry.stream = std::make_unique<std::ofstream>(entry.temporary, mode | std::ios::out | std::ios::trunc);
  if (!*entry.stream) return nullptr;
  entries_.push_back(std::move(entry));
  return entries_.back().stream.get();
}

bool AtomicFileGroup::finish(std::size_t i) {
  Entry& e = entries_.at(i);
  e.stream->flush();
  const bool written = static_cast<bool>(*e.stream);
  e.stream->close();
  e.finished = written && !e.stream->fail();
  return e.finished;
}

bool AtomicFileGroup::commit() {
  for (auto& e : entries_)
    if (!e.finished) return false;
  for (auto& e : entries_) {
    std::error_code error;
    std::filesystem::rename(e.temporary, e.target, error);
    if (error) return false;
  }
  entries_.clear();
  return true;
}

bool pathExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace crt
