#pragma once
#include <string>
#include <vector>

class ProfileStore;

// The most recently used files, newest first, kept in the profile section
// "Recent File List" as "File1", "File2"...
class CRecentFileList {
 public:
  explicit CRecentFileList(std::size_t size) : size_(size) {}

  void Add(const std::string& path);
  void Remove(std::size_t index);
  std::size_t GetSize() const { return files_.size(); }
  std::size_t GetMaxSize() const { return size_; }
  const std::string& operator[](std::size_t index) const { return files_[index]; }
  const std::vector<std::string>& files() const { return files_; }

  void ReadList(const ProfileStore& profile);
  void WriteList(ProfileStore& profile) const;

 private:
  std::size_t size_;
  std::vector<std::string> files_;
};
