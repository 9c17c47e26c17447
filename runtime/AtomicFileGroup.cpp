/*
 * Saves files in steps: open adds an entry, the caller fills its stream, finish closes it, and
 * commit renames the whole group. Entries are numbered by successful open calls, and finish and
 * failedEntry use that numbering. Hard links to the old files exist only during commit, as the
 * means of undoing renames already made.
 */
#include "runtime/AtomicFileGroup.h"

#include <atomic>
#include <filesystem>
#include <system_error>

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

}  // namespace

std::string AtomicFileGroup::temporarySibling(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  const fs::path path(target);
  // Process id and counter keep names apart: out.txt in process 71 first gives .out.txt.tmp71.0.
  // Staying in the target's folder matters because a rename cannot cross file systems.
  const std::string name = "." + path.filename().string() + ".tmp" + std::to_string(::getpid()) + "." +
                           std::to_string(counter++);
  return (path.parent_path() / name).string();
}

AtomicFileGroup::~AtomicFileGroup() {
  for (auto& e : entries_) {
    if (e.stream) e.stream->close();
    std::error_code ignored;
    fs::remove(e.temporary, ignored);
  }
}

std::ofstream* AtomicFileGroup::open(const std::string& target, std::ios::openmode mode) {
  Entry entry;
  entry.target = resolvedTarget(target);
  entry.temporary = temporarySibling(entry.target);
  entry.stream = std::make_unique<std::ofstream>(entry.temporary, mode | std::ios::out | std::ios::trunc);
  // A failed open adds no entry and so uses up no number.
  if (!*entry.stream) return nullptr;
  // The saved file keeps the permissions of the one it replaces.
  std::error_code error;
  const auto old = fs::status(entry.target, error);
  if (!error && fs::is_regular_file(old)) fs::permissions(entry.temporary, old.permissions(), error);
  entries_.push_back(std::move(entry));
  // The stream lives on the heap, so this pointer survives growth of entries_, until a successful
  // commit clears them.
  return entries_.back().stream.get();
}

bool AtomicFileGroup::finish(std::size_t i) {
  Entry& e = entries_.at(i);
  e.stream->flush();
  // Call once per entry: closing a closed stream sets failbit, which would turn finished back to
  // false.
  const bool written = static_cast<bool>(*e.stream);
  e.stream->close();
  e.finished = written && !e.stream->fail();
  return e.finished;
}

void AtomicFileGroup::keepBackups() {
  for (auto& e : entries_) {
    std::error_code error;
    e.existed = fs::exists(e.target, error);
    if (!fs::is_regular_file(e.target, error)) continue;
    const std::string backup = temporarySibling(e.target);
    fs::create_hard_link(e.target, backup, error);
    if (!error) e.backup = backup;
  }
}

// Undoes the first renamed entries only: when entry 2 fails, 0 and 1 are undone. A target that did
// not exist before is removed.
void AtomicFileGroup::restoreBackups(std::size_t renamed) {
  for (std::size_t i = 0; i < renamed; ++i) {
    Entry& e = entries_[i];
    std::error_code error;
    if (!e.backup.empty())
      fs::rename(e.backup, e.target, error);
    else if (!e.existed)
      fs::remove(e.target, error);
    e.backup.clear();
  }
}

void AtomicFileGroup::dropBackups() {
  for (auto& e : entries_) {
    std::error_code ignored;
    if (!e.backup.empty()) fs::remove(e.backup, ignored);
    e.backup.clear();
  }
}

bool AtomicFileGroup::commit() {
  // All entries are checked before any target is touched.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].finished) {
      failed_ = i;
      return false;
    }
  keepBackups();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::error_code error;
    fs::rename(entries_[i].temporary, entries_[i].target, error);
    if (error) {
      failed_ = i;
      restoreBackups(i);
      dropBackups();
      return false;
    }
  }
  dropBackups();
  // Leaves the destructor nothing to remove; numbering starts again at 0.
  entries_.clear();
  return true;
}

bool pathExists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

}  // namespace crt
