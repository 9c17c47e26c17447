/*
 * Makes a temporary folder for an object's lifetime and shares one such folder through a
 * function-local static. The pointer published on the way out lets the path check answer without
 * creating the folder.
 */
#include "runtime/PrivateRunFolder.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

PrivateRunFolder::PrivateRunFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tesra-run-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("The program's private temporary folder cannot be made.");
  path_ = pattern;
}

PrivateRunFolder::~PrivateRunFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

namespace {
std::atomic<const std::string*> madeFolder{nullptr};
}

const std::string& privateRunFolder() {
  // A failed construction is tried again on the next call.
  static const PrivateRunFolder folder;
  madeFolder = &folder.path();
  return folder.path();
}

bool isInPrivateRunFolder(const std::string& path) {
  const std::string* folder = madeFolder;
  if (!folder) return false;
  const std::filesystem::path inside = std::filesystem::path(path).lexically_normal();
  // Works on the path's text alone: "<folder>/a/../b" counts as inside, while "<folder>/../b"
  // becomes "../b" and does not.
  const std::filesystem::path relative = inside.lexically_relative(*folder);
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}
