/*
 * Gives a test its own folder under the system's temporary one, with small helpers to write, read
 * and list files by name. The folder is made by the constructor and removed by the destructor, so
 * the object must outlive whatever still uses its paths.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <vector>
#include <sstream>
#include <stdexcept>
#include <string>

// A private folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tesra-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place with a unique ending and creates the folder,
    // so pattern holds the real name only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    // A test may have taken rights away from the folder, which would stop the removal. Errors go
    // into a variable because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, while the first object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

  void write(const std::string& name, const std::string& text) const {
    std::ofstream out(file(name), std::ios::binary);
    out << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    // A file that cannot be opened reads as an empty text, so use exists to tell a missing file
    // from an empty one.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
  // Names of the files in the folder, sorted, separated by blanks.
  std::string listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    // The directory iterator gives no fixed order, and the tests compare the list as one text.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : " ") + n;
    return text;
  }

 private:
  std::filesystem::path path_;
};
