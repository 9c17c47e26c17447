#pragma once
#include <filesystem>
#include <string>

#include <sys/mount.h>

#include "support/TempFolder.h"

// A file system of a few kilobytes mounted on a temporary folder, to fill up as a full disk
// would be; mounted() is false where the process may not mount (a test then skips).
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const char* size = "64k")
      : mounted_(::mount("tesra-test", folder_.path().c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0) {}
  ~SmallFileSystem() {
    if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  std::string file(const std::string& name) const { return folder_.file(name); }
  const TempFolder& folder() const { return folder_; }

 private:
  TempFolder folder_;
  bool mounted_;
};
