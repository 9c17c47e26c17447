/*
 * Creates a uniquely named temporary folder and shares one lazily made instance.
 */
#include "runtime/PrivateRunFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

PrivateRunFolder::PrivateRunFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tesra-run-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("The program's private temporary folder cannot be made.");
  path_ = pattern;
}

PrivateRunFolder::~PrivateRunFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

const std::string& privateRunFolder() {
  // A failed construction is tried again on the next call.
  static const PrivateRunFolder folder;
  return folder.path();
}
